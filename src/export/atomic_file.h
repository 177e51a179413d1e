#pragma once
// Output files that appear whole or not at all: the text goes to a
// temporary file beside the target, is flushed to the disk and renamed over
// it, so that an interrupted or failed run leaves no half file.
#include <functional>
#include <ostream>
#include <string>

namespace quorvale::exporting {

// Calls write with a stream onto the temporary file, then puts the file in
// place. False with one line for the user in whyNot when the file cannot be
// made, written or renamed; nothing is left behind then, and an existing
// target is untouched. A target that exists and is not a regular file
// (/dev/null, a pipe) is written directly, as there is nothing to replace.
// A symbolic link is followed: the file it names is replaced.
bool writeFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write,
                         std::string& whyNot);

}  // namespace quorvale::exporting
