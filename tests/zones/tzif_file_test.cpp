/*
 * Builds TZif files in memory and checks how they are parsed, how the resulting zone answers, and
 * how zone files are found by name below a directory. Two small structs describe the changes and
 * types of a block, and the writers turn them into bytes for parseTzif, which gives the decoded
 * fields, or zoneFromTzif, which gives a zone. The damaged files are cut from one good file or
 * built from an altered block. The last tests check zone names as plain text, then put the same
 * bytes into a temporary tree with links, a pipe and an oversized file. The truncation test needs
 * the system's own Chicago file.
 */
#include "zones/tzif_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "zones/system_zones.h"
#include "zones/zoneinfo_files.h"

namespace quorvale::zones {
namespace {

struct Type {
    int offset;
    bool daylight;
    std::string abbreviation;
};

// The second number of a change is a position in types, and the changes are meant to ascend in
// time. Nothing here enforces either rule, which lets the damaged cases break them.
struct Block {
    std::vector<std::pair<std::int64_t, int>> changes;  // UT second, type index
    std::vector<Type> types;
};

void putNumber(std::string& out, std::int64_t value, int width) {
    // Most significant byte first, as TZif requires. Negative values come out in two's complement,
    // cut to the width: -18000 in 4 bytes is FF FF B9 B0.
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) {
        out.push_back(static_cast<char>((static_cast<std::uint64_t>(value) >> shift) & 0xff));
    }
}

// Writes one header and its data, with change times of `width` bytes: 4 in a version 1 block, 8 in
// the later one. The order of the parts is fixed by the format, and a reader finds each part only
// from the counts in the header.
void putBlock(std::string& out, char version, const Block& block, int width) {
    std::string characters;
    std::vector<std::size_t> index;
    for (const Type& type : block.types) {
        // Each type notes where its abbreviation starts in the shared, NUL-terminated characters.
        // For LMT, CST and CDT the positions are 0, 4 and 8.
        index.push_back(characters.size());
        characters += type.abbreviation + '\0';
    }
    out += "TZif";
    out.push_back(version);
    out += std::string(15, '\0');
    // The order is UT indicators, standard indicators, leap seconds (none), changes, types,
    // characters. The first two must match the indicator bytes written at the end, or the next
    // block or the footer would be looked for in the wrong place.
    for (const std::size_t count : {block.types.size(), block.types.size(), std::size_t{0},
                                    block.changes.size(), block.types.size(), characters.size()}) {
        putNumber(out, static_cast<std::int64_t>(count), 4);
    }
    for (const auto& change : block.changes) putNumber(out, change.first, width);
    // The format wants all the times first and then all the type indexes, so the two loops cannot
    // be merged.
    for (const auto& change : block.changes) out.push_back(static_cast<char>(change.second));
    for (std::size_t i = 0; i < block.types.size(); ++i) {
        putNumber(out, block.types[i].offset, 4);
        out.push_back(block.types[i].daylight ? 1 : 0);
        out.push_back(static_cast<char>(index[i]));
    }
    out += characters;
    out += std::string(2 * block.types.size(), '\0');  // standard/UT indicators
}

// A TZif file: version 1 holds `block` in 32 bits; later versions hold a
// stand-in 32-bit block (one type, "OLD" at +01), then `block` in 64 bits and
// the footer.
std::string tzif(char version, const Block& block, const std::string& footer = "") {
    std::string out;
    if (version == '\0') {
        // A version 1 file has no footer, so the argument is dropped and the parsed rule is
        // expected to be empty.
        putBlock(out, version, block, 4);
        return out;
    }
    // A reader that stops at the 32-bit block finds one type instead of three, so the tests notice
    // it.
    putBlock(out, version, {{}, {{3600, false, "OLD"}}}, 4);
    putBlock(out, version, block, 8);
    return out + "\n" + footer + "\n";
}

// The changes stand at 2025-03-09 08:00 UT and 2025-11-02 07:00 UT, after an early one from LMT to
// CST. All the times must fit in 32 bits, because the version 1 file holds them too.
const Block chicagoish = {{{-2000000000, 1}, {1741507200, 2}, {1762066800, 1}},
                          {{-21036, false, "LMT"}, {-21600, false, "CST"}, {-18000, true, "CDT"}}};

TEST(TzifFile, EachVersionReadsItsOwnBlock) {
    for (const char version : {'\0', '2', '3'}) {
        const auto file = parseTzif(tzif(version, chicagoish, "CST6CDT,M3.2.0,M11.1.0"));
        ASSERT_TRUE(file) << int{version};
        ASSERT_EQ(file->changes.size(), 3u);
        EXPECT_EQ(file->changes[0].at, -2000000000);
        EXPECT_EQ(file->changes[1].type, 2u);
        ASSERT_EQ(file->types.size(), 3u);
        EXPECT_EQ(file->types[2].abbreviation, "CDT");
        EXPECT_EQ(file->types[2].offsetSeconds, -18000);
        EXPECT_TRUE(file->types[2].isDaylight);
        EXPECT_EQ(file->rule, version == '\0' ? "" : "CST6CDT,M3.2.0,M11.1.0");
    }
}

TEST(TzifFile, ZoneFollowsTheChangesThenTheRule) {
    const auto zone = zoneFromTzif("Test/Zone", tzif('2', chicagoish, "CST6CDT,M3.2.0,M11.1.0"));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->name(), "Test/Zone");
    // Before the first change: the first standard type; then each change.
    EXPECT_EQ(zone->offsetAt(-3e9).abbreviation, "LMT");
    EXPECT_EQ(zone->offsetAt(-2000000001).offsetSeconds, -21036);
    EXPECT_EQ(zone->offsetAt(-2000000000).abbreviation, "CST");
    EXPECT_EQ(zone->offsetAt(1741507199).abbreviation, "CST");
    EXPECT_EQ(zone->offsetAt(1741507200).abbreviation, "CDT");
    // Past the last listed change the rule's daylight saving goes on.
    EXPECT_EQ(zone->offsetAt(1762066800).abbreviation, "CST");
    // The last listed change left the zone on CST, so CDT here can only come from the rule in the
    // footer.
    EXPECT_EQ(zone->offsetAt(2067364800).abbreviation, "CDT");  // 2035-07-06
    // The day of the spring change starts at its midnight, is 23 hours long.
    EXPECT_EQ(zone->startOfDay(events::dateOf(2025, 3, 9)), 1741500000);
    // Midnight is 06:00 UT on the 9th but 05:00 UT on the 10th, since the clock went forward in
    // between.
    EXPECT_EQ(zone->startOfDay(events::dateOf(2025, 3, 10)) -
                  zone->startOfDay(events::dateOf(2025, 3, 9)),
              23 * 3600);
}

