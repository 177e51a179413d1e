/*
 * Computes, for a tidal constituent at an instant, its speed, its equilibrium argument and its
 * node factor and angle. Polynomials in time give the mean longitudes of moon, sun and node; the
 * argument is a whole-number combination of them, while the node correction goes through the
 * angles of the moon's orbit against the equator. A constant table says, for each constituent,
 * which multiples and which basic node formulas to combine. Angles pass between functions in
 * degrees and are turned to radians only for the trigonometry. Nothing here keeps changing state,
 * so calls may come in any order.
 */
#include "tides/astronomical_arguments.h"

#include <array>
#include <cmath>
#include <numbers>
#include <string>

namespace quorvale::tides {
namespace {

constexpr double degree = std::numbers::pi / 180;

double wrap360(double degrees) {
    // fmod keeps the sign of its argument, so -30 stays -30 and needs the added turn to become
    // 330.
    double wrapped = std::fmod(degrees, 360.0);
    return wrapped < 0 ? wrapped + 360 : wrapped;
}

// Reduced to -180 .. 180.
double wrap180(double degrees) {
    double wrapped = wrap360(degrees);
    // 200 becomes -160, while exactly 180 stays 180.
    return wrapped > 180 ? wrapped - 360 : wrapped;
}

// Julian centuries from 1899 December 31, 12:00 (Greenwich mean noon,
// JD 2415020.0), Schureman's epoch.
double centuriesFrom1900(UtcSeconds at) { return (at / 86400.0 + 2440587.5 - 2415020.0) / 36525; }

// Schureman's Table 1: the mean longitudes, degrees, for T centuries.
struct Elements {
    double s, h, p, n, p1;  // moon, sun, lunar perigee, moon's node, solar perigee
    double omega;           // obliquity of the ecliptic
};

// Each polynomial is evaluated in nested form. The longitudes are returned unreduced and may be
// many turns or negative, so callers wrap them before use.
Elements elementsAt(UtcSeconds at) {
    double t = centuriesFrom1900(at);
    Elements e{};
    e.s = 270.434164 + t * (481267.8831 + t * (-0.001133 + t * 0.0000019));
    e.h = 279.696678 + t * (36000.768925 + t * 0.0003025);
    e.p = 334.329556 + t * (4069.034033 + t * (-0.010325 - t * 0.0000125));
    e.n = 259.183275 + t * (-1934.142008 + t * (0.002078 + t * 0.0000022));
    e.p1 = 281.220833 + t * (1.719175 + t * (0.000453 + t * 0.000003));
    e.omega = 23.452294 - 0.0130125 * t;
    return e;
}

// The rates of the elements, degrees per hour (their linear terms).
constexpr double centuryHours = 36525.0 * 24;
// In the same order as Constituent::doodson, which constituentSpeed multiplies entry by entry. The
// node moves backwards, so its rate is given for -N and is positive, matching the -e.n in
// equilibriumArgument.
constexpr std::array<double, 6> elementRates = {
    15.0 + 36000.768925 / centuryHours - 481267.8831 / centuryHours,  // tau = T + h - s
    481267.8831 / centuryHours,                                       // s
    36000.768925 / centuryHours,                                      // h
    4069.034033 / centuryHours,                                       // p
    1934.142008 / centuryHours,                                       // N' = -N
    1.719175 / centuryHours,                                          // p1
};

constexpr double moonInclination = 5.145;  // i, Schureman's value

}  // namespace

// Solves the spherical triangle between the equator, the ecliptic and the moon's orbit. Two
// half-angle formulas give the sum and the difference of nu and xi, from which each is recovered;
// the remaining angles follow from I, nu and xi.
LunarAngles lunarAnglesAt(UtcSeconds at) {
    Elements e = elementsAt(at);
    double n = wrap360(e.n) * degree;
    double i = moonInclination * degree;
    double w = e.omega * degree;
    LunarAngles a{};
    a.I = std::acos(std::cos(i) * std::cos(w) - std::sin(i) * std::sin(w) * std::cos(n)) / degree;
    // tan (N - xi + nu)/2 and tan (N - xi - nu)/2, each near N/2.
    double halfN = n / 2;
    // atan returns only -90 to 90 while halfN runs from 0 to 180, so the difference taken next can
    // be a half turn out; the folding below corrects that.
    double plus = std::atan(std::cos((w - i) / 2) / std::cos((w + i) / 2) * std::tan(halfN));
    double minus = std::atan(std::sin((w - i) / 2) / std::sin((w + i) / 2) * std::tan(halfN));
    // With N at 300, halfN is 150 and the arctangent is near -30. The difference is then near
    // -180, and folding by a half turn leaves the small angle wanted.
    double p = wrap180((plus - halfN) / degree);   // (nu - xi) / 2
    double m = wrap180((minus - halfN) / degree);  // -(nu + xi) / 2
    // The two reductions are each exact to a half turn of N/2, which they share.
    if (p > 90) p -= 180;
    if (p < -90) p += 180;
    if (m > 90) m -= 180;
    if (m < -90) m += 180;
    // The sum of p and m cancels nu and leaves -xi; their difference cancels xi and leaves nu.
    a.xi = -(p + m);
    a.nu = p - m;
    double bigI = a.I * degree;
    double nu = a.nu * degree;
    a.nuPrime =
        std::atan2(std::sin(2 * bigI) * std::sin(nu), std::sin(2 * bigI) * std::cos(nu) + 0.3347) /
        degree;
    // This is the square of sin I, not the sine of 2I that the line for nuPrime uses.
    double sin2I = std::sin(bigI) * std::sin(bigI);
    a.twoNuSecond =
        std::atan2(sin2I * std::sin(2 * nu), sin2I * std::cos(2 * nu) + 0.0727) / degree;
    // Needs a.xi, so it has to come after xi is set.
    a.P = wrap360(e.p - a.xi);
    return a;
}

namespace {

// Gives f and u of one basic formula. The angles are converted to radians for the factors, but u
// is built from the degrees in a and is not wrapped, since nodeCorrection still multiplies and
// adds it.
NodeCorrection basicCorrection(NodeFormula formula, const LunarAngles& a) {
    double I = a.I * degree;
    double nu = a.nu * degree;
    double P = a.P * degree;
    double sinI = std::sin(I);
    double cosHalfI = std::cos(I / 2);
    double sinHalfI = std::sin(I / 2);
    // fM2 and fO1 are computed ahead of the switch because the l2 and m1 cases scale them as well.
    double fM2 = std::pow(cosHalfI, 4) / 0.9154;       // eq. 78
    double fO1 = sinI * cosHalfI * cosHalfI / 0.3800;  // eq. 75
    double uM2 = 2 * a.xi - 2 * a.nu;
    switch (formula) {
        case NodeFormula::mm:
            return {(2.0 / 3 - sinI * sinI) / 0.5021, 0};  // eq. 73
        case NodeFormula::mf:
            return {sinI * sinI / 0.1578, -2 * a.xi};  // eq. 74
        case NodeFormula::o1:
            return {fO1, 2 * a.xi - a.nu};
        case NodeFormula::j1:
            return {std::sin(2 * I) / 0.7214, -a.nu};  // eq. 76
        case NodeFormula::oo1:
            return {sinI * sinHalfI * sinHalfI / 0.0164, -2 * a.xi - a.nu};  // eq. 77
        case NodeFormula::m2:
            return {fM2, uM2};
        case NodeFormula::kj2:
            return {sinI * sinI / 0.1565, -2 * a.nu};  // eq. 79
        case NodeFormula::k1: {                        // eq. 227
            // Here the name means sin(2I); s2 in the k2 case is the square of sin I.
            double s2I = std::sin(2 * I);
            return {std::sqrt(0.8965 * s2I * s2I + 0.6001 * s2I * std::cos(nu) + 0.1006),
                    -a.nuPrime};
        }
        case NodeFormula::k2: {  // eq. 235
            double s2 = sinI * sinI;
            return {std::sqrt(19.0444 * s2 * s2 + 2.7702 * s2 * std::cos(2 * nu) + 0.0981),
                    -a.twoNuSecond};
        }
        case NodeFormula::l2: {  // eqs. 213-215
            double tanHalfI = std::tan(I / 2);
            double t2 = tanHalfI * tanHalfI;
            // At cos 2P = 1 the radicand is (1 - 6 t2) squared, its smallest value, so the root is
            // always real.
            double inverseRa = std::sqrt(1 - 12 * t2 * std::cos(2 * P) + 36 * t2 * t2);
            // For the range of I, t2 is at most about 0.065, so 1 / (6 t2) is at least about 2.5
            // and the second argument stays positive. That keeps r within a quarter turn of zero.
            double r = std::atan2(std::sin(2 * P), 1 / (6 * t2) - std::cos(2 * P)) / degree;
            return {fM2 * inverseRa, uM2 - r};
        }
        case NodeFormula::m1: {  // eqs. 197, 203, 206
            double cosI = std::cos(I);
            double inverseQa = std::sqrt(0.25 + 1.5 * cosI * std::cos(2 * P) / std::sqrt(cosHalfI) +
                                         2.25 * cosI * cosI / std::pow(cosHalfI, 4));
            double q = std::atan((5 * cosI - 1) / (7 * cosI + 1) * std::tan(P)) / degree;
            // tan Q gives Q to a half turn: Q follows P.
            q += 180 * std::round((a.P - q) / 180);
            return {fO1 * inverseQa, a.xi - a.nu + q};
        }
    }
    // Reached only for a value outside the enumeration; it yields the neutral f = 1, u = 0.
    return {};
}

using F = NodeFormula;
// A filler for solar rows. Their parts count is 0, so nodeCorrection never reads the formula named
// here.
constexpr NodePart none{F::m2, 0};

// Doodson's multiples with the phase in Schureman's convention, the node
// formulas after Schureman's Table 2 and, for the compound tides, the
// products of their parents.
constexpr Constituent table[] = {
    {"SA", {0, 0, 1, 0, 0, 0}, 0, {none}, 0},
    {"SSA", {0, 0, 2, 0, 0, 0}, 0, {none}, 0},
    {"MM", {0, 1, 0, -1, 0, 0}, 0, {{F::mm, 1}}, 1},
    {"MSF", {0, 2, -2, 0, 0, 0}, 0, {{F::m2, -1}}, 1},
    {"MF", {0, 2, 0, 0, 0, 0}, 0, {{F::mf, 1}}, 1},
    {"MTM", {0, 3, 0, -1, 0, 0}, 0, {{F::mm, 1}}, 1},
    {"MSQM", {0, 4, -2, 0, 0, 0}, 0, {{F::m2, -1}}, 1},
    {"2Q1", {1, -3, 0, 2, 0, 0}, 1, {{F::o1, 1}}, 1},
    {"SIG1", {1, -3, 2, 0, 0, 0}, 1, {{F::o1, 1}}, 1},
    {"Q1", {1, -2, 0, 1, 0, 0}, 1, {{F::o1, 1}}, 1},
    {"RHO1", {1, -2, 2, -1, 0, 0}, 1, {{F::o1, 1}}, 1},
    {"O1", {1, -1, 0, 0, 0, 0}, 1, {{F::o1, 1}}, 1},
    {"TAU1", {1, -1, 2, 0, 0, 0}, -1, {{F::k1, 1}}, 1},
    {"M1", {1, 0, 0, 1, 0, 0}, -1, {{F::m1, 1}}, 1},
    {"NO1", {1, 0, 0, 1, 0, 0}, -1, {{F::m2, 1}, {F::o1, -1}}, 2},
    {"PI1", {1, 1, -3, 0, 0, 1}, 1, {none}, 0},
    {"P1", {1, 1, -2, 0, 0, 0}, 1, {none}, 0},
    {"S1", {1, 1, -1, 0, 0, 0}, 0, {none}, 0},
    {"K1", {1, 1, 0, 0, 0, 0}, -1, {{F::k1, 1}}, 1},
    {"PSI1", {1, 1, 1, 0, 0, -1}, -1, {none}, 0},
    {"PHI1", {1, 1, 2, 0, 0, 0}, -1, {none}, 0},
    {"THE1", {1, 2, -2, 1, 0, 0}, -1, {{F::j1, 1}}, 1},
    {"J1", {1, 2, 0, -1, 0, 0}, -1, {{F::j1, 1}}, 1},
    {"SO1", {1, 3, -2, 0, 0, 0}, -1, {{F::j1, 1}}, 1},
    {"OO1", {1, 3, 0, 0, 0, 0}, -1, {{F::oo1, 1}}, 1},
    {"EPS2", {2, -3, 2, 1, 0, 0}, 0, {{F::m2, 1}}, 1},
    {"2N2", {2, -2, 0, 2, 0, 0}, 0, {{F::m2, 1}}, 1},
    {"MU2", {2, -2, 2, 0, 0, 0}, 0, {{F::m2, 1}}, 1},
    {"N2", {2, -1, 0, 1, 0, 0}, 0, {{F::m2, 1}}, 1},
    {"NU2", {2, -1, 2, -1, 0, 0}, 0, {{F::m2, 1}}, 1},
    {"GAM2", {2, 0, -2, 2, 0, 0}, -2, {none}, 0},
    {"ALP2", {2, 0, -1, 0, 0, 1}, -2, {none}, 0},
    {"MA2", {2, 0, -1, 0, 0, 0}, 0, {none}, 0},
    {"M2", {2, 0, 0, 0, 0, 0}, 0, {{F::m2, 1}}, 1},
    {"MB2", {2, 0, 1, 0, 0, 0}, 0, {none}, 0},
    {"MKS2", {2, 0, 2, 0, 0, 0}, 0, {{F::m2, 1}, {F::k2, 1}}, 2},
    {"LDA2", {2, 1, -2, 1, 0, 0}, -2, {{F::m2, 1}}, 1},
    {"L2", {2, 1, 0, -1, 0, 0}, -2, {{F::l2, 1}}, 1},
    {"T2", {2, 2, -3, 0, 0, 1}, 0, {none}, 0},
    {"S2", {2, 2, -2, 0, 0, 0}, 0, {none}, 0},
    {"R2", {2, 2, -1, 0, 0, -1}, -2, {none}, 0},
    {"K2", {2, 2, 0, 0, 0, 0}, 0, {{F::k2, 1}}, 1},
    {"MSN2", {2, 3, -2, -1, 0, 0}, 0, {{F::m2, 1}, {F::m2, -1}}, 2},
    {"ETA2", {2, 3, 0, -1, 0, 0}, 0, {{F::kj2, 1}}, 1},
    {"2SM2", {2, 4, -4, 0, 0, 0}, 0, {{F::m2, -1}}, 1},
    {"MO3", {3, -1, 0, 0, 0, 0}, 1, {{F::m2, 1}, {F::o1, 1}}, 2},
    {"2MK3", {3, -1, 0, 0, 0, 0}, 1, {{F::m2, 2}, {F::k1, -1}}, 2},
    {"M3", {3, 0, 0, 0, 0, 0}, 0, {{F::m2, 1.5}}, 1},
    {"SO3", {3, 1, -2, 0, 0, 0}, 1, {{F::o1, 1}}, 1},
    {"MK3", {3, 1, 0, 0, 0, 0}, -1, {{F::m2, 1}, {F::k1, 1}}, 2},
    {"T3", {3, 3, -4, 0, 0, 0}, 0, {none}, 0},
    {"S3", {3, 3, -3, 0, 0, 0}, 0, {none}, 0},
    {"SK3", {3, 3, -2, 0, 0, 0}, -1, {{F::k1, 1}}, 1},
    {"N4", {4, -2, 0, 2, 0, 0}, 0, {{F::m2, 2}}, 1},
    {"MN4", {4, -1, 0, 1, 0, 0}, 0, {{F::m2, 2}}, 1},
    {"M4", {4, 0, 0, 0, 0, 0}, 0, {{F::m2, 2}}, 1},
    {"SN4", {4, 1, -2, 1, 0, 0}, 0, {{F::m2, 1}}, 1},
    {"MS4", {4, 2, -2, 0, 0, 0}, 0, {{F::m2, 1}}, 1},
    {"MK4", {4, 2, 0, 0, 0, 0}, 0, {{F::m2, 1}, {F::k2, 1}}, 2},
    {"S4", {4, 4, -4, 0, 0, 0}, 0, {none}, 0},
    {"SK4", {4, 4, -2, 0, 0, 0}, 0, {{F::k2, 1}}, 1},
    {"2MO5", {5, -1, 0, 0, 0, 0}, 1, {{F::m2, 2}, {F::o1, 1}}, 2},
    {"2MK5", {5, 1, 0, 0, 0, 0}, -1, {{F::m2, 2}, {F::k1, 1}}, 2},
    {"2SK5", {5, 5, -4, 0, 0, 0}, -1, {{F::k1, 1}}, 1},
    {"2MN6", {6, -1, 0, 1, 0, 0}, 0, {{F::m2, 3}}, 1},
    {"M6", {6, 0, 0, 0, 0, 0}, 0, {{F::m2, 3}}, 1},
    {"2MS6", {6, 2, -2, 0, 0, 0}, 0, {{F::m2, 2}}, 1},
    {"2MK6", {6, 2, 0, 0, 0, 0}, 0, {{F::m2, 2}, {F::k2, 1}}, 2},
    {"2SM6", {6, 4, -4, 0, 0, 0}, 0, {{F::m2, 1}}, 1},
    {"MSK6", {6, 4, -2, 0, 0, 0}, 0, {{F::m2, 1}, {F::k2, 1}}, 2},
    {"3MK7", {7, 1, 0, 0, 0, 0}, -1, {{F::m2, 3}, {F::k1, 1}}, 2},
    {"M8", {8, 0, 0, 0, 0, 0}, 0, {{F::m2, 4}}, 1},
};

struct Alias {
    const char* name;
    const char* ours;
};
// Both columns must be in capitals, because sameName raises only the name being looked up. The
// right-hand one must be spelled as in the table, or the lookup ends in -1.
constexpr Alias aliases[] = {
    {"LAMBDA2", "LDA2"}, {"EP2", "EPS2"},    {"SGM", "SIG1"},    {"SIGMA1", "SIG1"},
    {"THETA1", "THE1"},  {"ALPHA2", "ALP2"}, {"GAMMA2", "GAM2"},
};

// Only a is raised to capitals, and only its ASCII letters, so b must already be in capitals and
// the order of the arguments matters.
bool sameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t k = 0; k < a.size(); ++k) {
        char x = a[k] >= 'a' && a[k] <= 'z' ? char(a[k] - 32) : a[k];
        if (x != b[k]) return false;
    }
    return true;
}

}  // namespace

