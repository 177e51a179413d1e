// Many commands in a row in one program: date-block charts, prime-times
// tables on screen and paper, charts left with Esc and restarts from the
// menu, every screen shown through the terminal writer. The resident memory
// at the menu before the first command and after every thousandth shows
// whether anything grows with the number of commands. Prints one JSON object.
// Usage: quorvale_bench_commands [COMMANDS]   (10,000 unless given)
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/program_session.h"
#include "bench_support.h"
#include "platform/headless/headless_runner.h"

int main(int argc, char** argv) {
    using namespace quorvale;
    using namespace quorvale::bench;
    const int commands = argc > 1 ? std::atoi(argv[1]) : 10000;
    // Each begins and ends at the main menu.
    const std::vector<std::string> cycle = {
        // A block of three charts.
        "Right Enter \"10/6/90\" Enter Enter \"10/8/90\" Enter Enter Space Space Space",
        // A month of prime times on the screen and the printer.
        "Down Down Down Enter \"y\" Enter \"y\" Enter Space \"10/1/90\" Enter Enter "
        "\"10/31/90\" Enter Enter Space",
        // A restart from the menu.
        "Home",
        // A block of charts left with Esc on its second date.
        "Right Enter \"12/30/99\" Enter Enter \"1/5/00\" Enter Enter Space Esc",
    };
    std::vector<KeyPress> keys;
    std::vector<std::size_t> commandStarts;
    for (int i = 0; i < commands; ++i) {
        commandStarts.push_back(keys.size());
        const auto unit = keysOf(cycle[static_cast<std::size_t>(i) % cycle.size()]);
        keys.insert(keys.end(), unit.begin(), unit.end());
    }
    commandStarts.push_back(keys.size());

    DataDirectory dir;
    TimedTerminal terminal(keys, false);
    ProgramSettings settings{.dataDirectory = dir.path(),
                             .printer = dir.path() + "/PRINTER.TXT",
                             .printerSink = nullptr,
                             .fileCalls = nullptr};
    ProgramSession session(terminal, terminal, settings);
    terminal.attach(session.machine());

    std::vector<std::pair<int, int64_t>> resident;  // (commands done, KiB)
    std::size_t nextStart = 0;
    terminal.onKeyWait = [&](std::size_t keyIndex) {
        while (nextStart < commandStarts.size() && commandStarts[nextStart] < keyIndex) ++nextStart;
        if (nextStart < commandStarts.size() && commandStarts[nextStart] == keyIndex) {
            const int done = static_cast<int>(nextStart);
            if (done <= 1 || done % 1000 == 0 || done == commands)
                resident.emplace_back(done, residentKiB());
            ++nextStart;
        }
    };
    const auto started = std::chrono::steady_clock::now();
    session.run();
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();

    std::printf("{\"commands\":%d,\"keys\":%zu,\"seconds\":%.3f,\"peak_kib\":%lld,\"rss_kib\":[",
                commands, keys.size(), seconds, static_cast<long long>(peakResidentKiB()));
    for (std::size_t i = 0; i < resident.size(); ++i)
        std::printf("%s[%d,%lld]", i ? "," : "", resident[i].first,
                    static_cast<long long>(resident[i].second));
    std::printf("]}\n");
    return 0;
}
