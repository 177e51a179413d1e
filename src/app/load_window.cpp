#include "app/load_window.h"

#include <dlfcn.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <iostream>

#include "app/window_module.h"

namespace quorvale {

namespace {

namespace fs = std::filesystem;

struct OpenedModule {
    QuorvaleWindowEntry* entry = nullptr;
    std::string error;  // when there is no entry
};

OpenedModule openWindowModule() {
    // The kernel's name of the running executable, symbolic links resolved:
    // not argv[0], which the caller chooses.
    std::error_code failure;
    const fs::path executable = fs::read_symlink("/proc/self/exe", failure);
    if (failure) return {nullptr, "cannot find the program's own file: " + failure.message()};
    const std::vector<std::string> places = windowModulePlaces(executable.string());
    for (const std::string& place : places) {
        if (!fs::exists(place, failure)) continue;
        void* module = dlopen(place.c_str(), RTLD_NOW | RTLD_LOCAL);
        if (!module) return {nullptr, dlerror()};
        void* entry = dlsym(module, windowEntryName);
        if (!entry) return {nullptr, place + " has no " + windowEntryName};
        return {reinterpret_cast<QuorvaleWindowEntry*>(entry), {}};
    }
    std::string error = std::string("no ") + windowModuleName + " in ";
    for (std::size_t i = 0; i < places.size(); ++i)
        error += (i == 0 ? "" : " or ") + fs::path(places[i]).parent_path().string();
    return {nullptr, error};
}

bool named(const char* variable) {
    const char* value = std::getenv(variable);
    return value != nullptr && *value != '\0';
}

}  // namespace

std::vector<std::string> windowModulePlaces(const std::string& executable) {
    const fs::path directory = fs::path(executable).parent_path();
    std::vector<std::string> places{(directory / windowModuleName).string()};
    // QUORVALE_WINDOW_MODULE_DIR: the install's module directory relative to
    // its bin directory.
    const std::string installed =
        (directory / QUORVALE_WINDOW_MODULE_DIR / windowModuleName).lexically_normal().string();
    if (installed != places.front()) places.push_back(installed);
    return places;
}

int runInWindowModule(const ProgramSettings& settings) {
    const OpenedModule module = openWindowModule();
    if (!module.entry) {
        std::string error = module.error;
        std::replace(error.begin(), error.end(), '\n', ' ');
        std::cerr << "quorvale: cannot open the window: " << error << "\n";
        return 1;
    }
    return module.entry(settings.dataDirectory.c_str(), settings.printer.c_str(), 0);
}

std::optional<int> runInWindowModuleIfDisplay(const ProgramSettings& settings) {
    // No display named: the module, and SDL with it, is not even loaded.
    if (!named("DISPLAY") && !named("WAYLAND_DISPLAY")) return std::nullopt;
    const OpenedModule module = openWindowModule();
    if (!module.entry) return std::nullopt;
    const int status = module.entry(settings.dataDirectory.c_str(), settings.printer.c_str(), 1);
    if (status == quorvaleWindowNoDisplay) return std::nullopt;
    return status;
}

}  // namespace quorvale