TEST(TzifFile, AFirstTypeOfDaylightTimeIsPassedOverBeforeTheFirstChange) {
    // Both types have the same offset, so only the abbreviation tells which one was chosen. Type 0
    // is daylight time, so type 1 must hold before second 0.
    const Block block = {{{0, 1}}, {{-18000, true, "EDT"}, {-18000, false, "EST"}}};
    const auto zone = zoneFromTzif("Test/Zone", tzif('2', block));
    ASSERT_NE(zone, nullptr);
    EXPECT_EQ(zone->offsetAt(-1e6).abbreviation, "EST");
}

// Bytes at fault in each way a file can be; each must be refused whole.
TEST(TzifFile, DamagedFilesAreRefused) {
    const std::string good = tzif('2', chicagoish, "CST6CDT,M3.2.0,M11.1.0");
    // Shows that the undamaged file is accepted; otherwise the refusals below would prove nothing.
    ASSERT_TRUE(parseTzif(good));
    // The block is taken by value, so each case alters its own copy and chicagoish stays whole for
    // the others.
    const auto with = [](Block block, auto change) {
        change(block);
        return tzif('2', block, "CST6CDT");
    };
    const std::vector<std::pair<const char*, std::string>> cases = {
        {"empty", ""},
        {"magic", "TZiF" + good.substr(4)},
        {"version 1 digit", good.substr(0, 4) + "1" + good.substr(5)},
        {"no footer", good.substr(0, good.size() - 24)},
        {"footer without its last newline", good.substr(0, good.size() - 1)},
        {"text after the footer", good + "x"},
        {"type index past the types", with(chicagoish, [](Block& b) { b.changes[1].second = 3; })},
        {"changes out of order",
         with(chicagoish, [](Block& b) { std::swap(b.changes[0], b.changes[1]); })},
        {"an offset beyond 26 hours",
         with(chicagoish, [](Block& b) { b.types[0].offset = 26 * 3600 + 1; })},
        {"no types", with(chicagoish,
                          [](Block& b) {
                              b.types.clear();
                              // The changes go as well, so that no index points at a missing type
                              // and the empty type list is the fault under test.
                              b.changes.clear();
                          })},
        {"larger than a zone file", good + std::string(tzifMaxBytes, '\n')},
    };
    for (const auto& [what, bytes] : cases) {
        EXPECT_FALSE(parseTzif(bytes)) << what;
        EXPECT_EQ(zoneFromTzif("Test/Zone", bytes), nullptr) << what;
    }
    // Cut short anywhere, a real file is refused, never read past its end.
    std::ifstream in("/usr/share/zoneinfo/America/Chicago", std::ios::binary);
    const std::string chicago(std::istreambuf_iterator<char>(in), {});
    // This also fails if the system file could not be opened, as the string is then empty. Without
    // it the loop below would pass without trying a single size.
    ASSERT_TRUE(parseTzif(chicago));
    for (std::size_t size = 0; size < chicago.size(); ++size) {
        EXPECT_FALSE(parseTzif(std::string_view(chicago).substr(0, size))) << size;
    }
}

