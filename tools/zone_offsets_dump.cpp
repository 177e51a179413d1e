// The zones of the tz database as src/zones/ reads them, for
// tools/check_system_zones.py: for each zone named on stdin, its offset on a
// grid of instants 1800..2200 (one line each), and on stderr the days whose
// start is not the first second of that local date.
#include <date/date.h>

#include <cstdint>
#include <cstdio>
#include <iostream>
#include <string>

#include "zones/system_zones.h"

namespace {

using quorvale::events::LocalDate;
using quorvale::events::TimeZone;

LocalDate dateOfDay(std::int64_t day) {
    const date::year_month_day ymd{date::sys_days{date::days{day}}};
    return {static_cast<int>(ymd.year()), static_cast<int>(static_cast<unsigned>(ymd.month())),
            static_cast<int>(static_cast<unsigned>(ymd.day()))};
}

LocalDate localDateAt(const TimeZone& zone, std::int64_t at) {
    const std::int64_t local = at + zone.offsetAt(static_cast<double>(at)).offsetSeconds;
    return dateOfDay(local >= 0 ? local / 86400 : -((-local + 86399) / 86400));
}

}  // namespace

int main() {
    constexpr std::int64_t firstDay = -62091;  // 1800-01-01
    constexpr std::int64_t endDay = 84006;     // 2200-01-01
    std::int64_t days = 0;
    std::int64_t wrongDays = 0;
    std::string name;
    while (std::cin >> name) {
        const auto zone = quorvale::zones::systemTimeZone(name);
        if (!zone) {
            std::printf("MISSING %s\n", name.c_str());
            continue;
        }
        for (std::int64_t t = firstDay * 86400; t < endDay * 86400; t += 10 * 86400 + 3607) {
            std::printf("%s %lld %d\n", name.c_str(), static_cast<long long>(t),
                        zone->offsetAt(static_cast<double>(t)).offsetSeconds);
        }
        for (std::int64_t day = firstDay; day < endDay; ++day) {
            const LocalDate date = dateOfDay(day);
            const auto start = static_cast<std::int64_t>(zone->startOfDay(date));
            const LocalDate at = localDateAt(*zone, start);
            // A date the clock skipped whole starts where the next one does.
            const bool skipped =
                at > date && zone->startOfDay(dateOfDay(day + 1)) == static_cast<double>(start);
            ++days;
            if ((at == date || skipped) && localDateAt(*zone, start - 1) < date) continue;
            if (wrongDays++ < 20) {
                std::fprintf(stderr, "day %s %d-%d-%d starts at %lld\n", name.c_str(), date.year,
                             date.month, date.day, static_cast<long long>(start));
            }
        }
    }
    std::fprintf(stderr, "days checked %lld, bad %lld\n", static_cast<long long>(days),
                 static_cast<long long>(wrongDays));
}
