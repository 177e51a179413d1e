#pragma once
// --printer checked before the screen starts, as --dir is.
#include <string>

#include "platform/start_status.h"

namespace quorvale {

// A file: it can be written, or, where it does not exist yet, its folder
// exists and can be written. "|COMMAND": a command that starts with a plain
// word (lp, lpr -P office) is found on PATH or is one of the shell's own.
StartStatus checkPrinter(const std::string& printer);

// The first word of a command when it is a plain name (letters, digits and
// "._+-"); empty when the command starts otherwise (a path, a quote, a
// variable), and then nothing is checked.
std::string plainCommandWord(const std::string& command);

}  // namespace quorvale
