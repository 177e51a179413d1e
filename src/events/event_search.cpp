// The search for the events, body by body, culmination by culmination.
//
// The transits come first: the hour angle grows steadily, so each upper or
// lower culmination is found from where the last ones fell, extrapolated,
// by Newton steps on the interpolating polynomial and its derivative: one
// evaluation, mostly. Between two culminations the altitude rises or falls
// steadily, so a rise or a set lies there exactly when the altitude above
// the event altitude changes sign between them; Newton steps inside that
// bracket, from where the day before's error puts it, find it in two
// evaluations. Where a culmination comes near the event altitude (a grazing
// event) the altitude's true extremum takes its place, so that a brief
// appearance above the horizon is neither missed nor doubled.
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
// A Newton step towards a culmination under this is taken as its answer.
constexpr double culminationStepTakenSeconds = 60;
// A bound on K = |f''| / 2|f'| for the altitude near a rise or set, per
// second, for the first Newton step (the next ones measure their own):
// some 4e-5 on the equator, more where the body rises at a slant. (The
// curvature the earth's turning alone gives falls short for the moon: its
// own motion and its parallax's change add more than that, up to
// milliseconds of error, where its rise is steep.)
constexpr double firstStepCurvature = 1e-3;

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

    // The body's place and its rates at one instant: one evaluation.
    SeenMoving look(UtSeconds at) {
        ++evaluations_;
        const Motion m = body_ == Body::moon ? table_.moonMotion(at) : table_.sunMotion(at);
        return seenMoving(body_, observer_, m, at);
    }
    SeenMoving lookAltitude(UtSeconds at) {
        ++evaluations_;
        const Motion m = body_ == Body::moon ? table_.moonMotion(at) : table_.sunMotion(at);
        return seenMovingAltitude(body_, observer_, m, at);
    }
    double above(UtSeconds at) { return lookAltitude(at).aboveEventAltitude; }
    long evaluations() const { return evaluations_; }

    // The instant near guess where the hour angle is 0 (upper) or pi
    // (lower): Newton steps of the angle still to go over its rate. From a
    // guess within minutes the step after one evaluation leaves an error
    // of (H'' / 2H') step squared, H'' the change of the body's own motion,
    // under 1e-8 a second: a step under a minute is taken as the answer.
    // A rate far from the mean (never seen) falls back on the mean rate,
    // whose steps only shrink.
    UtSeconds culminationNear(UtSeconds guess, bool upper) {
        const double target = upper ? 0.0 : M_PI;
        UtSeconds t = guess;
        for (int i = 0; i < 40; ++i) {
            const SeenMoving k = look(t);
            lastLook_ = k;
            lastLookAt_ = t;
            const double d = wrapAngle(k.hourAngleRad - target);
            const bool newton = k.hourAngleRate > 0.5 * rate_ && k.hourAngleRate < 2 * rate_;
            double step = -d / (newton ? k.hourAngleRate : rate_);
            // Never more than a quarter turn at once: a step that far means
            // the guess was thrown, and the mean rate is safer.
            if (std::fabs(step) * rate_ > M_PI / 2) step = -d / rate_;
            if (std::fabs(step) < toleranceSeconds ||
                (newton && std::fabs(step) < culminationStepTakenSeconds))
                return t + step;
            t += step;
        }
        return t;
    }

    // above() at an instant within a Newton step of the last evaluation,
    // from its value and rate: the altitude's curvature over under a minute
    // moves it by under 1e-5 (two arc seconds), and what it serves (the
    // bracket of a rise or set, the test for a grazing event) takes no
    // finer value.
    double aboveNearLastLook(UtSeconds at) const {
        return lastLook_.aboveEventAltitude + lastLook_.aboveRate * (at - lastLookAt_);
    }

    // The instant of the highest (upper) or lowest altitude within reach of
    // the culmination: where the altitude's rate is zero, by secant steps
    // on the rate from the last evaluation near the culmination, in three
    // or four evaluations; or, should they wander off or find the altitude
    // bending the wrong way, by golden section.
    UtSeconds extremumNear(UtSeconds at, bool upper) {
        const double sign = upper ? 1.0 : -1.0;
        UtSeconds x0 = lastLookAt_, x1 = x0 + (lastLook_.aboveRate * sign > 0 ? 300.0 : -300.0);
        double r0 = lastLook_.aboveRate;
        for (int i = 0; i < 12; ++i) {
            const double r1 = lookAltitude(x1).aboveRate;
            const double bend = (r1 - r0) / (x1 - x0);
            if (!(bend * sign < 0)) break;
            const UtSeconds x2 = x1 - r1 / bend;
            if (!(std::fabs(x2 - at) < extremumReachSeconds)) break;
            if (std::fabs(x2 - x1) < 0.25) return x2;
            x0 = x1;
            r0 = r1;
            x1 = x2;
        }
        return extremumBySection(at, sign);
    }

    UtSeconds extremumBySection(UtSeconds at, double sign) {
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

    // The root of above() in [a, b], where fa and fb differ in sign: Newton
    // steps from the guess, kept inside the bracket, which shrinks with
    // every value; a step that would leave it falls back to false position
    // with the Illinois halving. Newton's error after a step is K step
    // squared, K measured from how the last two steps shrank (and bounded
    // for the first): a step whose error that puts under a tenth of the
    // tolerance is the answer. From a guess within a minute two values do.
    UtSeconds crossing(UtSeconds a, double fa, UtSeconds b, double fb, UtSeconds guess) {
        const auto falsePosition = [&] { return (a * fb - b * fa) / (fb - fa); };
        UtSeconds x = guess > a && guess < b ? guess : falsePosition();
        int side = 0;
        double previousStep = NAN;
        for (int i = 0; i < 60; ++i) {
            const SeenMoving k = lookAltitude(x);
            const double f = k.aboveEventAltitude;
            if (f == 0) return x;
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
            UtSeconds next = k.aboveRate != 0 ? x - f / k.aboveRate : NAN;
            if (next > a && next < b) {
                const double step = std::fabs(next - x);
                const double curvature = std::isnan(previousStep)
                                             ? firstStepCurvature
                                             : step / (previousStep * previousStep);
                if (step < toleranceSeconds || (!(step > 0.5 * previousStep) &&
                                                curvature * step * step < toleranceSeconds / 10))
                    return next;
                previousStep = step;
            } else {
                next = falsePosition();
                previousStep = NAN;
            }
            if (b - a < toleranceSeconds) return falsePosition();
            x = next;
        }
        return x;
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
    long evaluations_ = 0;
    SeenMoving lastLook_;
    UtSeconds lastLookAt_ = 0;
    // The last culminations found, latest first, for the next one's guess.
    UtSeconds culminations_[8] = {};
    int culminationsFound_ = 0;
    // How far each kind's last crossing lay from its first guess: the guess
    // of the next one moves by as much, since that error changes slowly from
    // day to day.
    double riseCorrection_ = 0, setCorrection_ = 0;
    // The sun at the last noon, for the altitude of the lower culmination
    // after it.
    bool noonKnown_ = false;
    double noonAbove_ = 0, noonCosDeclination_ = 0;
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
            // Where the day before's crossing of the same kind lay from its
            // own first guess, this one lies nearly as far.
            UtSeconds guess = (t0 * f1 - t1 * f0) / (f1 - f0);
            double& correction = f0 < 0 ? riseCorrection_ : setCorrection_;
            if (parts == 1) {
                const double c = -(f0 + f1) / (f0 - f1);
                guess = t0 + (t1 - t0) * std::acos(std::fmax(-1.0, std::fmin(1.0, c))) / M_PI;
            }
            const UtSeconds at = crossing(t0, f0, t1, f1, guess + (parts == 1 ? correction : 0));
            if (parts == 1) correction = at - guess;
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
    const double h = wrapAngle(look(start_).hourAngleRad);
    // The next culmination: upper if the body is still east of the meridian.
    upper_ = h < 0;
    previous_ = start_;
    guess_ = start_ + (upper_ ? -h : M_PI - h) / rate_;
    havePoint_ = false;
    done_ = false;
    frontier_ = start_;
    culminationsFound_ = 0;
    noonKnown_ = false;
}

void BodySearch::step(std::vector<Event>& out) {
    const double halfTurnSeconds = M_PI / rate_;
    // The sun's lower culmination is no event, only the end of a stretch of
    // setting or rising: its guess, within seconds of it (the sun's hour
    // angle keeps its rate to a few seconds a day), serves as it is.
    const bool guessServes = body_ == Body::sun && !upper_;
    UtSeconds at = guess_;
    // Nor does its altitude there need an evaluation, where it stands well
    // away from the event altitude: from noon's, the sine falls by twice
    // cos(latitude) cos(declination), and the declination's change in half
    // a day (under 0.2 degrees) moves that by under 0.004, a tenth of the
    // margin that sends a culmination to its extremum.
    bool estimated = false;
    double estimate = 0;
    if (guessServes && noonKnown_) {
        estimate = noonAbove_ - 2 * observer_.cosLatitude * noonCosDeclination_;
        estimated = std::fabs(estimate) >= grazingMargin;
    }
    noonKnown_ = false;
    if (guessServes && !estimated) {
        lastLook_ = look(at);
        lastLookAt_ = at;
    } else if (!guessServes) {
        at = culminationNear(guess_, upper_);
    }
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
    if (!estimated && !(std::fabs(at - lastLookAt_) <= culminationStepTakenSeconds)) {
        lastLook_ = look(at);
        lastLookAt_ = at;
    }
    UtSeconds turn = at;
    double turnAbove = estimated ? estimate : aboveNearLastLook(at);
    if (std::fabs(turnAbove) < grazingMargin) {
        turn = extremumNear(at, upper_);
        turnAbove = above(turn);
    } else if (body_ == Body::sun && upper_) {
        noonKnown_ = true;
        noonAbove_ = turnAbove;
        noonCosDeclination_ = std::sqrt(1 - lastLook_.sinDeclination * lastLook_.sinDeclination);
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
    // fell a turn earlier, less the half turn just made. The moon's half
    // turns from upper to lower and from lower to upper each change
    // smoothly, so where there are enough, the last four of the kind to
    // come, extrapolated by their third differences, give the next within a
    // minute. Not the sun's: its lower culminations are guesses, never
    // refined, and an extrapolation of guesses drifts.
    for (int i = 7; i > 0; --i) culminations_[i] = culminations_[i - 1];
    culminations_[0] = at;
    ++culminationsFound_;
    const UtSeconds* c = culminations_;
    guess_ = at + (at - previous_ > 0.5 * halfTurnSeconds && previous_ != start_ ? at - previous_
                                                                                 : halfTurnSeconds);
    if (body_ == Body::moon && culminationsFound_ >= 7) {
        const UtSeconds extrapolated = c[0] + 3 * (c[1] - c[2]) - 3 * (c[3] - c[4]) + (c[5] - c[6]);
        if (extrapolated > at + 0.5 * halfTurnSeconds && extrapolated < at + 1.5 * halfTurnSeconds)
            guess_ = extrapolated;
    }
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
    // Some 6.9 events a day (the moon's four a lunar day, the sun's three).
    result.events.reserve(static_cast<std::size_t>((to - from) / 86400.0 * 7) + 8);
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
    result.evaluations = moon.evaluations() + sun.evaluations();
    // The events come nearly in order (a rise or set after the culmination
    // that follows it, the two bodies a culmination apart): each moves back
    // a few places at most, which an insertion does in one pass, keeping
    // the order of equal instants.
    std::vector<Event>& events = result.events;
    for (std::size_t i = 1; i < events.size(); ++i) {
        const Event e = events[i];
        std::size_t j = i;
        for (; j > 0 && e.at < events[j - 1].at; --j) events[j] = events[j - 1];
        events[j] = e;
    }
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
