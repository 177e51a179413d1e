// The search for the events, body by body, culmination by culmination.
//
// The transits come first: the hour angle grows steadily, so each upper or
// lower culmination is found from where the last one of its kind fell a turn
// before, in three or four secant steps. Between two culminations the
// altitude rises or falls steadily, so a rise or a set lies there exactly
// when the altitude above the event altitude changes sign between them, and
// false position finds it. Where a culmination comes near the event altitude
// (a grazing event) the altitude's true extremum takes its place, so that a
// brief appearance above the horizon is neither missed nor doubled.
#include <algorithm>
#include <cmath>
#include <vector>

#include "events/engine_checks.h"
#include "events/ephemeris_table.h"
#include "events/events.h"
#include "events/geocentric_positions.h"
#include "events/phases.h"
#include "events/sky.h"
#include "events/time_scales.h"

namespace quorvale::events {

namespace {

// The hour angle's mean rate: the sun's one turn a solar day, the moon's a
// turn less a synodic month.
constexpr double sunRateRadPerSecond = twoPi / 86400.0;
constexpr double moonRateRadPerSecond = twoPi * (1 - 1 / synodicMonthDays) / 86400.0;
// Searches stop when the step falls under this.
constexpr double toleranceSeconds = 1e-3;
// A culmination whose altitude lies this close to the event altitude (in the
// sine, about 2 degrees) is moved to the altitude's true extremum, which the
// moon's motion in declination shifts from the meridian by up to some
// minutes and, at 78 degrees of latitude, by up to 0.03 degrees of altitude.
constexpr double grazingMargin = 0.035;
constexpr double extremumReachSeconds = 2 * 3600.0;

class BodySearch {
  public:
    BodySearch(Body body, const Observer& observer, EphemerisTable& table)
        : body_(body),
          observer_(observer),
          table_(table),
          rate_(body == Body::moon ? moonRateRadPerSecond : sunRateRadPerSecond) {}

    Vec3 position(UtSeconds at) { return body_ == Body::moon ? table_.moon(at) : table_.sun(at); }
    double hourAngle(UtSeconds at) { return hourAngleRad(observer_, position(at), at); }
    double above(UtSeconds at) { return aboveEventAltitude(body_, observer_, position(at), at); }

