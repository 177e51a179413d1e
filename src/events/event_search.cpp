#include "events/event_search.h"

#include <algorithm>
#include <cmath>

#include "events/engine_checks.h"
#include "events/time_scales.h"

namespace quorvale::events {

namespace {

constexpr double twoPi = 2 * M_PI;
// The hour angle's mean rate: the sun's one turn a solar day, the moon's a
// turn less a synodic month.
constexpr double sunRateRadPerSecond = twoPi / 86400.0;
constexpr double moonRateRadPerSecond = twoPi * (1 - 1 / 29.530589) / 86400.0;
// Searches stop when the step falls under this.
constexpr double toleranceSeconds = 1e-3;
// A culmination whose altitude lies this close to the event altitude (in the
// sine, about 2 degrees) is moved to the altitude's true extremum, which the
// moon's motion in declination shifts from the meridian by up to some
// minutes and, at 78 degrees of latitude, by up to 0.03 degrees of altitude.
constexpr double grazingMargin = 0.035;
constexpr double extremumReachSeconds = 2 * 3600.0;

double wrapAngle(double a) {  // to (-pi, pi]
    a = std::fmod(a, twoPi);
    if (a > M_PI) a -= twoPi;
    if (a <= -M_PI) a += twoPi;
    return a;
}

struct Culmination {
    UtSeconds at = 0;
    bool upper = false;
};

class BodySearch {
public:
    BodySearch(Body body, const Observer& observer, EphemerisTable& table)
        : body_(body),
          observer_(observer),
          table_(table),
          rate_(body == Body::moon ? moonRateRadPerSecond : sunRateRadPerSecond) {}

    Seen seen(UtSeconds at) {
        return seenFrom(observer_, body_ == Body::moon ? table_.moon(at) : table_.sun(at), at);
    }
    double above(UtSeconds at) { return aboveEventAltitude(body_, seen(at)); }

    // The instant near guess where the hour angle is 0 (upper) or pi
    // (lower): steps of the angle still to go over the rate, by the mean
    // rate first and then by the secant, which the topocentric hour angle's
    // smooth rate makes converge in three or four steps.
    UtSeconds culminationNear(UtSeconds guess, bool upper) {
        const double target = upper ? 0.0 : M_PI;
        UtSeconds t = guess;
        double d = wrapAngle(seen(t).hourAngleRad - target);
        double rate = rate_;
        for (int i = 0; i < 40; ++i) {
            double step = -d / rate;
            // Never more than a quarter turn at once: a step that far means
            // the secant was thrown, and the mean rate is safer.
            if (std::fabs(step) * rate_ > M_PI / 2) step = -d / rate_;
            const UtSeconds next = t + step;
            const double dNext = wrapAngle(seen(next).hourAngleRad - target);
            if (std::fabs(step) < toleranceSeconds) return next;
            const double secant = (dNext - d) / (next - t);
            rate = secant > 0.5 * rate_ && secant < 2 * rate_ ? secant : rate_;
            t = next;
            d = dNext;
        }
        return t;
    }

    // The instant of the highest (upper) or lowest altitude within reach of
    // the culmination, by golden section.
    UtSeconds extremumNear(UtSeconds at, bool upper) {
        const double sign = upper ? 1.0 : -1.0;
        const double invPhi = (std::sqrt(5.0) - 1) / 2;
        double a = at - extremumReachSeconds, b = at + extremumReachSeconds;
        double c = b - invPhi * (b - a), d = a + invPhi * (b - a);
        double fc = sign * above(c), fd = sign * above(d);
        while (b - a > 0.5) {
            if (fc > fd) {
                b = d;
                d = c;
                fd = fc;
                c = b - invPhi * (b - a);
                fc = sign * above(c);
            } else {
                a = c;
                c = d;
                fc = fd;
                d = a + invPhi * (b - a);
                fd = sign * above(d);
            }
        }
        return (a + b) / 2;
    }

    // The root of above() in [a, b], where fa and fb differ in sign, by the
    // Illinois form of false position.
    UtSeconds crossing(UtSeconds a, double fa, UtSeconds b, double fb) {
        int side = 0;
        for (int i = 0; i < 60; ++i) {
            const UtSeconds c = (a * fb - b * fa) / (fb - fa);
            const double fc = above(c);
            if (b - a < toleranceSeconds || fc == 0) return c;
            if ((fc < 0) == (fa < 0)) {
                a = c;
                fa = fc;
                if (side == -1) fb /= 2;
                side = -1;
            } else {
                b = c;
                fb = fc;
                if (side == 1) fa /= 2;
                side = 1;
            }
            if (std::fabs(b - a) < toleranceSeconds) break;
        }
        return (a * fb - b * fa) / (fb - fa);
    }

    void run(UtSeconds from, UtSeconds to, std::vector<Event>& out);

private:
    EventKind transitKind(bool upper) const {
        if (body_ == Body::sun) return EventKind::solarNoon;
        return upper ? EventKind::moonOverhead : EventKind::moonUnderfoot;
    }
    void risesAndSets(UtSeconds a, double fa, UtSeconds b, double fb, UtSeconds from, UtSeconds to,
                      std::vector<Event>& out);

