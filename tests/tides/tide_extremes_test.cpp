// The highs and lows of curves whose extremes are known: one or two terms,
// f = 1 and V0 + u = 0 every year, so that the phase lag alone places them.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "tides/tides.h"

namespace quorvale::tides {
namespace {

// 2024-03-01 00:00 UTC; a year's pieces start on January 1, and V0 + u = 0
// there: a 30 degree-an-hour term is whole turns every midnight.
constexpr double march2024 = 1709251200;

TideStation syntheticStation(std::vector<HarmonicConstant> constants) {
    auto tables = std::make_shared<NodeTables>();
    tables->firstYear = 1970;
    tables->years = 131;  // to 2100
    for (std::size_t k = 0; k < constants.size(); ++k) {
        tables->equilibriumDeg.push_back(std::vector<float>(131, 0.0f));
        tables->nodeFactor.push_back(std::vector<float>(131, 1.0f));
        constants[k].node = int(k);
    }
    TideStation station;
    station.id = "test/1";
    station.datum = "MLLW";
    station.meanLevelM = 1.5;
    station.constants = std::move(constants);
    station.nodeTables = tables;
    return station;
}

TEST(TideExtremes, OneTermHasItsHighsAndLowsWhereItsPhaseLagPutsThem) {
    // A 1 m term of 30 degrees an hour, lagging 45 degrees: highs at 01:30
    // and 13:30, lows at 07:30 and 19:30, 2.5 m and 0.5 m above the datum.
    TideStation station = syntheticStation({{"S2", 30, 1.0, 45, 0}});
    TideExtremes got = predictExtremes(station, march2024, march2024 + 7 * 86400);
    ASSERT_EQ(got.error, "");
    ASSERT_EQ(got.extremes.size(), 28u);
    for (std::size_t i = 0; i < got.extremes.size(); ++i) {
        const TideExtreme& e = got.extremes[i];
        EXPECT_EQ(e.at, std::int64_t(march2024) + 5400 + std::int64_t(i) * 21600) << i;
        EXPECT_EQ(e.high, i % 2 == 0) << i;
        EXPECT_NEAR(e.heightM, e.high ? 2.5 : 0.5, 1e-9) << i;
    }
    // The span holds its start and not its end.
    TideExtremes edges = predictExtremes(station, march2024 + 5400, march2024 + 5400 + 21600);
    ASSERT_EQ(edges.extremes.size(), 1u);
    EXPECT_TRUE(edges.extremes[0].high);
    EXPECT_TRUE(predictExtremes(station, march2024 + 100, march2024 + 100).extremes.empty());

    EXPECT_NEAR(*tideHeight(station, march2024 + 5400), 2.5, 1e-9);
    EXPECT_NEAR(*tideHeight(station, march2024 + 3 * 3600), 1.5 + std::cos(M_PI / 4), 1e-9);
}

TEST(TideExtremes, WigglesUnderOneCentimetreAreDroppedAndLargerOnesKept) {
    // A fast small term puts wiggles on the flat tops and bottoms of a slow
    // one: each wiggle is a high and a low about twice its amplitude apart.
    for (double small : {0.004, 0.03}) {
        SCOPED_TRACE(small);
        TideStation station = syntheticStation({{"S2", 30, 1.0, 0, 0}, {"S48", 720, small, 30, 0}});
        // Sampled every 20 seconds, the curve has more than its 40.
        int turns = 0;
        double before = *tideHeight(station, march2024 - 20),
               here = *tideHeight(station, march2024);
        for (double t = march2024 + 20; t < march2024 + 10 * 86400; t += 20) {
            double after = *tideHeight(station, t);
            turns += (here - before > 0) != (after - here > 0);
            before = here;
            here = after;
        }
        EXPECT_GT(turns, 60);
        TideExtremes got = predictExtremes(station, march2024, march2024 + 10 * 86400);
        ASSERT_EQ(got.error, "");
        for (std::size_t i = 1; i < got.extremes.size(); ++i) {
            EXPECT_NE(got.extremes[i].high, got.extremes[i - 1].high) << i;
            EXPECT_GE(std::abs(got.extremes[i].heightM - got.extremes[i - 1].heightM),
                      minimumProminenceM);
        }
        if (small < minimumProminenceM / 2) {
            EXPECT_EQ(got.extremes.size(), 40u);  // the slow term's own
        } else {
            EXPECT_GT(got.extremes.size(), 40u);
        }
    }
}

TEST(TideExtremes, ASpanThatCannotBePredictedIsAnError) {
    TideStation station = syntheticStation({{"M2", 28.9841042, 1.0, 0, 0}});
    EXPECT_NE(predictExtremes(station, march2024, march2024 - 1).error, "");
    EXPECT_NE(predictExtremes(station, march2024, NAN).error, "");
    EXPECT_NE(predictExtremes(station, 0, 201 * 365.25 * 86400).error, "");
    // The node tables end with 2100.
    EXPECT_NE(predictExtremes(station, 4133980800.0, 4133980800.0 + 86400).error, "");
    EXPECT_FALSE(tideHeight(station, 4133980800.0 + 3 * 86400).has_value());
    EXPECT_FALSE(tideHeight(station, INFINITY).has_value());
    TideStation empty = station;
    empty.constants.clear();
    EXPECT_NE(predictExtremes(empty, march2024, march2024 + 86400).error, "");
}

}  // namespace
}  // namespace quorvale::tides
