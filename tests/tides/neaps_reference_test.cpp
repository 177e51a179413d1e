// Twelve stations of our own file, outside the United States, a year each,
// against @neaps/tide-predictor (tools/make_tide_references.js: the same
// constants, Schureman's node corrections, the same datum and 1 cm rule).
// Each of its extremes must be ours within 3 minutes and 2 cm; at a flat
// one, where the two conventions' small differences move the time far, or
// where the two keep different turns of one stand, within 2 cm only. An extreme one side has and
// the other not must be another turn of a flat stretch the other side has (sameStretch).
#include <gtest/gtest.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "tides/tides.h"

namespace quorvale::tides {
namespace {

struct Table {
    std::string id;
    std::vector<std::string> without;  // constituents left out on both sides
    double start = 0, end = 0;
    std::vector<TideExtreme> extremes;
};

Table readTable(const std::string& path) {
    Table table;
    gzFile file = gzopen(path.c_str(), "rb");
    if (!file) return table;
    std::string text;
    char buffer[65536];
    int n = 0;
    while ((n = gzread(file, buffer, sizeof buffer)) > 0) text.append(buffer, std::size_t(n));
    gzclose(file);
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line)) {
        std::istringstream fields(line);
        std::string kind;
        fields >> kind;
        if (kind == "#" && table.id.empty()) {
            fields >> table.id >> table.start >> table.end;
        } else if (kind == "#") {
            std::string word, name;
            fields >> word;
            while (word == "without" && fields >> name) table.without.push_back(name);
        } else {
            TideExtreme e;
            fields >> e.at >> e.heightM;
            e.high = kind == "H";
            table.extremes.push_back(e);
        }
    }
    return table;
}

// The curvature, metres per hour squared, from heights 10 minutes apart.
double curvature(const TideStation& station, double at) {
    double before = *tideHeight(station, at - 600), here = *tideHeight(station, at),
           after = *tideHeight(station, at + 600);
    return (before - 2 * here + after) * 36;
}

// A flat extreme: one whose time a change of the curve's slope by 0.5 mm an
// hour moves by more than 3 minutes.
constexpr double flatCurvature = 0.0005 / 0.05;
bool flat(const TideStation& station, double at) {
    return std::abs(curvature(station, at)) < flatCurvature;
}

bool level(const TideStation& station, double from, double to, double height) {
    for (double t = from; t <= to; t += 60) {
        if (std::abs(*tideHeight(station, t) - height) >= 0.02) return false;
    }
    return true;
}

// Past the 1 cm rule the two differ: ours drops a pair under 1 cm, the
// closest first, and keeps the higher high (the lower low); the other drops
// one extreme at a time, the least prominent, and also one of the same kind
// as its neighbour and too near it in time (under 0.27 of the main
// constituent's period), which may keep the other turn of a flat stretch.
// So an extreme one side only has must have one of its kind on the other
// side within half a day (the height between them, metres), or be a turn
// near the 1 cm rule, where heights a few millimetres apart put the two
// either side (its prominence, metres); or, on their
// side, be one of two of a kind in a row (what their rule leaves when it
// drops one of a pair).
double prominence(const std::vector<TideExtreme>& list, std::size_t i) {
    double p = 1e9;
    if (i > 0) p = std::min(p, std::abs(list[i].heightM - list[i - 1].heightM));
    if (i + 1 < list.size()) p = std::min(p, std::abs(list[i].heightM - list[i + 1].heightM));
    return p;
}

bool besideItsKind(const std::vector<TideExtreme>& list, std::size_t i) {
    return (i > 0 && list[i - 1].high == list[i].high) ||
           (i + 1 < list.size() && list[i + 1].high == list[i].high);
}

double sameStretch(const TideExtreme& e, const std::vector<TideExtreme>& other) {
    double best = 1e9;
    for (const TideExtreme& o : other) {
        if (o.high == e.high && std::abs(double(o.at - e.at)) <= 12 * 3600) {
            best = std::min(best, std::abs(o.heightM - e.heightM));
        }
    }
    return best;
}

const char* const names[] = {"brest",  "saint_malo", "avonmouth",    "cuxhaven",
                             "sydney", "fremantle",  "darwin",       "hong_kong",
                             "tokyo",  "manila",     "buenos_aires", "valparaiso"};

