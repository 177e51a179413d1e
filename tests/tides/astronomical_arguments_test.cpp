// Schureman's f and V0 + u against the node tables of NOAA's TCD file
// (libtcd's get_node_factor and get_equilibrium), every constituent both
// know, every year 1970-2037: f for the middle of the year, V0 for its first
// instant and u for its middle, as the file's tables are made.
#include "tides/astronomical_arguments.h"

#include <gtest/gtest.h>
#include <tcd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>

namespace quorvale::tides {
namespace {

double yearStart(int year) {
    using namespace std::chrono;
    return double(
        sys_seconds(sys_days(std::chrono::year(year) / January / 1)).time_since_epoch().count());
}

double angleBetween(double a, double b) {
    double d = std::fmod(a - b, 360.0);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

struct Worst {
    double f = 0, degrees = 0;
    int fYear = 0, degreesYear = 0;
};

std::map<std::string, Worst> compareWithTcd() {
    std::map<std::string, Worst> worst;
    char path[] = QUORVALE_TCD_FILE;
    if (!open_tide_db(path)) return worst;
    DB_HEADER_PUBLIC header = get_tide_db_header();
    auto table = schuremanConstituents();
    for (NV_U_INT32 c = 0; c < header.constituents; ++c) {
        std::string name = get_constituent(NV_INT32(c));
        int row = findConstituent(name);
        if (row < 0) continue;
        const Constituent& constituent = table[row];
        EXPECT_NEAR(constituentSpeed(constituent), get_speed(NV_INT32(c)), 2e-7) << name;
        Worst& w = worst[name];
        for (int year = 1970; year <= 2037; ++year) {
            double start = yearStart(year), middle = (start + yearStart(year + 1)) / 2;
            NodeCorrection node = nodeCorrection(constituent, middle);
            double ours = equilibriumArgument(constituent, start) + node.u;
            double f = get_node_factor(NV_INT32(c), year - header.start_year);
            double vu = get_equilibrium(NV_INT32(c), year - header.start_year);
            if (std::abs(node.f - f) > w.f)
                w = {std::abs(node.f - f), w.degrees, year, w.degreesYear};
            double d = std::abs(angleBetween(ours, vu));
            if (d > w.degrees) w = {w.f, d, w.fYear, year};
        }
    }
    close_tide_db();
    return worst;
}

// Where the file's tables follow another convention than Schureman's: its
// M1 is NOAA's (another V0 and u, f up to 0.06 apart), its TAU1 has another
// node factor, and its ETA2 is within 0.7 degrees and 0.01 of Schureman's
// eq. 79.
struct Allowance {
    const char* name;
    double f, degrees;
};
constexpr Allowance otherConventions[] = {
    {"M1", 0.07, 180}, {"TAU1", 0.45, 25}, {"ETA2", 0.01, 0.7}};

TEST(AstronomicalArguments, SchuremanMatchesTheTcdTablesFrom1970To2037) {
    std::map<std::string, Worst> worst = compareWithTcd();
    ASSERT_GT(worst.size(), 60u);
    std::string worstF, worstDegrees;
    for (const auto& [name, w] : worst) {
        double f = 0.004, degrees = 0.2;
        for (const Allowance& a : otherConventions) {
            if (name == a.name) f = a.f, degrees = a.degrees;
        }
        EXPECT_LE(w.f, f) << name << " in " << w.fYear;
        EXPECT_LE(w.degrees, degrees) << name << " in " << w.degreesYear;
        if (f == 0.004 && (worstF.empty() || w.f > worst[worstF].f)) worstF = name;
        if (f == 0.004 && (worstDegrees.empty() || w.degrees > worst[worstDegrees].degrees)) {
            worstDegrees = name;
        }
    }
    std::printf("%zu constituents; worst f %s %.4f (%d), worst V0+u %s %.3f deg (%d)\n",
                worst.size(), worstF.c_str(), worst[worstF].f, worst[worstF].fYear,
                worstDegrees.c_str(), worst[worstDegrees].degrees, worst[worstDegrees].degreesYear);
    for (const Allowance& a : otherConventions) {
        std::printf("  %s: f %.4f, V0+u %.2f deg\n", a.name, worst[a.name].f,
                    worst[a.name].degrees);
    }
}

}  // namespace
}  // namespace quorvale::tides