// The span views the constant table itself and stays valid for the whole run. Rows are referred to
// by number, so inserting or reordering one shifts the meaning of stored numbers.
std::span<const Constituent> schuremanConstituents() { return table; }

int findConstituent(std::string_view name) {
    // An alias is replaced before the table is searched: "lambda2" becomes "LDA2", whose row is
    // returned. The loop stops at the first match, so an alias cannot lead to another alias.
    for (const Alias& alias : aliases) {
        if (sameName(name, alias.name)) {
            name = alias.ours;
            break;
        }
    }
    for (std::size_t row = 0; row < std::size(table); ++row) {
        if (sameName(name, table[row].name)) return int(row);
    }
    return -1;
}

// For S2, with multiples 2, 2, -2, the rates of s and h cancel and leave 30 degrees per hour; M2,
// twice tau, gives about 28.984.
double constituentSpeed(const Constituent& constituent) {
    double speed = 0;
    for (int k = 0; k < 6; ++k) speed += constituent.doodson[k] * elementRates[k];
    return speed;
}

double equilibriumArgument(const Constituent& constituent, UtcSeconds at) {
    Elements e = elementsAt(at);
    // fmod is negative before 1970, so noon on the last day of 1969 gives -0.5, which the next
    // line turns into 0.5.
    double dayFraction = std::fmod(at / 86400.0, 1.0);
    if (dayFraction < 0) dayFraction += 1;
    // At midnight UTC the mean sun is at its lower transit, hence 180; at noon the angle reaches
    // 360.
    double bigT = 180 + 360 * dayFraction;  // hour angle of the mean sun
    const double values[6] = {bigT + e.h - e.s, e.s, e.h, e.p, -e.n, e.p1};
    double v = 90.0 * constituent.quarterTurns;
    for (int k = 0; k < 6; ++k) {
        // The multiples are whole numbers, so wrapping each longitude first changes the sum only
        // by full turns and keeps its terms small.
        if (constituent.doodson[k] != 0) v += constituent.doodson[k] * wrap360(values[k]);
    }
    return wrap360(v);
}

NodeCorrection nodeCorrection(const Constituent& constituent, UtcSeconds at) {
    // Works the lunar angles out afresh at each call; for many constituents at one instant,
    // compute them once and use the other overload.
    return nodeCorrection(constituent, lunarAnglesAt(at));
}

// Starts from f = 1 and u = 0, which a constituent with no parts keeps.
NodeCorrection nodeCorrection(const Constituent& constituent, const LunarAngles& angles) {
    NodeCorrection result;
    for (int k = 0; k < constituent.parts; ++k) {
        const NodePart& part = constituent.node[k];
        NodeCorrection basic = basicCorrection(part.formula, angles);
        // The factor takes the power's absolute value but the angle its sign. MSN2, with m2 at 1
        // and -1, gets the square of M2's f and a u of 0; MSF gets M2's f and the negative of its
        // u.
        result.f *= std::pow(basic.f, std::abs(part.power));
        result.u += part.power * basic.u;
    }
    // Wrapped once after the sum, since multiples such as M8's four times u can add up to large
    // angles.
    result.u = wrap180(result.u);
    return result;
}

}  // namespace quorvale::tides
