/*
 * Exercises writeFileAtomically, which takes a path, a callback that fills a stream, and a string
 * for the reason of a failure. The tests look at the directory as well as the content, since a
 * leftover temporary file would show only there. Regular files, links, directories and devices are
 * each tried, with failures both from the callback and from the system.
 */
#include "export/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <stdexcept>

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
