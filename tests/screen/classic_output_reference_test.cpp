// The printed tables and the chart pixels of a few hundred dates at several
// locations, against the hashes taken from the program when the table and
// the chart were first written: no change for speed may move a byte or a
// pixel. tests/fixtures/classic_output.txt holds the hashes; with
// QUORVALE_WRITE_REFERENCE=1 in the environment the test writes that file
// instead of comparing (only ever from a tree whose output is known good).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "support/program_run.h"

namespace quorvale::testing {
namespace {

const std::string referencePath =
    std::string(QUORVALE_SOURCE_DIR) + "/tests/fixtures/classic_output.txt";

// FNV-1a, 64 bits: enough to tell any changed byte from the reference.
struct Hash {
    uint64_t value = 14695981039346656037ull;
    void add(const void* data, std::size_t size) {
        const auto* bytes = static_cast<const uint8_t*>(data);
        for (std::size_t i = 0; i < size; ++i) value = (value ^ bytes[i]) * 1099511628211ull;
    }
    void add(int number) { add(&number, sizeof number); }
    std::string text() const {
        char buffer[17];
        std::snprintf(buffer, sizeof buffer, "%016llx", static_cast<unsigned long long>(value));
        return buffer;
    }
};

std::string chartHash(const ChartScreen& c) {
    Hash h;
    h.add(c.pixels.data(), sizeof c.pixels);
    h.add(c.text.data(), sizeof c.text);
    h.add(c.background);
    h.add(c.palette);
    return h.text();
}

std::string textScreenHash(const PcTextScreen& s) {
    Hash h;
    for (const auto& row : s.cells)
        for (const TextCell& cell : row) {
            h.add(cell.character);
            h.add(cell.foreground);
            h.add(cell.background);
        }
    return h.text();
}

struct Place {
    const char* name;
    const char* locationFile;
};

// Whole and fractional longitudes, the four zones and none, with and
// without daylight time, latitudes from the south to the north of the range.
const Place places[] = {
    {"River", "River\r\n 40 \r\n-90 \r\nY\r\nYes\r\n"},
    {"Lake", "Lake\r\n 41.88 \r\n-87.65 \r\nN\r\nNo\r\n"},
    {"Bay", "Bay\r\n 37.77 \r\n-122.42 \r\nY\r\nYes\r\n"},
    {"Ridge", "Ridge\r\n 46.87 \r\n-110 \r\nY\r\nYes\r\n"},
    {"Cape", "Cape\r\n 25.5 \r\n-70 \r\nN\r\nNo\r\n"},
    {"Point", "Point\r\n 44.8 \r\n-65.5 \r\nY\r\nYes\r\n"},
};

// One block of dates per place for the charts, another for the table.
struct Blocks {
    const char* chartStart;
    const char* chartEnd;
    int charts;
    const char* tableStart;
    const char* tableEnd;
};
const Blocks blocks[] = {
    {"9/1/90", "11/9/90", 70, "1/1/80", "12/31/99"},
    {"4/20/93", "6/28/93", 70, "1/1/90", "12/31/92"},
    {"11/20/98", "1/28/99", 70, "6/1/01", "5/31/03"},
    {"3/15/05", "5/23/05", 70, "1/1/60", "12/31/61"},
    {"10/1/99", "12/9/99", 70, "1/1/79", "12/31/79"},
    {"7/1/20", "9/8/20", 70, "3/1/00", "2/28/02"},
};

// Runs a key script at a place; calls look(machine) at every key wait.
template <typename Look>
std::string runAt(const Place& place, const std::string& script, Look look) {
    TempDir dir;
    dir.write("LOCFILE.DAT", place.locationFile);
    MemoryPrinter printer;
    HeadlessFrontend frontend(keysOf(script));
    ProgramSession session(frontend, frontend,
                           {.dataDirectory = dir.path(),
                            .printer = {},
                            .printerSink = &printer,
                            .fileCalls = nullptr});
    const Machine& machine = session.machine();
    frontend.onSnapshot = [&](const std::string& reason, double) {
        if (reason == "key") look(machine);
    };
    session.run();
    return printer.printed;
}

// The lines of the reference as this tree gives them.
std::vector<std::string> outputLines() {
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < std::size(places); ++i) {
        const Place& place = places[i];
        const Blocks& b = blocks[i];
        std::string charts = std::string("Right Enter \"") + b.chartStart + "\" Enter Enter \"" +
                             b.chartEnd + "\" Enter Enter";
        for (int n = 0; n < b.charts; ++n) charts += " Space";
        int shown = 0;
        runAt(place, charts, [&](const Machine& m) {
            if (m.mode != DisplayMode::chart) return;
            lines.push_back(std::string("chart ") + place.name + " " + b.chartStart + " +" +
                            std::to_string(shown++) + " " + chartHash(m.chart));
        });
        EXPECT_EQ(shown, b.charts) << place.name;

        const std::string table =
            std::string("Down Down Down Enter \"y\" Enter \"y\" Enter Space \"") + b.tableStart +
            "\" Enter Enter \"" + b.tableEnd + "\" Enter Enter Space";
        // The key wait under the finished table, its zone label on row 25, is
        // the last but one: the last is the menu after the restart.
        std::string tableScreen, lastScreen;
        const std::string paper = runAt(place, table, [&](const Machine& m) {
            tableScreen = lastScreen;
            lastScreen = textScreenHash(m.text);
        });
        Hash printed;
        printed.add(paper.data(), paper.size());
        lines.push_back(std::string("table ") + place.name + " " + b.tableStart + "-" + b.tableEnd +
                        " lines " + std::to_string(std::count(paper.begin(), paper.end(), '\n')) +
                        " printer " + printed.text() + " screen " + tableScreen);
    }
    return lines;
}

TEST(ClassicOutput, TablesAndChartsAsTheReference) {
    const std::vector<std::string> lines = outputLines();
    if (const char* write = std::getenv("QUORVALE_WRITE_REFERENCE"); write && *write == '1') {
        std::ofstream out(referencePath, std::ios::binary);
        out << "# Hashes of the printed tables, their last screens and the charts"
               " (tests/screen/classic_output_reference_test.cpp)\n";
        for (const std::string& line : lines) out << line << "\n";
        GTEST_SKIP() << "reference written to " << referencePath;
    }
    std::ifstream in(referencePath, std::ios::binary);
    ASSERT_TRUE(in) << referencePath;
    std::vector<std::string> reference;
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') reference.push_back(line);
    ASSERT_EQ(lines.size(), reference.size());
    int differing = 0;
    for (std::size_t i = 0; i < lines.size(); ++i)
        if (lines[i] != reference[i] && ++differing <= 10)
            ADD_FAILURE() << "now:       " << lines[i] << "\nreference: " << reference[i];
    EXPECT_EQ(differing, 0);
}

}  // namespace
}  // namespace quorvale::testing
