// One forecast chart, 6 October 1990 at River: drawn into the machine's chart
// screen, turned into the bytes a terminal is sent and written to a
// pseudo-terminal, and written as a PNG snapshot.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "app/program_session.h"
#include "bench_support.h"
#include "classic/calendar.h"
#include "classic/classic_times.h"
#include "classic/prime_times.h"
#include "forecast/forecast_chart.h"
#include "platform/headless/headless_runner.h"
#include "platform/headless/png_snapshot.h"
#include "platform/terminal/screen_frame.h"
#include "platform/terminal/terminal_traits.h"

namespace quorvale::bench {
namespace {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

// Keys handed over at once; each key wait first runs the hook.
class InstantKeys final : public Keyboard, public quorvale::Clock {
  public:
    explicit InstantKeys(std::vector<KeyPress> keys) : keys_(std::move(keys)) {}
    std::function<void(std::size_t waitIndex)> onWait;
    KeyPress waitKey() override {
        if (onWait) onWait(next_);
        if (keys_.empty()) return charKey(' ');
        if (next_ >= keys_.size()) throw ScriptExhausted{};
        return keys_[next_++];
    }
    void pause(int) override {}

  private:
    std::vector<KeyPress> keys_;
    std::size_t next_ = 0;
};

// The program run up to the chart's key wait, and left there: the machine
// shows the chart, and the frame of the date entry screen before it is kept.
struct ChartOnScreen {
    ChartOnScreen()
        : keys(keysOf("Enter \"10/6/90\" Enter Enter")),
          session(keys, keys,
                  {.dataDirectory = dir.path(),
                   .printer = {},
                   .printerSink = nullptr,
                   .fileCalls = nullptr}),
          machine(session.machine()) {
        keys.onWait = [this](std::size_t waitIndex) {
            if (waitIndex == 9) before = frameOfText(machine.text);
        };
        session.run();
    }
    DataDirectory dir;
    InstantKeys keys;
    ProgramSession session;
    Machine& machine;
    ScreenFrame before;
};

const ChartOnScreen& chartOnScreen() {
    static const auto scene = std::make_unique<ChartOnScreen>();
    return *scene;
}

// The chart's date, its times and its curve, as the date loop makes them.
struct ChartInputs {
    std::string dateLabel;
    DayTimes times;
    ChartCurve curve;
    std::string_view zoneLabel;
};

ChartInputs inputsOf6October1990(const CalendarTables& tables) {
    const DateInfo date = dateFromCalendar(tables, CalendarDate{10, 6, 1990});
    Location location;
    location.latitude = 40;
    location.longitude = -90;
    location.daylightFlag = "Y";
    ChartInputs in;
    classicDayTimes(location, date, true, in.times);
    classicChartCurve(location, in.times, in.curve);
    in.zoneLabel = classicZoneLabel(location, in.times);
    in.dateLabel = formatDateLabel(date);
    return in;
}

// From the call to the chart's key wait: the chart screen set up, grid,
// labels, title, date line, the 289-point curve and the zone label.
void chartIntoModel(benchmark::State& state) {
    InstantKeys keys({});
    ProgramSession session(keys, keys, {});
    Context& ctx = session.context();
    fillCalendarTables(ctx.calendar);
    const ChartInputs in = inputsOf6October1990(ctx.calendar);
    Clock::time_point start;
    double drawn_s = 0;
    keys.onWait = [&](std::size_t) { drawn_s = secondsSince(start); };
    for (auto _ : state) {
        start = Clock::now();
        benchmark::DoNotOptimize(
            showForecastChart(ctx, in.dateLabel, in.times, in.curve, in.zoneLabel));
        state.SetIterationTime(drawn_s);
    }
}
BENCHMARK(chartIntoModel)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The whole call, the key wait answered at once and the text screen set up
// again after it.
void chartCommandStep(benchmark::State& state) {
    InstantKeys keys({});
    ProgramSession session(keys, keys, {});
    Context& ctx = session.context();
    fillCalendarTables(ctx.calendar);
    const ChartInputs in = inputsOf6October1990(ctx.calendar);
    for (auto _ : state)
        benchmark::DoNotOptimize(
            showForecastChart(ctx, in.dateLabel, in.times, in.curve, in.zoneLabel));
}
BENCHMARK(chartCommandStep)->Unit(benchmark::kMicrosecond);

// The terminal showing the date entry screen is brought to the chart: the
// frame of braille cells and text, the escape bytes of the changed cells,
// and their write to a pseudo-terminal.
void chartIntoTerminal(benchmark::State& state) {
    const ChartOnScreen& scene = chartOnScreen();
    const TerminalStyle style =
        traitsOf(TerminalEnvironment{
                     .term = "xterm-256color", .colorTerm = "truecolor", .terminfoColours = 256})
            .style;
    ScreenWriter writer(style);
    DrainedPty pty;
    pty.write(writer.update(scene.before, 25, 80));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const auto start = Clock::now();
        const std::string sent =
            writer.update(frameOfChart(scene.machine.chart, ChartGlyphs::braille), 25, 80);
        pty.write(sent);
        state.SetIterationTime(secondsSince(start));
        bytes = sent.size();
        // Back to the date entry screen, untimed, for the next round.
        pty.write(writer.update(scene.before, 25, 80));
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(chartIntoTerminal)->UseManualTime()->Unit(benchmark::kMicrosecond);

// The chart as the headless runner's PNG snapshot: rendered to 704 x 440 and
// compressed into a file.
void chartAsPng(benchmark::State& state) {
    const ChartOnScreen& scene = chartOnScreen();
    const std::string path = scene.dir.path() + "/chart.png";
    for (auto _ : state) {
        const std::string error = writePngSnapshot(path, scene.machine);
        if (!error.empty()) state.SkipWithError(error.c_str());
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
}
BENCHMARK(chartAsPng)->Unit(benchmark::kMicrosecond);

// The rendering alone, without the compression and the file.
void chartRendered(benchmark::State& state) {
    const ChartOnScreen& scene = chartOnScreen();
    RgbImage image;
    for (auto _ : state) {
        renderFrame(scene.machine, BlinkPhase{}, image);
        benchmark::DoNotOptimize(image.rgb.data());
    }
}
BENCHMARK(chartRendered)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace quorvale::bench
