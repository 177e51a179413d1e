#include "export/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <stdexcept>

#include "support/faulty_files.h"
#include "support/temp_dir.h"

namespace quorvale::exporting {
namespace {

// Hidden names count too; only the entries for the directory itself and its parent are left out by
// the iterator.
std::size_t entriesIn(const std::string& directory) {
    std::size_t count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(directory)) {
        ++count;
    }
    return count;
}

// Captures the content by value, so the callback stays valid after a temporary argument is gone.
auto text(const std::string& content) {
    return [content](std::ostream& out) { out << content; };
}

TEST(AtomicFile, WritesAndReplacesWholeFilesKeepingTheMode) {
    testing::TempDir dir;
    std::string whyNot;
    ASSERT_TRUE(writeFileAtomically(dir.file("a.csv"), text("one\r\n"), whyNot)) << whyNot;
    EXPECT_EQ(dir.read("a.csv"), "one\r\n");
    ::chmod(dir.file("a.csv").c_str(), 0640);
    const std::string big(1 << 20, 'x');  // more than the stream's buffer
    ASSERT_TRUE(writeFileAtomically(dir.file("a.csv"), text(big), whyNot)) << whyNot;
    EXPECT_EQ(dir.read("a.csv"), big);
    struct stat info {};
    ASSERT_EQ(::stat(dir.file("a.csv").c_str(), &info), 0);
    // The mask drops the file type bits and leaves the permissions, which must survive the
    // replacement.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    // Through a link, the file it names is replaced and the link stays.
    std::filesystem::create_symlink("a.csv", dir.file("link.csv"));
    // The link's target is relative, so it has to be resolved from the link's directory and not
    // from the working directory.
    ASSERT_TRUE(writeFileAtomically(dir.file("link.csv"), text("two"), whyNot)) << whyNot;
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.csv")));
    EXPECT_EQ(dir.read("a.csv"), "two");
}

TEST(AtomicFile, AFailureLeavesNothingAndTheOldFileWhole) {
    testing::TempDir dir;
    dir.write("keep.ics", "old");
    std::string whyNot;
    // The callback's exception must come through to the caller, after the half-written output has
    // been removed.
    EXPECT_THROW(writeFileAtomically(
                     dir.file("keep.ics"),
                     [](std::ostream& out) {
                         out << "half";
                         throw std::runtime_error("interrupted");
                     },
                     whyNot),
                 std::runtime_error);
    EXPECT_EQ(dir.read("keep.ics"), "old");
    EXPECT_EQ(entriesIn(dir.path()), 1u);

    EXPECT_FALSE(writeFileAtomically(dir.file("no/such/dir/x.csv"), text("x"), whyNot));
    // Searching backwards from position 0 can match only at the start, so this is a prefix test;
    // the system's own reason follows the colon.
    EXPECT_EQ(whyNot.rfind("cannot write " + dir.file("no/such/dir/x.csv") + ": ", 0), 0u)
        << whyNot;
    EXPECT_FALSE(writeFileAtomically(dir.path(), text("x"), whyNot));
    EXPECT_NE(whyNot.find("Is a directory"), std::string::npos) << whyNot;
    EXPECT_EQ(entriesIn(dir.path()), 1u);
}

TEST(AtomicFile, DevicesAreWrittenDirectly) {
    std::string whyNot;
    // A device has to be opened in place, as renaming a new file over it would replace the device
    // node.
    EXPECT_TRUE(writeFileAtomically("/dev/null", text("gone"), whyNot)) << whyNot;
    // A write that fails on the device is reported, not lost.
    EXPECT_FALSE(writeFileAtomically("/dev/full", text(std::string(1 << 17, 'x')), whyNot));
    // Linux answers each write to /dev/full with ENOSPC. That may surface only when buffered data
    // is flushed, so the stream's state has to be checked after the callback returns.
    EXPECT_NE(whyNot.find("No space left"), std::string::npos) << whyNot;
}

}  // namespace
}  // namespace quorvale::exporting

namespace quorvale::exporting {
namespace {

// Each call of the write failing in turn, from its first use and from its
// second: the old file stays whole and nothing else is left in the directory.
TEST(AtomicFile, EveryFailingCallLeavesTheOldFileWhole) {
    using testing::FileCall;
    const std::string big(3 << 16, 'y');  // several writes of the stream's buffer
    for (FileCall call :
         {FileCall::open, FileCall::write, FileCall::fsync, FileCall::close, FileCall::rename}) {
        for (int from : {1, 2}) {
            for (int error : {EIO, ENOSPC}) {
                testing::TempDir dir;
                dir.write("out.csv", "old");
                testing::FaultyFileCalls os;
                os.failing = call;
                os.failFrom = from;
                os.error = error;
                std::string whyNot;
                const bool written =
                    writeFileAtomically(dir.file("out.csv"), text(big), whyNot, os);
                const std::string kept = dir.read("out.csv");
                SCOPED_TRACE(std::to_string(static_cast<int>(call)) + " from " +
                             std::to_string(from));
                // A call used only once (open, fsync, close, rename) cannot fail a second time.
                if (from == 1 || call == FileCall::write) {
                    EXPECT_FALSE(written);
                }
                EXPECT_TRUE(kept == (written ? big : std::string("old")));
                if (!written) {
                    EXPECT_NE(whyNot.find(std::strerror(error)), std::string::npos) << whyNot;
                }
                EXPECT_EQ(entriesIn(dir.path()), 1u);
            }
        }
    }
}

// A link is followed only to a file of the user's own in a directory no one
// else may write: a link into a directory anyone may write is refused, and
// the file it names is left alone, as is a dangling link.
TEST(AtomicFile, ALinkIntoADirectoryOthersMayWriteIsRefused) {
    testing::TempDir dir;
    std::filesystem::create_directory(dir.file("shared"));
    ::chmod(dir.file("shared").c_str(), 01777);
    dir.write("shared/secret.conf", "secret");
    std::filesystem::create_symlink(dir.file("shared/secret.conf"), dir.file("fish.csv"));
    std::filesystem::create_symlink(dir.file("nowhere"), dir.file("dangling.csv"));
    for (const char* name : {"fish.csv", "dangling.csv"}) {
        std::string whyNot;
        EXPECT_FALSE(writeFileAtomically(dir.file(name), text("times"), whyNot)) << name;
        EXPECT_NE(whyNot.find("it is a link"), std::string::npos) << whyNot;
        EXPECT_TRUE(std::filesystem::is_symlink(dir.file(name))) << name;
    }
    EXPECT_EQ(dir.read("shared/secret.conf"), "secret");
}

}  // namespace
}  // namespace quorvale::exporting