    // The instant near guess where the hour angle is 0 (upper) or pi
    // (lower): steps of the angle still to go over the rate, by the mean
    // rate first and then by the secant, which the topocentric hour angle's
    // smooth rate makes converge in three or four steps.
    UtSeconds culminationNear(UtSeconds guess, bool upper) {
        const double target = upper ? 0.0 : M_PI;
        UtSeconds t = guess;
        double d = wrapAngle(hourAngle(t) - target);
        double rate = rate_;
        for (int i = 0; i < 40; ++i) {
            double step = -d / rate;
            // Never more than a quarter turn at once: a step that far means
            // the secant was thrown, and the mean rate is safer.
            if (std::fabs(step) * rate_ > M_PI / 2) step = -d / rate_;
            const UtSeconds next = t + step;
            if (std::fabs(step) < toleranceSeconds) return next;
            const double dNext = wrapAngle(hourAngle(next) - target);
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

    // The root of above() in [a, b], where fa and fb differ in sign: secant
    // steps from the first guess, kept inside the bracket, which shrinks
    // with every value; a step that would leave it falls back to false
    // position with the Illinois halving. From a guess within minutes three
    // or four values do.
    UtSeconds crossing(UtSeconds a, double fa, UtSeconds b, double fb, UtSeconds guess) {
        UtSeconds x0 = guess;
        double f0 = above(x0);
        int side = 0;
        auto narrow = [&](UtSeconds x, double f) {
            if ((f < 0) == (fa < 0)) {
                a = x;
                fa = f;
                if (side == -1) fb /= 2;
                side = -1;
            } else {
                b = x;
                fb = f;
                if (side == 1) fa /= 2;
                side = 1;
            }
        };
        narrow(x0, f0);
        UtSeconds x1 = (a * fb - b * fa) / (fb - fa);
        for (int i = 0; i < 60; ++i) {
            if (std::fabs(x1 - x0) < toleranceSeconds || f0 == 0) return x1;
            const double f1 = above(x1);
            narrow(x1, f1);
            UtSeconds x2 = f1 != f0 ? x1 - f1 * (x1 - x0) / (f1 - f0) : a;
            if (!(x2 > a && x2 < b)) x2 = (a * fb - b * fa) / (fb - fa);
            x0 = x1;
            f0 = f1;
            x1 = x2;
            if (b - a < toleranceSeconds) return (a * fb - b * fa) / (fb - fa);
        }
        return x1;
    }

    // The search goes culmination by culmination, so that the moon's and
    // the sun's searches can share one table and move its window together.
    void begin(UtSeconds from, UtSeconds to);
    void step(std::vector<Event>& out);
    bool done() const { return done_; }
    UtSeconds frontier() const { return frontier_; }  // nothing earlier is asked for again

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
    UtSeconds from_ = 0, to_ = 0, start_ = 0, previous_ = 0, guess_ = 0, frontier_ = 0;
    bool upper_ = false, done_ = false, havePoint_ = false;
    UtSeconds pointAt_ = 0;
    double pointAbove_ = 0;
};

void BodySearch::risesAndSets(UtSeconds a, double fa, UtSeconds b, double fb, UtSeconds from,
                              UtSeconds to, std::vector<Event>& out) {
    // Between two culminations the altitude rises or falls steadily but for
    // the body's own motion in declination, which turns it only within
    // minutes of the culmination (where a grazing extremum has been found
    // already) up to 75 degrees of latitude. Beyond, where the daily
    // circle is small against that motion, three samples inside catch a
    // turn.
    const EventKind rise = body_ == Body::moon ? EventKind::moonrise : EventKind::sunrise;
    const EventKind set = body_ == Body::moon ? EventKind::moonset : EventKind::sunset;
    const int parts = observer_.cosLatitude < std::cos(75 * M_PI / 180) ? 4 : 1;
    UtSeconds t0 = a;
    double f0 = fa;
    for (int k = 1; k <= parts; ++k) {
        const UtSeconds t1 = k == parts ? b : a + (b - a) * k / parts;
        const double f1 = k == parts ? fb : above(t1);
        // Up counts from exactly on the event altitude.
        if ((f0 < 0) != (f1 < 0)) {
            // From one culmination to the next the altitude's sine goes
            // nearly as a half cosine of the hour angle, which grows
            // steadily: where that curve through the two ends crosses zero
            // is the first guess. Between samples the straight line is.
            UtSeconds guess = (t0 * f1 - t1 * f0) / (f1 - f0);
            if (parts == 1) {
                const double c = -(f0 + f1) / (f0 - f1);
                guess = t0 + (t1 - t0) * std::acos(std::fmax(-1.0, std::fmin(1.0, c))) / M_PI;
            }
            const UtSeconds at = crossing(t0, f0, t1, f1, guess);
            if (at >= from && at < to) out.push_back({f0 < 0 ? rise : set, at});
        }
        t0 = t1;
        f0 = f1;
    }
}

void BodySearch::begin(UtSeconds from, UtSeconds to) {
    from_ = from;
    to_ = to;
    // Start over half a day early, so that a culmination lies before from
    // and brackets the first rise or set.
    start_ = from - 0.6 * 86400.0;
    const double h = wrapAngle(hourAngle(start_));
    // The next culmination: upper if the body is still east of the meridian.
    upper_ = h < 0;
    previous_ = start_;
    guess_ = start_ + (upper_ ? -h : M_PI - h) / rate_;
    havePoint_ = false;
    done_ = false;
    frontier_ = start_;
}

void BodySearch::step(std::vector<Event>& out) {
    const double halfTurnSeconds = M_PI / rate_;
    // The sun's lower culmination is no event, only the end of a stretch of
    // setting or rising: its guess, within seconds of it (the sun's hour
    // angle keeps its rate to a few seconds a day), serves as it is.
    UtSeconds at = body_ == Body::sun && !upper_ ? guess_ : culminationNear(guess_, upper_);
    // A step that fell back onto the culmination already found: look half a
    // turn on.
    if (havePoint_ && at <= previous_ + 0.25 * halfTurnSeconds)
        at = culminationNear(previous_ + halfTurnSeconds, upper_);
    // Never seen, but the search must go on: a culmination that still did
    // not move on is taken where the mean rate puts it.
    if (havePoint_ && at <= previous_ + 0.25 * halfTurnSeconds) at = previous_ + halfTurnSeconds;
    if (at >= from_ && at < to_ && (upper_ || body_ == Body::moon))
        out.push_back({transitKind(upper_), at});
    // The altitude's extremum, the end of a stretch of steady rising or
    // falling, lies at the culmination but where the event is grazing.
    UtSeconds turn = at;
    double turnAbove = above(at);
    if (std::fabs(turnAbove) < grazingMargin) {
        turn = extremumNear(at, upper_);
        turnAbove = above(turn);
    }
    if (havePoint_) risesAndSets(pointAt_, pointAbove_, turn, turnAbove, from_, to_, out);
    havePoint_ = true;
    pointAt_ = turn;
    pointAbove_ = turnAbove;
    frontier_ = std::min(at, turn);
    if (at >= to_) {
        done_ = true;
        return;
    }
    // Each culmination is looked for where the last one of the same kind
    // fell a turn earlier, less the half turn just made.
    guess_ = at + (at - previous_ > 0.5 * halfTurnSeconds && previous_ != start_ ? at - previous_
                                                                                 : halfTurnSeconds);
    previous_ = at;
    upper_ = !upper_;
}

}  // namespace

EventSearch findEvents(const Place& place, UtSeconds from, UtSeconds to) {
    return findEvents(place, from, to, nullptr);
}

EventSearch findEvents(const Place& place, UtSeconds from, UtSeconds to, const Sky* sky) {
    EventSearch result;
    result.error = checkPlace(place);
    if (result.error == EngineError::none) result.error = checkSpan(from, to);
    if (result.error != EngineError::none || !(from < to)) return result;
    const Observer observer = makeObserver(place);
    EphemerisTable table(sky ? &sky->positions : nullptr);
    BodySearch moon(Body::moon, observer, table), sun(Body::sun, observer, table);
    moon.begin(from, to);
    sun.begin(from, to);
    // The body that lags behind goes next; the nodes behind both are let go.
    while (!moon.done() || !sun.done()) {
        BodySearch& next =
            !moon.done() && (sun.done() || moon.frontier() <= sun.frontier()) ? moon : sun;
        next.step(result.events);
        table.forgetBefore(std::min(moon.frontier(), sun.frontier()) - 86400.0);
    }
    std::stable_sort(result.events.begin(), result.events.end(),
                     [](const Event& a, const Event& b) { return a.at < b.at; });
    return result;
}

namespace {

// One instant straight from the series, not from the table.
Seen seenDirectly(const Observer& observer, Body body, UtSeconds at) {
    const BodyState s = body == Body::moon ? moonGcrs(at) : sunGcrs(at);
    return seenFrom(observer, rotate(celestialToIntermediate(at), s.position), at);
}

double aboveDeg(const Place& place, Body body, UtSeconds at) {
    if (checkPlace(place) != EngineError::none || !insideSupportedSpan(at)) return NAN;
    const Observer observer = makeObserver(place);
    const Seen seen = seenDirectly(observer, body, at);
    return (std::asin(seen.sinAltitude) - eventAltitudeRad(body, observer, seen.distanceAu)) * 180 /
           M_PI;
}

}  // namespace

double sunAboveEventAltitudeDeg(const Place& place, UtSeconds at) {
    return aboveDeg(place, Body::sun, at);
}

double moonAboveEventAltitudeDeg(const Place& place, UtSeconds at) {
    return aboveDeg(place, Body::moon, at);
}

}  // namespace quorvale::events
