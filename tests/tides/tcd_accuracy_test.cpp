// NOAA's stations a year each against a reference written here: the same
// constants, f and V0 + u read from the TCD file with libtcd directly, summed
// term by term, the rate of change scanned every 10 minutes and bisected,
// the same 1 cm rule. Only the root finding is the predictor's own, so
// every extreme must be there, within a minute and a centimetre.
#include <gtest/gtest.h>
#include <tcd.h>

#include <chrono>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tides/tides.h"

namespace quorvale::tides {
namespace {

// The time is in Unix seconds and keeps its fraction, as the bisection gives it.
struct ReferenceExtreme {
    double at;
    double heightM;
    bool high;
};

// The vectors from amplitudeFt to constituent run in parallel, one entry for each constituent the
// station uses, and constituent holds libtcd's index for it. f and vu are indexed by year since
// 1970 first and then by that same position, not by libtcd's index.
struct Reference {
    std::vector<double> amplitudeFt, epochDeg, speedDegPerHour;
    std::vector<int> constituent;
    double datumFt = 0;
    int firstYear = 0;
    // f and V0 + u by year from 1970, each constituent: libtcd's own values.
    std::vector<std::vector<double>> f, vu;
    // One entry more than f and vu have rows: the last only marks where 2070 ends.
    std::vector<double> yearStarts;  // 1970 .. 2071
};

// Midnight UTC on January 1 in Unix seconds: 0 for 1970, 31536000 for 1971.
double yearStart(int year) {
    using namespace std::chrono;
    return double(
        sys_seconds(sys_days(std::chrono::year(year) / January / 1)).time_since_epoch().count());
}

// The height, feet, and its rate of change, feet per hour.
void sum(const Reference& r, double at, double& height, double& rate) {
    // Finds the last year that starts at or before the time, so the first second of a year already
    // uses that year's tables. The time has to lie before 2071; the latest case ends in mid-2037.
    std::size_t year = 0;
    while (r.yearStarts[year + 1] <= at) ++year;
    // Hours count from the start of the year because V0 + u is the angle at that moment.
    double hours = (at - r.yearStarts[year]) / 3600;
    height = r.datumFt;
    rate = 0;
    for (std::size_t k = 0; k < r.constituent.size(); ++k) {
        double f = r.f[year][k], vu = r.vu[year][k];
        double angle = (r.speedDegPerHour[k] * hours + vu - r.epochDeg[k]) * M_PI / 180;
        height += f * r.amplitudeFt[k] * std::cos(angle);
        // The derivative of the cosine term above; the speed is turned into radians an hour so
        // that the rate comes out in feet an hour.
        rate -= f * r.amplitudeFt[k] * r.speedDegPerHour[k] * M_PI / 180 * std::sin(angle);
    }
}

std::vector<ReferenceExtreme> referenceExtremes(const Reference& r, double start, double end) {
    // Two days are scanned beyond each end so that an extreme near the edge still has its
    // neighbours when close pairs are dropped. The padding is cut off again at the end.
    const double step = 600, pad = 2 * 86400;
    std::vector<ReferenceExtreme> all;
    double h = 0, previous = 0;
    sum(r, start - pad, h, previous);
    for (double t = start - pad + step; t <= end + pad; t += step) {
        double rate = 0;
        sum(r, t, h, rate);
        // A change of sign between two samples brackets a turn. A rate of exactly zero counts as
        // not rising, so a turn that falls on a sample is found once, not twice.
        if ((previous > 0) != (rate > 0)) {
            double a = t - step, b = t;
            bool rising = previous > 0;
            // The rate at a keeps the sign it had before the turn and the rate at b the sign after
            // it, so the turn stays between them. From 600 s it takes 16 halvings to get below
            // 0.01 s.
            while (b - a > 0.01) {
                double m = (a + b) / 2, hm = 0, dm = 0;
                sum(r, m, hm, dm);
                ((dm > 0) == rising ? a : b) = m;
            }
            double hm = 0, dm = 0;
            sum(r, (a + b) / 2, hm, dm);
            // A curve that was rising before the turn makes it a high. Heights become metres here,
            // before the 1 cm rule is applied to them.
            all.push_back({(a + b) / 2, hm * 0.3048, rising});
        }
        previous = rate;
    }
    // Drop the closest adjacent pair under 1 cm, again and again.
    while (all.size() >= 2) {
        // best is the first of an adjacent pair; on a tie the earlier pair is kept.
        std::size_t best = 0;
        for (std::size_t i = 1; i + 1 < all.size(); ++i) {
            if (std::abs(all[i + 1].heightM - all[i].heightM) <
                std::abs(all[best + 1].heightM - all[best].heightM)) {
                best = i;
            }
        }
        if (std::abs(all[best + 1].heightM - all[best].heightM) >= 0.01) break;
        // Both go together, so highs and lows still alternate. With 2.000, 1.200, 1.206 and 0.400
        // m the middle two go and 2.000 and 0.400 become neighbours, which is why the search
        // starts afresh.
        all.erase(all.begin() + long(best), all.begin() + long(best) + 2);
    }
    std::vector<ReferenceExtreme> inside;
    for (const auto& e : all) {
        // The start is included and the end is not.
        if (e.at >= start && e.at < end) inside.push_back(e);
    }
    return inside;
}

// The station's record straight from libtcd.
Reference readReference(const std::string& id) {
    Reference r;
    // This reads whichever database libtcd has open, so open_tide_db must have succeeded before.
    DB_HEADER_PUBLIC header = get_tide_db_header();
    r.firstYear = header.start_year;
    TIDE_RECORD record;
    for (NV_U_INT32 i = 0; i < header.number_of_records; ++i) {
        read_tide_record(NV_INT32(i), &record);
        if (record.header.record_type != REFERENCE_STATION || id != record.station_id) continue;
        // A record in another unit is passed over and the search goes on, since the sums here are
        // in feet.
        if (std::string(get_level_units(record.level_units)) != "feet") continue;
        r.datumFt = record.datum_offset;
        for (NV_U_INT32 c = 0; c < header.constituents; ++c) {
            // A zero amplitude adds nothing to the sum. Skipping it makes positions differ from
            // libtcd's indices, so the index is stored beside the values.
            if (record.amplitude[c] == 0) continue;
            r.constituent.push_back(int(c));
            r.amplitudeFt.push_back(record.amplitude[c]);
            r.epochDeg.push_back(record.epoch[c]);
            r.speedDegPerHour.push_back(get_speed(NV_INT32(c)));
        }
        break;
    }
    for (int year = 1970; year <= 2071; ++year) {
        r.yearStarts.push_back(yearStart(year));
        // 2071 gives only its start, as the end of 2070, and gets no row of factors.
        if (year == 2071) break;
        r.f.emplace_back();
        r.vu.emplace_back();
        for (int c : r.constituent) {
            // libtcd counts years from the first one in the file, not from 1970.
            r.f.back().push_back(get_node_factor(c, year - r.firstYear));
            r.vu.back().push_back(get_equilibrium(c, year - r.firstYear));
        }
    }
    return r;
}

struct Case {
    const char* id;
    const char* place;
    int year;  // the span: July 1 of this year to July 1 of the next
};

// Each span crosses a January 1, so the change from one year's f and V0 + u to the next is tested
// at each station.
const Case cases[] = {
    {"8724580", "Key West", 2026},      {"9447130", "Seattle", 2025},
    {"9414290", "San Francisco", 2030}, {"8443970", "Boston", 2024},
    {"8729840", "Pensacola", 2027},     {"8771450", "Galveston", 2021},
    {"1612340", "Honolulu", 2033},      {"9455920", "Anchorage", 2026},
    {"8518750", "The Battery", 2019},   {"8418150", "Portland, Maine", 2035},
    {"8665530", "Charleston", 2028},    {"8574680", "Baltimore", 2023},
    {"8723214", "Virginia Key", 2029},  {"8761724", "Grand Isle", 2031},
    {"9410660", "Los Angeles", 2020},   {"9410170", "San Diego", 2032},
    {"9439040", "Astoria", 2034},       {"9452210", "Juneau", 2022},
    {"9468756", "Nome", 2036},          {"9755371", "San Juan", 2026},
};

TEST(TcdAccuracy, EveryExtremeOfTwentyStationsMatchesTheReference) {
    StationLoad load = loadTcdStations(QUORVALE_TCD_FILE);
    ASSERT_EQ(load.error, "");
    std::map<std::string, const TideStation*> byId;
    for (const TideStation& s : load.stations) byId[s.id] = &s;
    char path[] = QUORVALE_TCD_FILE;
    // Opened only after loadTcdStations is done, because libtcd holds one database at a time. It
    // stays open through the loop for readReference.
    ASSERT_TRUE(open_tide_db(path));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.place);
        ASSERT_TRUE(byId.count(std::string("noaa/") + c.id));
        const TideStation& station = *byId[std::string("noaa/") + c.id];
        EXPECT_EQ(station.datum, "MLLW");
        Reference reference = readReference(c.id);
        // 181 days are January to June of a common year; in a leap year such as 2024 the span
        // starts on June 30.
        double start = yearStart(c.year) + 181 * 86400.0, end = start + 365 * 86400.0;
        std::vector<ReferenceExtreme> expected = referenceExtremes(reference, start, end);
        TideExtremes got = predictExtremes(station, start, end);
        ASSERT_EQ(got.error, "");
        // The loop below pairs extremes by position, so a differing count has to stop the test
        // first: one missing extreme would shift all those after it.
        ASSERT_EQ(got.extremes.size(), expected.size());
        double worstSeconds = 0, worstMetres = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            EXPECT_EQ(got.extremes[i].high, expected[i].high);
            worstSeconds =
                std::max(worstSeconds, std::abs(double(got.extremes[i].at) - expected[i].at));
            worstMetres =
                std::max(worstMetres, std::abs(got.extremes[i].heightM - expected[i].heightM));
        }
        EXPECT_LE(worstSeconds, 60);
        EXPECT_LE(worstMetres, 0.01);
        std::printf("%-16s %zu extremes, worst %.1f s, %.4f m\n", c.place, expected.size(),
                    worstSeconds, worstMetres);
    }
    close_tide_db();
}

}  // namespace
}  // namespace quorvale::tides