TEST(NeapsReference, TwelveStationsOutsideTheUnitedStatesMatchTheirYear) {
    StationLoad load = loadStationFile(QUORVALE_TIDE_STATIONS);
    ASSERT_EQ(load.error, "");
    std::map<std::string, const TideStation*> byId;
    for (const TideStation& s : load.stations) byId[s.id] = &s;
    for (const char* name : names) {
        SCOPED_TRACE(name);
        Table table =
            readTable(std::string(QUORVALE_TIDES_REFERENCE_DIR) + "/neaps_" + name + ".tsv.gz");
        ASSERT_FALSE(table.extremes.empty());
        ASSERT_TRUE(byId.count(table.id));
        TideStation station = *byId[table.id];
        std::erase_if(station.constants, [&](const HarmonicConstant& c) {
            return std::find(table.without.begin(), table.without.end(), c.name) !=
                   table.without.end();
        });
        TideExtremes ours = predictExtremes(station, table.start, table.end);
        ASSERT_EQ(ours.error, "");
        double worstSeconds = 0, worstMetres = 0, worstFlatMetres = 0;
        int flats = 0, unmatched = 0, leftovers = 0;
        double worstUnmatched = 0;
        std::vector<bool> used(ours.extremes.size(), false);
        for (const TideExtreme& theirs : table.extremes) {
            // Ours of the same kind nearest in time, within 3 hours.
            std::size_t best = ours.extremes.size();
            for (std::size_t i = 0; i < ours.extremes.size(); ++i) {
                const TideExtreme& e = ours.extremes[i];
                if (e.high != theirs.high || std::abs(double(e.at - theirs.at)) > 3 * 3600)
                    continue;
                if (best == ours.extremes.size() ||
                    std::abs(double(e.at - theirs.at)) <
                        std::abs(double(ours.extremes[best].at - theirs.at))) {
                    best = i;
                }
            }
            bool isFlat = flat(station, double(theirs.at));
            std::size_t at = std::size_t(&theirs - table.extremes.data());
            bool near = best < ours.extremes.size() &&
                        (isFlat || std::abs(double(ours.extremes[best].at - theirs.at)) <= 180);
            if (!near && besideItsKind(table.extremes, at)) {
                ++leftovers;
                continue;
            }
            if (best == ours.extremes.size()) {
                double d = sameStretch(theirs, ours.extremes);
                EXPECT_LT(d, 0.05) << "theirs only at " << theirs.at;
                worstUnmatched = std::max(worstUnmatched, d);
                ++unmatched;
                continue;
            }
            used[best] = true;
            const TideExtreme& e = ours.extremes[best];
            // Two turns of one stand: at least half an hour apart, the
            // curve within 2 cm of their height all the way between.
            if (std::abs(double(e.at - theirs.at)) >= 1800 &&
                level(station, double(std::min(e.at, theirs.at)), double(std::max(e.at, theirs.at)),
                      theirs.heightM)) {
                isFlat = true;
            }
            double metres = std::abs(e.heightM - theirs.heightM);
            EXPECT_LE(metres, 0.02) << theirs.at;
            if (isFlat) {
                ++flats;
                worstFlatMetres = std::max(worstFlatMetres, metres);
                continue;
            }
            double seconds = std::abs(double(e.at - theirs.at));
            EXPECT_LE(seconds, 180) << theirs.at;
            worstSeconds = std::max(worstSeconds, seconds);
            worstMetres = std::max(worstMetres, metres);
        }
        for (std::size_t i = 0; i < ours.extremes.size(); ++i) {
            if (used[i]) continue;
            double stretch = sameStretch(ours.extremes[i], table.extremes);
            double p = prominence(ours.extremes, i);
            EXPECT_TRUE(stretch < 0.05 || p < 0.02) << "ours only at " << ours.extremes[i].at;
            double d = std::min(stretch, p);
            worstUnmatched = std::max(worstUnmatched, d);
            ++unmatched;
        }
        std::printf(
            "%-13s %zu extremes, worst %.0f s %.4f m; %d flat (worst %.4f m); %d one side only "
            "(up to %.3f m from one of its kind), %d theirs two of a kind in a row\n",
            name, table.extremes.size(), worstSeconds, worstMetres, flats, worstFlatMetres,
            unmatched, worstUnmatched, leftovers);
        EXPECT_LT(unmatched + leftovers, int(table.extremes.size()) / 20);
    }
}

}  // namespace
}  // namespace quorvale::tides
