/*
 * Holds the choice between classic and accurate times in the context and in a one-line file.
 * Reading answers classic for whatever it cannot use, and saving turns a PlatformFailure into
 * false. chooseTimes sets the mode and the matching source together, so the two agree. switchTimes
 * calls it first, because the save and the title both read the mode it leaves in ctx.choice.
 */
#include "shell/times_setting.h"

#include <fcntl.h>

#include <cctype>
#include <string>

#include "core/error_positions.h"
#include "platform/failure.h"

namespace quorvale {

namespace {

// Only the outer blanks go: " times=accurate " becomes "TIMES=ACCURATE", while "TIMES = ACCURATE"
// keeps its inner blanks and so reads as classic. A line of blanks alone gives an empty string.
std::string firstLineTrimmed(const std::string& content) {
    std::string line = content.substr(0, content.find_first_of("\r\n"));
    const auto first = line.find_first_not_of(" \t");
    if (first == std::string::npos) return {};
    line = line.substr(first, line.find_last_not_of(" \t") + 1 - first);
    // toupper is undefined for negative values other than EOF, hence the step through unsigned
    // char.
    for (char& c : line) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return line;
}

}  // namespace

TimesMode readTimesSetting(Files& files) {
    OsFileCalls& os = *files.os;
    // Without O_NONBLOCK, opening a FIFO that has no writer would wait for one; the S_ISREG test
    // then turns it away.
    const int fd = os.open(dataPath(files, settingsFileName),
                           O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC, 0);
    if (fd < 0) return TimesMode::classic;
    struct stat st {};
    std::string content;
    // Asked of the open descriptor rather than the path, so the type tested is that of the very
    // file read.
    const bool regular = os.fstat(fd, st) == 0 && S_ISREG(st.st_mode);
    const bool whole = regular && readToEnd(os, fd, content, settingsFileLimit) == ReadEnd::end;
    os.close(fd);
    if (!whole) return TimesMode::classic;
    return firstLineTrimmed(content) == "TIMES=ACCURATE" ? TimesMode::accurate : TimesMode::classic;
}

bool saveTimesSetting(Files& files, TimesMode mode) {
    try {
        // Held by scope until the replacement is done or has thrown.
        const DirectoryLock lock = lockDataDirectory(files, LockMode::exclusive);
        replaceFile(files, settingsFileName,
                    mode == TimesMode::accurate ? "TIMES=ACCURATE\r\n" : "TIMES=CLASSIC\r\n",
                    ErrorPosition::settingsSave);
        return true;
    } catch (const PlatformFailure&) {
        return false;
    }
}

void chooseTimes(Context& ctx, TimesMode mode) {
    if (!ctx.choice.accurate.day) mode = TimesMode::classic;
    ctx.choice.mode = mode;
    ctx.times = mode == TimesMode::accurate ? ctx.choice.accurate : ctx.choice.classic;
}

bool classicServes(const Location& location) {
    const double lat = location.latitude;
    const double lon = location.longitude;
    // West is negative and the bounds are included: latitude 50 with longitude -125 is served,
    // latitude 50 with longitude 125 is not.
    return lat >= 20 && lat <= 50 && lon <= -60 && lon >= -125;
}

void nameTimes(Context& ctx) {
    std::string& title = ctx.machine.timesTitle;
    if (ctx.choice.mode == TimesMode::accurate)
        title = "accurate times";
    else if (ctx.choice.accurate.day && !classicServes(ctx.state.location))
        title = "classic times; outside their range, accurate times serve this location";
    else
        title = "classic times";
}

void switchTimes(Context& ctx) {
    if (!ctx.choice.accurate.day) return;
    chooseTimes(ctx,
                ctx.choice.mode == TimesMode::accurate ? TimesMode::classic : TimesMode::accurate);
    saveTimesSetting(ctx.machine.files, ctx.choice.mode);
    nameTimes(ctx);
}

}  // namespace quorvale
