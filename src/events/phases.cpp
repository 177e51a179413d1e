#include "events/phases.h"

#include <cmath>

#include "events/engine_checks.h"
#include "events/time_scales.h"

namespace quorvale::events {

namespace {

constexpr double twoPi = 2 * M_PI;
constexpr double quarterTurn = M_PI / 2;
// The longitude difference's mean rate.
constexpr double meanRateRadPerSecond = twoPi / (synodicMonthDays * 86400.0);
constexpr double toleranceSeconds = 0.01;

double wrapAngle(double a) {  // to (-pi, pi]
    a = std::fmod(a, twoPi);
    if (a > M_PI) a -= twoPi;
    if (a <= -M_PI) a += twoPi;
    return a;
}

// The moon's geocentric ecliptic longitude less the sun's, 0 .. 2 pi.
double elongationInLongitude(UtSeconds at) {
    const EclipticLongitudes e = eclipticLongitudes(at);
    double d = std::fmod(e.moonRad - e.sunRad, twoPi);
    if (d < 0) d += twoPi;
    return d;
}

// The instant near guess when the longitude difference is target: the mean
// rate first, then the secant. The rate changes by a fifth over a month, so
// four or five steps reach a hundredth of a second.
UtSeconds phaseNear(UtSeconds guess, double target) {
    UtSeconds t = guess;
    double d = wrapAngle(elongationInLongitude(t) - target);
    double rate = meanRateRadPerSecond;
    for (int i = 0; i < 30; ++i) {
        const double step = -d / rate;
        const UtSeconds next = t + step;
        if (std::fabs(step) < toleranceSeconds) return next;
        const double dNext = wrapAngle(elongationInLongitude(next) - target);
        const double secant = (dNext - d) / (next - t);
        rate = secant > 0.5 * meanRateRadPerSecond && secant < 2 * meanRateRadPerSecond
                   ? secant
                   : meanRateRadPerSecond;
        t = next;
        d = dNext;
    }
    return t;
}

const char* phaseName(double elongationDeg, bool waxing) {
    if (elongationDeg < 22.5) return "New Moon";
    if (elongationDeg >= 157.5) return "Full Moon";
    if (elongationDeg < 67.5) return waxing ? "Waxing Crescent" : "Waning Crescent";
    if (elongationDeg < 112.5) return waxing ? "First Quarter" : "Last Quarter";
    return waxing ? "Waxing Gibbous" : "Waning Gibbous";
}

double length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

}  // namespace

MoonPhase phaseFromDirections(const Vec3& m, const Vec3& s, double ageDays) {
    const Vec3 toSun{s.x - m.x, s.y - m.y, s.z - m.z};
    double c = -(toSun.x * m.x + toSun.y * m.y + toSun.z * m.z) / (length(toSun) * length(m));
    c = std::fmax(-1.0, std::fmin(1.0, c));
    MoonPhase phase;
    phase.phaseAngleDeg = std::acos(c) * 180 / M_PI;
    phase.illuminatedFraction = (1 + c) / 2;
    phase.ageDays = ageDays;
    // East of the sun: the sun-to-moon turn runs counter-clockwise about
    // the ecliptic pole (0, -sin e, cos e), e the obliquity of J2000.
    const double sinE = 0.3977771559319137, cosE = 0.9174820620691818;
    const double crossY = s.z * m.x - s.x * m.z;
    const double crossZ = s.x * m.y - s.y * m.x;
    const bool waxing = -sinE * crossY + cosE * crossZ > 0;
    phase.name = phaseName(180 - phase.phaseAngleDeg, waxing);
    return phase;
}

PhaseSearch findPhases(UtSeconds from, UtSeconds to) {
    PhaseSearch result;
    result.error = checkSpan(from, to);
    if (result.error != EngineError::none || !(from < to)) return result;
    const double d0 = elongationInLongitude(from);
    int quarter = static_cast<int>(std::floor(d0 / quarterTurn)) + 1;
    UtSeconds guess = from + (quarter * quarterTurn - d0) / meanRateRadPerSecond;
    for (;;) {
        const int kind = quarter % 4;
        const UtSeconds at = phaseNear(guess, kind * quarterTurn);
        if (at >= to) break;
        if (at >= from) result.phases.push_back({static_cast<PhaseKind>(kind), at});
        ++quarter;
        // The next quarter a mean quarter month on.
        guess = at + synodicMonthDays * 86400.0 / 4;
    }
    return result;
}

double daysSinceNewMoon(UtSeconds at) {
    const UtSeconds newMoon =
        phaseNear(at - elongationInLongitude(at) / meanRateRadPerSecond, 0.0);
    double age = (at - newMoon) / 86400.0;
    // At the very instant of new moon the search may land a hair after it.
    return age < 0 ? 0 : age;
}

MoonPhase moonPhaseAt(UtSeconds at) {
    // Outside the supported span (and for NaN) the phase has no name.
    if (!insideSupportedSpan(at)) return {};
    const EclipticLongitudes e = eclipticLongitudes(at);
    return phaseFromDirections(e.moon.position, e.sun.position, daysSinceNewMoon(at));
}

}  // namespace quorvale::events
