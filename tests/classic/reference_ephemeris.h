/*
 * Computes the sun's longitude and the moon's position and declination from a Julian date alone,
 * with no stored state. The date becomes centuries T, polynomials in T give mean angles, and sums
 * of sines correct a mean longitude. moonDeclination then turns the ecliptic position from
 * moonPosition into a declination with the tilt from meanObliquity. Angles pass between functions
 * in degrees and become radians only for the trigonometric calls.
 */
#pragma once
// An independent, more precise ephemeris to measure the program's sun and
// moon against: the truncated ELP-2000/82 lunar series of Meeus'
// Astronomical Algorithms (2nd ed., chapter 47: about 10" in longitude, 4" in
// latitude) and his solar theory of chapter 25 (0.01 degree). Everything in
// double; positions are geometric, referred to the mean equinox of date.
#include <cmath>

namespace quorvale::reference {

// Multiplying by this turns degrees into radians; dividing turns radians back, as moonDeclination
// does with its arcsine.
inline constexpr double degree = 3.14159265358979323846 / 180.0;

// Counts from noon on 1 January 2000, so earlier dates give a negative T: 2444238.5 is 7306.5 days
// before it, or about -0.2.
inline double centuriesSinceJ2000(double julianDate) { return (julianDate - 2451545.0) / 36525.0; }

// fmod keeps the sign of its argument, hence the second step: 725 becomes 5, but -30 stays -30
// until 360 is added to make 330.
inline double wrap360(double x) {
    x = std::fmod(x, 360.0);
    return x < 0 ? x + 360.0 : x;
}

// The sun's true geometric longitude, degrees.
inline double sunLongitude(double julianDate) {
    const double T = centuriesSinceJ2000(julianDate);
    const double L0 = 280.46646 + 36000.76983 * T + 0.0003032 * T * T;
    // Already in radians, unlike L0 and C, so the sines below take it without another conversion.
    const double M = (357.52911 + 35999.05029 * T - 0.0001537 * T * T) * degree;
    const double C = (1.914602 - 0.004817 * T - 0.000014 * T * T) * std::sin(M) +
                     (0.019993 - 0.000101 * T) * std::sin(2 * M) + 0.000289 * std::sin(3 * M);
    return wrap360(L0 + C);
}

// Multiples of D, M, M', F and the coefficient in 1e-6 degree.
struct LunarTerm {
    // Signed multipliers of the four angles; the sign of m matters for the angle but not for the
    // eccentricity factor.
    int d, m, mPrime, f;
    double coefficient;
};

// These are sine terms: the second row adds 1.274027 degrees times sin(2D - M'). The last row has
// coefficient 0 and adds nothing.
inline constexpr LunarTerm longitudeTerms[] = {
    {0, 0, 1, 0, 6288774}, {2, 0, -1, 0, 1274027}, {2, 0, 0, 0, 658314},  {0, 0, 2, 0, 213618},
    {0, 1, 0, 0, -185116}, {0, 0, 0, 2, -114332},  {2, 0, -2, 0, 58793},  {2, -1, -1, 0, 57066},
    {2, 0, 1, 0, 53322},   {2, -1, 0, 0, 45758},   {0, 1, -1, 0, -40923}, {1, 0, 0, 0, -34720},
    {0, 1, 1, 0, -30383},  {2, 0, 0, -2, 15327},   {0, 0, 1, 2, -12528},  {0, 0, 1, -2, 10980},
    {4, 0, -1, 0, 10675},  {0, 0, 3, 0, 10034},    {4, 0, -2, 0, 8548},   {2, 1, -1, 0, -7888},
    {2, 1, 0, 0, -6766},   {1, 0, -1, 0, -5163},   {1, 1, 0, 0, 4987},    {2, -1, 1, 0, 4036},
    {2, 0, 2, 0, 3994},    {4, 0, 0, 0, 3861},     {2, 0, -3, 0, 3665},   {0, 1, -2, 0, -2689},
    {2, 0, -1, 2, -2602},  {2, -1, -2, 0, 2390},   {1, 0, 1, 0, -2348},   {2, -2, 0, 0, 2236},
    {0, 1, 2, 0, -2120},   {0, 2, 0, 0, -2069},    {2, -2, -1, 0, 2048},  {2, 0, 1, -2, -1773},
    {2, 0, 0, 2, -1595},   {4, -1, -1, 0, 1215},   {0, 0, 2, 2, -1110},   {3, 0, -1, 0, -892},
    {2, 1, 1, 0, -810},    {4, -1, -2, 0, 759},    {0, 2, -1, 0, -713},   {2, 2, -1, 0, -700},
    {2, 1, -2, 0, 691},    {2, -1, 0, -2, 596},    {4, 0, 1, 0, 549},     {0, 0, 4, 0, 537},
    {4, -1, 0, 0, 520},    {1, 0, -2, 0, -487},    {2, 1, 0, -2, -399},   {0, 0, 2, -2, -381},
    {1, 1, 1, 0, 351},     {3, 0, -2, 0, -340},    {4, 0, -3, 0, 330},    {2, -1, 2, 0, 327},
    {0, 2, 1, 0, -323},    {1, 1, -1, 0, 299},     {2, 0, 3, 0, 294},     {2, 0, -1, -2, 0},
};

// Each row holds an odd multiple of F, so moving F by 180 degrees flips the sign of the whole
// table's sum.
inline constexpr LunarTerm latitudeTerms[] = {
    {0, 0, 0, 1, 5128122}, {0, 0, 1, 1, 280602},  {0, 0, 1, -1, 277693}, {2, 0, 0, -1, 173237},
    {2, 0, -1, 1, 55413},  {2, 0, -1, -1, 46271}, {2, 0, 0, 1, 32573},   {0, 0, 2, 1, 17198},
    {2, 0, 1, -1, 9266},   {0, 0, 2, -1, 8822},   {2, -1, 0, -1, 8216},  {2, 0, -2, -1, 4324},
    {2, 0, 1, 1, 4200},    {2, 1, 0, -1, -3359},  {2, -1, -1, 1, 2463},  {2, -1, 0, 1, 2211},
    {2, -1, -1, -1, 2065}, {0, 1, -1, -1, -1870}, {4, 0, -1, -1, 1828},  {0, 1, 0, 1, -1794},
    {0, 0, 0, 3, -1749},   {0, 1, -1, 1, -1565},  {1, 0, 0, 1, -1491},   {0, 1, 1, 1, -1475},
    {0, 1, 1, -1, -1410},  {0, 1, 0, -1, -1344},  {1, 0, 0, -1, -1335},  {0, 0, 3, 1, 1107},
    {4, 0, 0, -1, 1021},   {4, 0, -1, 1, 833},    {0, 0, 1, -3, 777},    {4, 0, -2, 1, 671},
    {2, 0, 0, -3, 607},    {2, 0, 2, -1, 596},    {2, -1, 1, -1, 491},   {2, 0, -2, 1, -451},
    {0, 0, 3, -1, 439},    {2, 0, 2, 1, 422},     {2, 0, -3, -1, 421},   {2, 1, -1, 1, -366},
    {2, 1, 0, 1, -351},    {4, 0, 0, 1, 331},     {2, -1, 1, 1, 315},    {2, -2, 0, -1, 302},
    {0, 0, 1, 3, -283},    {2, 1, 1, -1, -229},   {1, 1, 0, -1, 223},    {1, 1, 0, 1, 223},
    {0, 1, -2, -1, -220},  {2, 1, -1, -1, -220},  {1, 0, 1, 1, -185},    {2, -1, -2, -1, 181},
    {0, 1, 2, 1, -177},    {4, 0, -2, -1, 176},   {4, -1, -1, -1, 166},  {1, 0, 1, -1, -164},
    {4, 0, 1, -1, 132},    {1, 0, -1, -1, -119},  {4, -1, 0, -1, 115},   {2, -2, 0, 1, 107},
};

// Longitude comes wrapped to one turn, while latitude keeps its sign, negative being south of the
// ecliptic.
struct Ecliptic {
    double longitude;  // degrees
    double latitude;   // degrees
};

// The moon's geocentric ecliptic position at Julian Ephemeris Day jde.
inline Ecliptic moonPosition(double jde) {
    const double T = centuriesSinceJ2000(jde);
    const double T2 = T * T, T3 = T2 * T, T4 = T3 * T;
    // The mean angles are left unwrapped, since only their sines matter until the end: at T = 1,
    // Lp is already about 481486 degrees. They stay in degrees because the sum below combines them
    // before converting.
    const double Lp =
        218.3164477 + 481267.88123421 * T - 0.0015786 * T2 + T3 / 538841.0 - T4 / 65194000.0;
    const double D =
        297.8501921 + 445267.1114034 * T - 0.0018819 * T2 + T3 / 545868.0 - T4 / 113065000.0;
    const double M = 357.5291092 + 35999.0502909 * T - 0.0001536 * T2 + T3 / 24490000.0;
    const double Mp =
        134.9633964 + 477198.8675055 * T + 0.0087414 * T2 + T3 / 69699.0 - T4 / 14712000.0;
    const double F =
        93.2720950 + 483202.0175233 * T - 0.0036539 * T2 - T3 / 3526000.0 + T4 / 863310000.0;
    const double A1 = 119.75 + 131.849 * T;
    const double A2 = 53.09 + 479264.290 * T;
    const double A3 = 313.45 + 481266.484 * T;
    const double E = 1.0 - 0.002516 * T - 0.0000074 * T2;  // the earth's orbit shrinks

    auto sum = [&](const auto& terms) {
        double total = 0;
        for (const LunarTerm& term : terms) {
            const double argument =
                (term.d * D + term.m * M + term.mPrime * Mp + term.f * F) * degree;
            // A term with m of 1 or -1 is scaled by E, one with 2 or -2 by E squared, and one with
            // 0 by 1. Without abs a negative m would divide by E instead.
            const double eccentricityFactor = std::pow(E, std::abs(term.m));
            total += term.coefficient * eccentricityFactor * std::sin(argument);
        }
        return total;
    };
    double sumL = sum(longitudeTerms);
    double sumB = sum(latitudeTerms);
    // These additions lie outside the tables and take no factor of E. They must come before the
    // division below, as they are in 1e-6 degree too.
    sumL += 3958 * std::sin(A1 * degree) + 1962 * std::sin((Lp - F) * degree) +
            318 * std::sin(A2 * degree);
    sumB += -2235 * std::sin(Lp * degree) + 382 * std::sin(A3 * degree) +
            175 * std::sin((A1 - F) * degree) + 175 * std::sin((A1 + F) * degree) +
            127 * std::sin((Lp - Mp) * degree) - 115 * std::sin((Lp + Mp) * degree);
    // Only the longitude is wrapped; wrapping the latitude would turn -3 into 357.
    return {wrap360(Lp + sumL / 1e6), sumB / 1e6};
}

// The mean obliquity of the ecliptic of date, degrees.
inline double meanObliquity(double jde) {
    const double T = centuriesSinceJ2000(jde);
    return 23.4392911 - 0.0130042 * T - 1.64e-7 * T * T + 5.04e-7 * T * T * T;
}

// The moon's geocentric declination, degrees. The difference of 50 to 90
// seconds between universal and ephemeris time moves it by less than 0.01
// degree and is left out.
inline double moonDeclination(double julianDate) {
    const Ecliptic moon = moonPosition(julianDate);
    const double eps = meanObliquity(julianDate) * degree;
    const double lambda = moon.longitude * degree, beta = moon.latitude * degree;
    // Rotates from ecliptic to equator. With latitude 0, longitude 0 gives declination 0 and
    // longitude 90 gives the full obliquity, about 23.44. The arcsine's range of -90 to 90 is
    // exactly that of a declination, so no quadrant has to be chosen.
    return std::asin(std::sin(beta) * std::cos(eps) +
                     std::cos(beta) * std::sin(eps) * std::sin(lambda)) /
           degree;
}

}  // namespace quorvale::reference