    Body body_;
    const Observer& observer_;
    EphemerisTable& table_;
    double rate_;
};

void BodySearch::risesAndSets(UtSeconds a, double fa, UtSeconds b, double fb, UtSeconds from,
                              UtSeconds to, std::vector<Event>& out) {
    // Between two culminations the altitude rises or falls steadily but for
    // the body's own motion, which only near the poles can turn it: three
    // samples inside catch such a turn.
    const EventKind rise = body_ == Body::moon ? EventKind::moonrise : EventKind::sunrise;
    const EventKind set = body_ == Body::moon ? EventKind::moonset : EventKind::sunset;
    constexpr int parts = 4;
    UtSeconds t0 = a;
    double f0 = fa;
    for (int k = 1; k <= parts; ++k) {
        const UtSeconds t1 = k == parts ? b : a + (b - a) * k / parts;
        const double f1 = k == parts ? fb : above(t1);
        // Up counts from exactly on the event altitude.
        if ((f0 < 0) != (f1 < 0)) {
            const UtSeconds at = crossing(t0, f0, t1, f1);
            if (at >= from && at < to) out.push_back({f0 < 0 ? rise : set, at});
        }
        t0 = t1;
        f0 = f1;
    }
}

void BodySearch::run(UtSeconds from, UtSeconds to, std::vector<Event>& out) {
    // Start over half a day early, so that a culmination lies before from
    // and brackets the first rise or set.
    const UtSeconds start = from - 0.6 * 86400.0;
    const double h = wrapAngle(seen(start).hourAngleRad);
    // The next culmination: upper if the body is still east of the meridian.
    bool upper = h < 0;
    UtSeconds previous = start;
    UtSeconds guess = start + (upper ? -h : M_PI - h) / rate_;
    const double halfTurnSeconds = M_PI / rate_;
    bool havePoint = false;
    UtSeconds pointAt = 0;
    double pointAbove = 0;
    for (;;) {
        UtSeconds at = culminationNear(guess, upper);
        // A step that fell back onto the culmination already found: look
        // half a turn on.
        if (at <= previous + 0.25 * halfTurnSeconds)
            at = culminationNear(previous + halfTurnSeconds, upper);
        if (at >= from && at < to && (upper || body_ == Body::moon))
            out.push_back({transitKind(upper), at});
        // The altitude's extremum, the end of a stretch of steady rising or
        // falling, lies at the culmination but where the event is grazing.
        UtSeconds turn = at;
        double turnAbove = above(at);
        if (std::fabs(turnAbove) < grazingMargin) {
            turn = extremumNear(at, upper);
            turnAbove = above(turn);
        }
        if (havePoint) risesAndSets(pointAt, pointAbove, turn, turnAbove, from, to, out);
        havePoint = true;
        pointAt = turn;
        pointAbove = turnAbove;
        if (at >= to) break;
        table_.forgetBefore(std::min(at, turn) - 0.5 * 86400.0);
        // Each culmination is looked for where the last one of the same
        // kind fell a turn earlier, less the half turn just made.
        guess = at + (at - previous > 0.5 * halfTurnSeconds && previous != start
                          ? at - previous
                          : halfTurnSeconds);
        previous = at;
        upper = !upper;
    }
}

}  // namespace

void searchBody(Body body, const Observer& observer, EphemerisTable& table, UtSeconds from,
                UtSeconds to, std::vector<Event>& out) {
    BodySearch(body, observer, table).run(from, to, out);
}

EventSearch findEvents(const Place& place, UtSeconds from, UtSeconds to) {
    EventSearch result;
    result.error = checkPlace(place);
    if (result.error == EngineError::none) result.error = checkSpan(from, to);
    if (result.error != EngineError::none || !(from < to)) return result;
    const Observer observer = makeObserver(place);
    // One table for each body's pass, so that each moves its window forward
    // on its own and neither keeps the other's nodes alive.
    EphemerisTable moonTable, sunTable;
    searchBody(Body::moon, observer, moonTable, from, to, result.events);
    searchBody(Body::sun, observer, sunTable, from, to, result.events);
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const Event& a, const Event& b) { return a.at < b.at; });
    return result;
}

double sunAboveEventAltitudeDeg(const Place& place, UtSeconds at) {
    if (checkPlace(place) != EngineError::none || !insideSupportedSpan(at)) return NAN;
    EphemerisTable table;
    const Seen seen = seenFrom(makeObserver(place), table.sun(at), at);
    return (std::asin(seen.sinAltitude) - eventAltitudeRad(Body::sun, seen.distanceAu)) * 180 /
           M_PI;
}

double moonAboveEventAltitudeDeg(const Place& place, UtSeconds at) {
    if (checkPlace(place) != EngineError::none || !insideSupportedSpan(at)) return NAN;
    EphemerisTable table;
    const Seen seen = seenFrom(makeObserver(place), table.moon(at), at);
    return (std::asin(seen.sinAltitude) - eventAltitudeRad(Body::moon, seen.distanceAu)) * 180 /
           M_PI;
}

}  // namespace quorvale::events
