// The tide station readers on any bytes: readStationFile (our own file, as
// text or gzip) and the check of a TCD file's header that stands before
// libtcd.
//
// Properties:
// - neither crashes nor throws: a damaged file gives no station and a
//   reason naming its line, a good one its stations;
// - every station read holds what prediction relies on: an id, a datum,
//   finite coordinates in range, constants of finite, non-negative
//   amplitude and a known constituent; and its highs and lows for a day
//   come out in time order, high and low by turns;
// - a header the check passes names its own length as the file's.
#include <cmath>
#include <string>

#include "fuzz_support.h"
#include "tides/astronomical_arguments.h"
#include "tides/tcd_header.h"
#include "tides/tides.h"

using namespace quorvale::tides;
using namespace quorvale::fuzzing;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const std::string bytes(asText(data, size));
    const StationLoad load = readStationFile(bytes);
    if (load.error.empty()) {
        for (const TideStation& s : load.stations) {
            FUZZ_CHECK(!s.id.empty() && !s.name.empty() && !s.datum.empty());
            FUZZ_CHECK(std::isfinite(s.latitudeDeg) && std::fabs(s.latitudeDeg) <= 90);
            FUZZ_CHECK(std::isfinite(s.longitudeDeg) && std::fabs(s.longitudeDeg) <= 180);
            FUZZ_CHECK(std::isfinite(s.meanLevelM));
            FUZZ_CHECK(s.nodeTables == nullptr);
            for (const HarmonicConstant& c : s.constants) {
                FUZZ_CHECK(c.node >= 0 && std::size_t(c.node) < schuremanConstituents().size());
                FUZZ_CHECK(std::isfinite(c.amplitudeM) && c.amplitudeM >= 0);
                FUZZ_CHECK(std::isfinite(c.phaseLagDeg));
            }
        }
        if (!load.stations.empty()) {
            const TideExtremes day =
                predictExtremes(load.stations.front(), 1767225600, 1767225600 + 86400);
            for (std::size_t i = 1; i < day.extremes.size(); ++i) {
                FUZZ_CHECK(day.extremes[i].at >= day.extremes[i - 1].at);
                FUZZ_CHECK(day.extremes[i].high != day.extremes[i - 1].high);
            }
        }
    } else {
        FUZZ_CHECK(load.stations.empty());
    }
    if (tcdHeaderProblem(bytes, size).empty()) {
        FUZZ_CHECK(bytes.find("[END OF FILE] = " + std::to_string(size) + "\n") !=
                   std::string::npos);
    }
    return 0;
}
