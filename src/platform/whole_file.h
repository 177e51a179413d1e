#pragma once
// The one way the program writes a file whole or not at all: the text goes
// to a temporary file of a name of its own in the target's directory
// (created with O_EXCL, never through a link), is flushed to the disk,
// given the replaced file's mode and renamed over the target, and the
// directory is flushed; a reader sees the old file or the new one, whole.
// Every call goes through the injectable file calls, so that tests can fail
// any of them.
#include <sys/types.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/files.h"

namespace quorvale {

// What a link in the place of the target may lead to.
enum class LinkRule {
    refuse,     // no link is followed: the write fails with ELOOP
    followOwn,  // a link is followed only to a regular file of the user's
                // own in a directory of the user's own that no one else may
                // write, and that file is replaced; any other fails (ELOOP)
};

// What becomes of a target that is already there.
enum class Existing {
    replace,  // replaced whole; a file that may not be written fails (EACCES)
    keep,     // left as it is: the write does nothing and succeeds
};

// What becomes of a target that is there and is not a regular file (a
// device such as /dev/null, a pipe).
enum class NotRegular {
    replace,       // replaced by the new file, as any target
    writeThrough,  // written as it is, opened without creating anything
};

struct WholeWriteRules {
    LinkRule links = LinkRule::refuse;
    Existing existing = Existing::replace;
    NotRegular notRegular = NotRegular::replace;
    mode_t newMode = 0600;  // the mode of a file that was not there (as given: no umask)
};

// Writes the file at path from what write puts on the stream, by the rules.
// Returns 0 when the file is in place (or kept), else the errno of the first
// call that failed (a stream left bad by write counts as EIO); then nothing
// is left behind and a replaced target is untouched. An exception from
// write removes the temporary file and goes on to the caller.
int writeWholeFile(OsFileCalls& os, const std::string& path, const WholeWriteRules& rules,
                   const std::function<void(std::ostream&)>& write);

// What write puts on a stream, written to the descriptor fd as it is (a
// pipe, a terminal, a file open for appending): 0, or the errno of the first
// failed write (EIO for a stream left bad by write).
int writeToDescriptor(OsFileCalls& os, int fd, const std::function<void(std::ostream&)>& write);

// A temporary file being written: removed by removeTemporaryInProgress(),
// which a signal handler may call (it only unlinks), so that a run ended by
// a signal leaves nothing behind.
void removeTemporaryInProgress();

// The temporary files of the file at path (isTemporaryName) that no write
// holds any more, removed: a write holds a lock on its temporary file until
// it is renamed or removed, so that a file left by a killed run goes while
// another run's write of the same file goes on.
void removeAbandonedTemporaries(const std::string& path);

// Whether a name in a directory is one of the temporary files of a file of
// the given name: the name's own start, "~" and six random characters, no
// longer than the name itself (so that a path the system takes for the file
// it takes for the temporary too).
bool isTemporaryName(const std::string& entry, const std::string& name);
// Removes the temporary files that writes of the given file left behind when
// they were killed: regular files of the user's own with the temporary
// names. The caller holds the directory's exclusive lock, so that no write
// is under way.
void removeStaleTemporaries(const Files& files, const std::string& name);

}  // namespace quorvale
