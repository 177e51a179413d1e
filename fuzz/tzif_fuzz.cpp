// A zone read from any bytes as a TZif file.
//
// Properties:
// - parseTzif never reads past the bytes; what it accepts has at least one
//   type, changes in ascending order whose types exist, offsets within 26 h;
// - a zone made from accepted bytes answers every instant with such an
//   offset, and every date with a finite start that the next date's start
//   does not come before.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "fuzz_support.h"
#include "zones/system_zones.h"
#include "zones/tzif_file.h"

using namespace quorvale::zones;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const auto file = parseTzif(bytes);
    if (!file) {
        FUZZ_CHECK(zoneFromTzif("Fuzz/Zone", bytes) == nullptr);
        return 0;
    }
    FUZZ_CHECK(!file->types.empty());
    for (std::size_t i = 0; i < file->changes.size(); ++i) {
        FUZZ_CHECK(file->changes[i].type < file->types.size());
        FUZZ_CHECK(i == 0 || file->changes[i - 1].at < file->changes[i].at);
    }
    for (const TzifType& type : file->types) FUZZ_CHECK(std::abs(type.offsetSeconds) <= 26 * 3600);
    const auto zone = zoneFromTzif("Fuzz/Zone", bytes);
    FUZZ_CHECK(zone != nullptr);
    // The instants the file names and a second either side, and a spread beyond.
    for (const TzifChange& change : file->changes) {
        for (const std::int64_t d : {-1, 0, 1}) {
            const auto at = static_cast<double>(change.at + d);
            FUZZ_CHECK(std::abs(zone->offsetAt(at).offsetSeconds) <= 26 * 3600);
        }
    }
    for (double at = -1e11; at < 1e11; at += 3.3e9) {
        FUZZ_CHECK(std::abs(zone->offsetAt(at).offsetSeconds) <= 26 * 3600);
    }
    for (const int year : {1800, 1969, 2025, 2037, 2100}) {
        double before = -INFINITY;
        for (int day = 1; day <= 400; day += 7) {
            const double start = zone->startOfDay(
                quorvale::events::addDays(quorvale::events::dateOf(year, 1, 1), day - 1));
            FUZZ_CHECK(std::isfinite(start));
            FUZZ_CHECK(start >= before);
            before = start;
        }
    }
    return 0;
}
