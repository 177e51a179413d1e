// The 100-year prime-times table inside the process, and the floor of a
// table line beside it. The table is the whole program on the keys of
// bench/keys/table-100-years-printer.keys: the menu, the questions, the date
// entry, 36,525 lines to the screen and the printer, the zone label and the
// restart; the data directory lies on tmpfs (/dev/shm), so the write-back of
// LOCFILE.DAT costs no disk flush, and the printer's parts are counted, not
// stored. The floor (bench/floor.cpp) writes the same lines with the bare
// arithmetic and text; it is checked first, byte for byte, against the
// printer text and the screen of the program's run.
#include <benchmark/benchmark.h>

#include <cstdlib>

#include "app/program_session.h"
#include "bench_support.h"
#include "floor.h"
#include "platform/headless/headless_runner.h"

namespace quorvale {
namespace {

constexpr double firstDay = 29220;  // 1 January 1980
constexpr double lastDay = 65744;   // 31 December 2079
constexpr int64_t tableDates = 36525;
const floor::Place river{-90, true, false};  // bench::riverLocation

const char* centuryTableKeys =
    "Down Down Down Enter \"y\" Enter \"y\" Enter Space \"1/1/80\" Enter Enter "
    "\"12/31/79\" Enter Enter Space Up Enter";

class CountingPrinter final : public PrinterSink {
  public:
    void writeJobPart(const std::string& lines) override {
        bytes += lines.size();
        if (keep) text += lines;
    }
    void finishJob() override {}
    void abandonJob() override {}
    bool keep = false;
    uint64_t bytes = 0;
    std::string text;
};

// One run of the table; the screen at the key wait under the table.
struct TableRun {
    std::string printed;
    PcTextScreen screen;
    int status = 0;
};

TableRun runTable(const bench::DataDirectory& dir, bool keep, PcTextScreen* screen = nullptr) {
    CountingPrinter printer;
    printer.keep = keep;
    HeadlessFrontend frontend(bench::keysOf(centuryTableKeys));
    ProgramSession session(frontend, frontend,
                           {.dataDirectory = dir.path(),
                            .printer = {},
                            .printerSink = &printer,
                            .fileCalls = nullptr});
    TableRun run;
    if (screen) {
        const Machine& machine = session.machine();
        // The key wait under the table is the one before the keys Up Enter.
        frontend.onSnapshot = [&](const std::string& reason, double) {
            if (reason == "key" && frontend.keysLeft() == 3) *screen = machine.text;
        };
    }
    run.status = session.run();
    run.printed = std::move(printer.text);
    return run;
}

// What of the program's run the floor does not write: the heading above the
// lines and the zone label below them. An empty text when they agree.
std::string floorDiffers(const TableRun& run, const PcTextScreen& screen) {
    floor::TableOutput out;
    out.keepPrinted = true;
    floor::tableLines(firstDay, lastDay, river, out);
    const std::size_t start = run.printed.find("\n\n");
    const std::size_t end = run.printed.rfind("\n\n");
    if (start == std::string::npos || end <= start) return "the program printed no table";
    if (run.printed.compare(start + 2, end + 1 - (start + 2), out.printed) != 0)
        return "the printer text differs";
    for (int row = 0; row < 24; ++row)
        for (int column = 0; column < textColumns; ++column) {
            const TextCell& cell = screen.cells[row][column];
            const auto& f = out.cells[row][column];
            if (cell.character != f[0] || cell.foreground != f[1] || cell.background != f[2])
                return "the screen differs at row " + std::to_string(row + 1) + ", column " +
                       std::to_string(column + 1);
        }
    return {};
}

void tableInProcess(benchmark::State& state) {
    bench::DataDirectory dir(/*inMemory=*/true);
    for (auto _ : state) {
        const TableRun run = runTable(dir, false);
        if (run.status != 0) {
            state.SkipWithError("the table's keys did not end the program");
            return;
        }
    }
    bench::perItemCounter(state, tableDates, "ns_per_date");
}
BENCHMARK(tableInProcess)->Unit(benchmark::kMillisecond);

void tableLineFloor(benchmark::State& state) {
    {
        bench::DataDirectory dir(/*inMemory=*/true);
        PcTextScreen screen;
        const TableRun run = runTable(dir, true, &screen);
        if (const std::string why = floorDiffers(run, screen); !why.empty()) {
            state.SkipWithError(("the floor is not the program's table: " + why).c_str());
            return;
        }
    }
    floor::TableOutput out;
    for (auto _ : state) {
        out.row = 11;
        floor::tableLines(firstDay, lastDay, river, out);
        benchmark::DoNotOptimize(out.cells);
        benchmark::DoNotOptimize(out.printedBytes);
    }
    bench::perItemCounter(state, tableDates, "ns_per_date");
}
BENCHMARK(tableLineFloor)->Unit(benchmark::kMillisecond);

// The table in process against the floor of its lines, one of each in every
// iteration, so that both meet the same load: the ratio of their times.
void tableAgainstFloor(benchmark::State& state) {
    bench::DataDirectory dir(/*inMemory=*/true);
    floor::TableOutput out;
    bench::PairTimer timer;
    for (auto _ : state) {
        timer.first([&] { benchmark::DoNotOptimize(runTable(dir, false).status); });
        timer.second([&] {
            out.row = 11;
            floor::tableLines(firstDay, lastDay, river, out);
            benchmark::DoNotOptimize(out.cells);
        });
    }
    timer.report(state, tableDates);
}
BENCHMARK(tableAgainstFloor)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace quorvale
