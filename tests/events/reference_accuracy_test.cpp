// The engine's events against the committed tables of python3-ephem and
// astronomy-engine: the same events one to one, each within the bound of its
// latitude, but for grazing ones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "events/events.h"
#include "reference_tables.h"

namespace quorvale::events {
namespace {

using testing::kindName;
using testing::readReferenceTable;
using testing::ReferenceTable;

bool isSun(EventKind k) {
    return k == EventKind::sunrise || k == EventKind::sunset || k == EventKind::solarNoon;
}
bool isTransit(EventKind k) {
    return k == EventKind::moonOverhead || k == EventKind::moonUnderfoot ||
           k == EventKind::solarNoon;
}

// Grazing: an extremum of the body's altitude within 0.05 degrees of the
// event altitude within four hours of the event.
bool isGrazing(const Place& place, const Event& e) {
    auto above = [&](UtSeconds t) {
        return isSun(e.kind) ? sunAboveEventAltitudeDeg(place, t)
                             : moonAboveEventAltitudeDeg(place, t);
    };
    constexpr double step = 120;
    double previous = above(e.at - 4 * 3600 - step), here = above(e.at - 4 * 3600);
    for (double t = e.at - 4 * 3600 + step; t <= e.at + 4 * 3600; t += step) {
        const double next = above(t);
        const bool extremum = (here - previous) * (next - here) <= 0;
        if (extremum && std::fabs(here) < 0.05) return true;
        previous = here;
        here = next;
    }
    return false;
}

struct Comparison {
    int matched = 0;
    int grazingUnmatched = 0;
    std::vector<double> errors;
    std::vector<std::string> faults;
};

Comparison compare(const ReferenceTable& table, const std::vector<Event>& engine) {
    Comparison c;
    // An event within a minute of the span's ends may fall on either side.
    auto nearEdge = [&](const Event& e) { return e.at < table.from + 60 || e.at > table.to - 60; };
    for (EventKind kind :
         {EventKind::moonOverhead, EventKind::moonUnderfoot, EventKind::moonrise,
          EventKind::moonset, EventKind::sunrise, EventKind::sunset, EventKind::solarNoon}) {
        std::vector<Event> ref, ours;
        for (const Event& e : table.events)
            if (e.kind == kind) ref.push_back(e);
        for (const Event& e : engine)
            if (e.kind == kind) ours.push_back(e);
        // Events of one kind lie hours apart: the partner is the one within
        // half an hour.
        size_t i = 0, j = 0;
        auto unmatched = [&](const Event& e, const char* side) {
            if (nearEdge(e)) return;
            if (!isTransit(e.kind) && isGrazing(table.place, e)) {
                ++c.grazingUnmatched;
                return;
            }
            char text[160];
            std::snprintf(text, sizeof text, "%s %s at %.0f only in the %s", table.name.c_str(),
                          kindName(e.kind), e.at, side);
            c.faults.push_back(text);
        };
        while (i < ref.size() || j < ours.size()) {
            if (i < ref.size() && j < ours.size() && std::fabs(ref[i].at - ours[j].at) < 1800) {
                c.errors.push_back(std::fabs(ref[i].at - ours[j].at));
                ++c.matched;
                ++i;
                ++j;
            } else if (j >= ours.size() || (i < ref.size() && ref[i].at < ours[j].at)) {
                unmatched(ref[i++], "reference");
            } else {
                unmatched(ours[j++], "engine");
            }
        }
    }
    return c;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))];
}

struct Case {
    const char* table;
    double boundSeconds;
};

class ReferenceAccuracy : public ::testing::TestWithParam<Case> {};

TEST_P(ReferenceAccuracy, SameEventsWithinTheBound) {
    const ReferenceTable table = readReferenceTable(GetParam().table);
    const EventSearch found = findEvents(table.place, table.from, table.to);
    ASSERT_EQ(found.error, EngineError::none);
    const Comparison c = compare(table, found.events);
    for (const std::string& f : c.faults) ADD_FAILURE() << f;
    const double worst = c.errors.empty() ? 0 : *std::max_element(c.errors.begin(), c.errors.end());
    std::printf("%-24s lat %6.2f: %4d matched, %d grazing unmatched, p95 %.2f s, worst %.2f s\n",
                table.name.c_str(), table.place.latitudeDeg, c.matched, c.grazingUnmatched,
                percentile(c.errors, 0.95), worst);
    EXPECT_LE(worst, GetParam().boundSeconds);
    EXPECT_GT(c.matched, 0);
}

// 3 seconds up to 50 degrees of latitude, 10 up to 66. Farther north the
// moon crosses the horizon at shallower angles still; the same 10 seconds
// hold there with room (the worst measured is under 5).
INSTANTIATE_TEST_SUITE_P(
    Tables, ReferenceAccuracy,
    ::testing::Values(Case{"ephem_green_bay_2024", 3}, Case{"ephem_sydney_1955", 3},
                      Case{"ephem_quito_2035", 3}, Case{"ephem_near_50n_1990", 3},
                      Case{"ephem_honolulu_2027_bridge_30m", 3},
                      Case{"ephem_cape_town_2031_cliff_400m", 3}, Case{"ae_green_bay_1900", 3},
                      Case{"ae_dunedin_2100", 3}, Case{"ae_helsinki_1975", 10},
                      Case{"ae_reykjavik_2100", 10}, Case{"ae_tromso_2025", 10},
                      Case{"ae_longyearbyen_2025", 10}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.table); });

}  // namespace
}  // namespace quorvale::events
