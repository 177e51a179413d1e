#include "export/zone_names.h"

#include <dlfcn.h>
#include <unicode/ucal.h>
#include <unicode/uvernum.h>

#include <array>
#include <mutex>

namespace quorvale::exporting {

namespace {

// ICU's C functions carry its major version in their names: its headers
// make ucal_open a macro for ucal_open_72, which this spells as text.
#define QUORVALE_ICU_NAME_TEXT(x) #x
#define QUORVALE_ICU_SYMBOL(f) QUORVALE_ICU_NAME_TEXT(f)

struct IcuCalls {
    decltype(&ucal_open) open = nullptr;
    decltype(&ucal_close) close = nullptr;
    decltype(&ucal_getTimeZoneDisplayName) displayName = nullptr;
    bool usable() const { return open && close && displayName; }
};

// Opened once, the first time a name is asked for, and kept for the run.
const IcuCalls& icu() {
    static IcuCalls calls;
    static std::once_flag opened;
    std::call_once(opened, [] {
        void* library = dlopen("libicui18n.so." U_ICU_VERSION_SHORT, RTLD_NOW | RTLD_LOCAL);
        if (!library) return;
        calls.open =
            reinterpret_cast<decltype(&ucal_open)>(dlsym(library, QUORVALE_ICU_SYMBOL(ucal_open)));
        calls.close = reinterpret_cast<decltype(&ucal_close)>(
            dlsym(library, QUORVALE_ICU_SYMBOL(ucal_close)));
        calls.displayName = reinterpret_cast<decltype(&ucal_getTimeZoneDisplayName)>(
            dlsym(library, QUORVALE_ICU_SYMBOL(ucal_getTimeZoneDisplayName)));
    });
    return calls;
}

// ASCII only: ICU's American names are, and anything else could not be shown.
std::optional<std::string> asciiText(const UChar* text, int32_t length) {
    std::string out;
    for (int32_t i = 0; i < length; ++i) {
        if (text[i] < 0x20 || text[i] > 0x7e) return std::nullopt;
        out += static_cast<char>(text[i]);
    }
    return out;
}

}  // namespace

std::optional<std::string> zoneLongName(std::string_view ianaName, bool daylight) {
    const IcuCalls& calls = icu();
    if (!calls.usable() || ianaName.empty() || ianaName.size() > 64) return std::nullopt;
    std::array<UChar, 65> zone{};
    for (std::size_t i = 0; i < ianaName.size(); ++i)
        zone[i] = static_cast<unsigned char>(ianaName[i]);
    UErrorCode status = U_ZERO_ERROR;
    UCalendar* calendar = calls.open(zone.data(), static_cast<int32_t>(ianaName.size()), "en_US",
                                     UCAL_GREGORIAN, &status);
    if (U_FAILURE(status) || !calendar) return std::nullopt;
    std::array<UChar, 128> name{};
    const int32_t length =
        calls.displayName(calendar, daylight ? UCAL_DST : UCAL_STANDARD, "en_US", name.data(),
                          static_cast<int32_t>(name.size()), &status);
    calls.close(calendar);
    if (U_FAILURE(status) || length <= 0 || length > static_cast<int32_t>(name.size()))
        return std::nullopt;
    std::optional<std::string> text = asciiText(name.data(), length);
    // A zone ICU has no name for comes back as its offset from GMT.
    if (text && text->starts_with("GMT") && *text != "Greenwich Mean Time") return std::nullopt;
    return text;
}

std::string zoneLabelText(std::string_view ianaName, bool daylight, std::string_view abbreviation,
                          std::size_t width) {
    if (const std::optional<std::string> name = zoneLongName(ianaName, daylight);
        name && name->size() <= width)
        return *name;
    std::string_view label = !abbreviation.empty() ? abbreviation : ianaName;
    return std::string(label.substr(0, width));
}

}  // namespace quorvale::exporting
