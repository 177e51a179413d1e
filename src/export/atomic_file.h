#pragma once
// Output files that appear whole or not at all: the text goes to a
// temporary file beside the target, is flushed to the disk and renamed over
// it, so that an interrupted or failed run leaves no half file.
#include <functional>
#include <ostream>
#include <string>

#include "platform/files.h"

namespace quorvale::exporting {

// Calls write with a stream onto the temporary file, then puts the file in
// place (writeWholeFile in platform/whole_file.h), every call through os.
// False with one line for the user in whyNot when the file cannot be made,
// written or renamed; nothing is left behind then, and an existing target is
// untouched. A target that exists and is not a regular file (/dev/null, a
// pipe) is written directly, as there is nothing to replace. A symbolic link
// is followed only to a regular file of the user's own in a directory no one
// else may write; any other link is refused. A new file gets 0666 through
// the umask.
// The errno of the failure goes to *error when error is given. Before the
// write, temporaries of the target left by killed runs are removed.
bool writeFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write,
                         std::string& whyNot, OsFileCalls& os = systemFileCalls(),
                         int* error = nullptr);

}  // namespace quorvale::exporting
