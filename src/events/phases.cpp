#include "events/phases.h"

#include <erfa.h>

#include <cmath>

#include "events/engine_checks.h"
#include "events/ephemeris_table.h"
#include "events/time_scales.h"

namespace quorvale::events {

namespace {

constexpr double quarterTurn = M_PI / 2;
// The longitude difference's mean rate.
constexpr double meanRateRadPerSecond = twoPi / (synodicMonthDays * 86400.0);
constexpr double toleranceSeconds = 0.01;

double turnOf(double a) {  // to [0, 2 pi)
    a -= twoPi * std::floor(a / twoPi);
    return a >= twoPi ? 0 : a;
}

// The moon's geocentric ecliptic longitude less the sun's, 0 .. 2 pi,
// straight from the series: for one instant.
double elongationInLongitude(UtSeconds at) {
    const EclipticLongitudes e = eclipticLongitudes(at);
    return turnOf(e.moonRad - e.sunRad);
}

// The same from the interpolated table, for a span of phases. The table's
// positions are in the intermediate system; one matrix for each phase turns
// them to the ecliptic of date, since in the day or two that the search
// spans the frame moves by a fraction of an arc second and moves both
// bodies alike.
class TableLongitudes {
  public:
    explicit TableLongitudes(const EphemerisSpan* positions) : table_(positions) {}
    double at(UtSeconds t) {
        if (!(std::fabs(t - matrixAt_) < 2 * 86400.0)) aim(t);
        const Vec3 m = rotate(toEcliptic_, table_.moon(t));
        const Vec3 s = rotate(toEcliptic_, table_.sun(t));
        return turnOf(std::atan2(m.y, m.x) - std::atan2(s.y, s.x));
    }
    void forgetBefore(UtSeconds t) { table_.forgetBefore(t); }

  private:
    void aim(UtSeconds t) {
        const SplitJd tt = ttJd(t);
        Matrix3 ecliptic;
        eraEcm06(tt.base, tt.days, ecliptic.m);
        const Matrix3 c2i = celestialToIntermediate(t);
        // Ecliptic from GCRS, times GCRS from the intermediate system (the
        // transposed matrix).
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j) {
                double sum = 0;
                for (int k = 0; k < 3; ++k) sum += ecliptic.m[i][k] * c2i.m[j][k];
                toEcliptic_.m[i][j] = sum;
            }
        matrixAt_ = t;
    }

    EphemerisTable table_;
    Matrix3 toEcliptic_;
    UtSeconds matrixAt_ = NAN;
};

// The instant near guess when the longitude difference is target: the mean
// rate first, then the secant. The rate changes by a fifth over a month, so
// four or five steps reach a hundredth of a second.
template <typename Longitudes>
UtSeconds phaseNear(UtSeconds guess, double target, Longitudes elongationInLongitude) {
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

PhaseSearch findPhases(UtSeconds from, UtSeconds to) { return findPhases(from, to, nullptr); }

PhaseSearch findPhases(UtSeconds from, UtSeconds to, const EphemerisSpan* positions) {
    PhaseSearch result;
    result.error = checkSpan(from, to);
    if (result.error != EngineError::none || !(from < to)) return result;
    TableLongitudes table(positions);
    auto longitudes = [&table](UtSeconds t) { return table.at(t); };
    const double d0 = table.at(from);
    int quarter = static_cast<int>(std::floor(d0 / quarterTurn)) + 1;
    UtSeconds guess = from + (quarter * quarterTurn - d0) / meanRateRadPerSecond;
    UtSeconds last = -INFINITY;
    for (;;) {
        const int kind = quarter % 4;
        UtSeconds at = phaseNear(guess, kind * quarterTurn, longitudes);
        // Never seen, but the search must go on: a phase that fell back
        // before the last one is taken where the mean rate puts it.
        if (!(at > last)) at = guess;
        last = at;
        if (at >= to) break;
        table.forgetBefore(at - 86400.0);
        if (at >= from) result.phases.push_back({static_cast<PhaseKind>(kind), at});
        ++quarter;
        // The next quarter a mean quarter month on.
        guess = at + synodicMonthDays * 86400.0 / 4;
    }
    return result;
}

double daysSinceNewMoon(UtSeconds at) {
    const UtSeconds newMoon = phaseNear(at - elongationInLongitude(at) / meanRateRadPerSecond, 0.0,
                                        elongationInLongitude);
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