TEST(ZoneNames, OnlyTheDatabasesFormOfName) {
    for (const char* name : {"America/Chicago", "Etc/GMT+5", "Etc/GMT-14", "America/Port-au-Prince",
                             "UTC", "America/Argentina/Buenos_Aires"}) {
        EXPECT_TRUE(isZoneName(name)) << name;
    }
    // These are judged by their text alone. Some of them, such as right/UTC or localtime, may
    // exist on disk and are still no zone names.
    for (const char* name :
         {"", "/etc/passwd", "../etc/passwd", "America/../../etc/passwd", "America/./Chicago",
          "America//Chicago", "America/Chicago/", "America/Chicago ", "America\\Chicago",
          "America/Chicago\n", "posix/America/Chicago", "right/UTC", "posixrules", "Factory",
          "localtime"}) {
        EXPECT_FALSE(isZoneName(name)) << name;
    }
    // Each character is allowed, so only the length can be the reason for refusal.
    EXPECT_FALSE(isZoneName(std::string(256, 'A')));
}

// Gives each test a fresh tree: the zone directory `root_` lies inside `base_`, and a valid zone
// file stands beside it, outside the root. Links that leave the root thus have a real target.
class ZoneTree : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = std::filesystem::temp_directory_path().string() + "/zones-XXXXXX";
        // mkdtemp replaces the XXXXXX in place, so it needs a writable string, and `pattern` holds
        // the real name only after the call.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        base_ = pattern;
        root_ = base_ + "/zoneinfo";
        std::filesystem::create_directories(root_ + "/America");
        std::filesystem::create_directories(root_ + "/US");
        write(root_ + "/America/Chicago", tzif('2', chicagoish, "CST6CDT,M3.2.0,M11.1.0"));
        write(base_ + "/Outside", tzif('2', chicagoish, "CST6CDT,M3.2.0,M11.1.0"));
    }
    // remove_all deletes links without following them, so the link from the tree back up to
    // `base_` does no harm.
    void TearDown() override { std::filesystem::remove_all(base_); }
    static void write(const std::string& path, const std::string& bytes) {
        // The temporary stream is closed at the end of the statement, so the bytes are in the file
        // before anything reads it.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string base_;
    std::string root_;
};

TEST_F(ZoneTree, LinksInsideAreFollowedAndNothingElseIsRead) {
    namespace fs = std::filesystem;
    fs::create_symlink("../America/Chicago", root_ + "/US/Central");
    fs::create_symlink(root_ + "/America/Chicago", root_ + "/US/Absolute");
    // A relative target counts from the directory of the link: from US, two steps up is `base_`.
    // The file there is a valid zone, so a refusal is due to its place and not to its content.
    fs::create_symlink("../../Outside", root_ + "/US/Escape");
    fs::create_symlink(base_ + "/Outside", root_ + "/US/EscapeAbsolute");
    // Here a directory on the way is the link, not the last part of the name, so checking only the
    // last part would let Up/Outside through.
    fs::create_symlink(base_, root_ + "/Up");
    fs::create_symlink("Missing", root_ + "/US/Dangling");
    // Opening a pipe to read normally blocks until a writer comes, so a reader that does not guard
    // against it would hang this test instead of failing it.
    ASSERT_EQ(mkfifo((root_ + "/US/Pipe").c_str(), 0600), 0);
    // One byte over the limit, the smallest size that must be refused.
    write(root_ + "/US/Huge", std::string(tzifMaxBytes + 1, 'x'));
    ASSERT_TRUE(readZoneFile(root_, "America/Chicago"));
    EXPECT_EQ(readZoneFile(root_, "US/Central"), readZoneFile(root_, "America/Chicago"));
    EXPECT_TRUE(readZoneFile(root_, "US/Absolute"));
    for (const char* name : {"US/Escape", "US/EscapeAbsolute", "Up/Outside", "US/Dangling",
                             "US/Pipe", "US/Huge", "America", "US", "Nowhere/Atall"}) {
        EXPECT_FALSE(readZoneFile(root_, name)) << name;
    }
    // Through a link to itself the directory stays the same directory.
    fs::create_symlink(root_, base_ + "/linked");
    // The root itself is now reached through a link. The file's real path lies under zoneinfo, not
    // linked, so comparing it with the root as spelled would wrongly refuse it.
    EXPECT_TRUE(readZoneFile(base_ + "/linked", "US/Central"));
}

}  // namespace
}  // namespace quorvale::zones
