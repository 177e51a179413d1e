/*
 * Opens the window module at run time and calls its one entry point with the settings turned into
 * plain C values. Both public functions go through openWindowModule, which takes the first
 * candidate path that exists. They differ in how they treat failure: one prints it and returns 1,
 * the other returns nothing so that its caller can go on.
 */
#include "app/load_window.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/window_module.h"
#include "platform/start_status.h"

namespace quorvale {

namespace {

namespace fs = std::filesystem;

// Finds and opens the module and sets entry to its entry point.
StartStatus openWindowModule(QuorvaleWindowEntry*& entry) {
    // The kernel's name of the running executable, symbolic links resolved:
    // not argv[0], which the caller chooses.
    std::error_code failure;
    const fs::path executable = fs::read_symlink("/proc/self/exe", failure);
    if (failure) return startFailed("cannot find the program's own file: " + failure.message());
    const std::vector<std::string> places = windowModulePlaces(executable.string());
    for (const std::string& place : places) {
        // With an error code given, exists does not throw: a path that cannot be examined counts
        // as absent and the next is tried.
        if (!fs::exists(place, failure)) continue;
        // RTLD_NOW resolves the module's functions here, so a missing one fails at opening and not
        // in the middle of a run. RTLD_LOCAL keeps its symbols from serving libraries loaded
        // later.
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        // A module that exists but does not open ends the search; the second place is not tried in
        // its stead.
        if (!module) return startFailed(dlerror());
        void* symbol = dlsym(module, windowEntryName);
        if (!symbol) return startFailed(place + " has no " + windowEntryName);
        // The module is left open on success, as entry points into its code.
        entry = reinterpret_cast<QuorvaleWindowEntry*>(symbol);
        return {};
    }
    std::string error = std::string("no ") + windowModuleName + " in ";
    for (std::size_t i = 0; i < places.size(); ++i)
        error += (i == 0 ? "" : " or ") + fs::path(places[i]).parent_path().string();
    return startFailed(error);
}

}  // namespace

std::vector<std::string> windowModulePlaces(const std::string& executable) {
    const fs::path directory = fs::path(executable).parent_path();
    std::vector<std::string> places{(directory / windowModuleName).string()};
    // QUORVALE_WINDOW_MODULE_DIR: the install's module directory relative to
    // its bin directory.
    const std::string installed =
        (directory / QUORVALE_WINDOW_MODULE_DIR / windowModuleName).lexically_normal().string();
    // When both paths come out the same, the place is listed once, which also keeps it from being
    // named twice in the error.
    if (installed != places.front()) places.push_back(installed);
    return places;
}

namespace {
// The pointer leads into settings, which must therefore live until the entry point returns. Null
// stands for no accurate times.
const void* accurateOf(const ProgramSettings& settings) {
    return settings.accurateTimes.day ? &settings.accurateTimes : nullptr;
}
// The mode as an int for the module's entry point: -1 when none was asked for, 1 for accurate, 0
// otherwise.
int modeOf(const ProgramSettings& settings) {
    if (!settings.timesMode) return -1;
    return *settings.timesMode == TimesMode::accurate ? 1 : 0;
}
}  // namespace

int runInWindowModule(const ProgramSettings& settings, const std::string& printerOption) {
    QuorvaleWindowEntry* entry = nullptr;
    if (const StartStatus opened = openWindowModule(entry); !opened.ok()) {
        std::string error = opened.error;
        // The loader's message may span lines, and the error is to stay on one.
        std::replace(error.begin(), error.end(), '\n', ' ');
        std::cerr << "quorvale: cannot open the window: " << error << "\n";
        return 1;
    }
    return entry(settings.dataDirectory.c_str(), printerOption.c_str(), 0, accurateOf(settings),
                 modeOf(settings));
}

std::optional<int> runInWindowModuleIfDisplay(const ProgramSettings& settings,
                                              const std::string& printerOption) {
    // No display named: the module, and SDL with it, is not even loaded.
    if (!displayNamed()) return std::nullopt;
    QuorvaleWindowEntry* entry = nullptr;
    if (!openWindowModule(entry).ok()) return std::nullopt;
    const int status = entry(settings.dataDirectory.c_str(), printerOption.c_str(), 1,
                             accurateOf(settings), modeOf(settings));
    // This status means that no window opened, so it is turned into nothing and not passed on as
    // an exit status.
    if (status == quorvaleWindowNoDisplay) return std::nullopt;
    return status;
}

}  // namespace quorvale
