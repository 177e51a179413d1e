/*
 * Writes an output file through writeWholeFile once the target's abandoned temporaries are
 * cleared, and turns the errno that comes back into one line for the user.
 */
#include "export/atomic_file.h"

#include <cerrno>
#include <cstring>

#include "platform/whole_file.h"

namespace quorvale::exporting {

bool writeFileAtomically(const std::string& path, const std::function<void(std::ostream&)>& write,
                         std::string& whyNot, OsFileCalls& os, int* failure) {
    removeAbandonedTemporaries(path);
    WholeWriteRules rules;
    rules.links = LinkRule::followOwn;
    rules.notRegular = NotRegular::writeThrough;
    rules.newMode = modeThroughUmask(0666);
    const int error = writeWholeFile(os, path, rules, write);
    // Set on success too, to 0, while whyNot is left alone unless the write fails.
    if (failure) *failure = error;
    if (error == 0) return true;
    whyNot = error == ELOOP ? "cannot write " + path +
                                  ": it is a link to a file that is not a regular file of your "
                                  "own in a directory only you may write"
                            : "cannot write " + path + ": " + std::strerror(error);
    return false;
}

}  // namespace quorvale::exporting
