/*
 * Turns geocentric positions of the moon and sun into what one observer sees, and gathers the data
 * that places share. makeObserver reduces a place once to sines, cosines and offsets in
 * astronomical units, and the later functions take that Observer with a position in the
 * intermediate system. They turn the position by the earth rotation angle plus longitude, subtract
 * the observer's own position, and read hour angle and altitude from the result. The moving
 * variants carry the time derivative through the same steps, so value and rate belong to one
 * instant.
 */
#include "events/sky.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "events/phases.h"
#include "events/time_scales.h"

namespace quorvale::events {

namespace {

constexpr double degToRad = M_PI / 180.0;
constexpr double auMetres = ERFA_DAU;
constexpr double refractionRad = 34.0 / 60.0 * degToRad;
constexpr double moonRadiusAu = 1738.1e3 / auMetres;
constexpr double sunRadiusAu = 695700e3 / auMetres;

}  // namespace

std::shared_ptr<const Sky> makeSky(UtSeconds from, UtSeconds to) {
    constexpr double margin = 2 * 86400.0;
    // The extra day covers lunations longer than the 29.53-day mean, so a new moon still precedes
    // from unless the engine's first second cuts the reach short.
    const UtSeconds phasesFrom =
        std::fmax(from - (synodicMonthDays + 1) * 86400.0, firstSupportedSecond);
    const UtSeconds phasesTo = std::fmin(to, endOfSupportedSpan);
    // The phase start is usually the earlier bound. When from is the first supported second,
    // phasesFrom equals from and the two-day margin sets the start instead.
    auto sky =
        std::make_shared<Sky>(Sky{EphemerisSpan(std::fmin(from - margin, phasesFrom), to + margin),
                                  {},
                                  phasesFrom,
                                  phasesTo});
    // The positions must exist before this call, since the search reads them through the pointer.
    // An empty phase span leaves the list empty.
    sky->phases = findPhases(phasesFrom, phasesTo, &sky->positions).phases;
    return sky;
}

double horizonDipRad(double heightM) {
    // A height of 100 m gives 1.76' x 10 = 17.6'. Zero or negative heights give no dip and never
    // reach the square root.
    return heightM > 0 ? 1.76 / 60 * degToRad * std::sqrt(heightM) : 0;
}

Observer makeObserver(const Place& place) {
    Observer o;
    o.longitudeRad = place.longitudeDeg * degToRad;
    const double lat = place.latitudeDeg * degToRad;
    o.sinLatitude = std::sin(lat);
    o.cosLatitude = std::cos(lat);
    double xyz[3] = {0, 0, 0};
    // Longitude 0 puts the place in the x-z plane of its own meridian.
    eraGd2gc(ERFA_WGS84, 0.0, lat, place.elevationM, xyz);
    o.xAu = xyz[0] / auMetres;
    o.zAu = xyz[2] / auMetres;
    o.depressionRad = refractionRad + horizonDipRad(place.heightAboveHorizonM);
    o.sinDepression = std::sin(o.depressionRad);
    o.cosDepression = std::cos(o.depressionRad);
    return o;
}

namespace {

struct Local {
    double x, y, z;  // towards the meridian on the equator, east, north
};

Local local(const Observer& observer, const Vec3& p, UtSeconds at) {
    // The intermediate system turned by the earth rotation angle is the
    // terrestrial one; turned on by the longitude, x lies in the meridian.
    const double theta = earthRotationAngleRad(at) + observer.longitudeRad;
    const double c = std::cos(theta), s = std::sin(theta);
    // Only x and z lose an observer offset: the place lies in its own meridian plane, so its y is
    // 0.
    return {c * p.x + s * p.y - observer.xAu, -s * p.x + c * p.y, p.z - observer.zAu};
}

}  // namespace

Seen seenFrom(const Observer& observer, const Vec3& p, UtSeconds at) {
    const Local l = local(observer, p, at);
    Seen seen;
    seen.distanceAu = std::sqrt(l.x * l.x + l.y * l.y + l.z * l.z);
    // y points east while hour angle counts west, hence the minus: a body due east (x = 0, y > 0)
    // gives -pi/2.
    seen.hourAngleRad = std::atan2(-l.y, l.x);
    seen.sinAltitude = (observer.cosLatitude * l.x + observer.sinLatitude * l.z) / seen.distanceAu;
    return seen;
}

namespace {

template <bool withHourAngle>
SeenMoving seenMovingFrom(Body body, const Observer& observer, const Motion& m, UtSeconds at) {
    // The earth rotation angle's rate: 1.00273781191135448 turns a UT day.
    constexpr double turnRate = 2 * M_PI * 1.00273781191135448 / 86400.0;
    const Vec3& p = m.position;
    const Vec3& v = m.velocity;
    const double theta = earthRotationAngleRad(at) + observer.longitudeRad;
    const double c = std::cos(theta), s = std::sin(theta);
    const Local l{c * p.x + s * p.y - observer.xAu, -s * p.x + c * p.y, p.z - observer.zAu};
    // The local frame turns with the earth: the rates of l's components.
    const double dx = c * v.x + s * v.y + turnRate * l.y;
    // The turning acts on the geocentric x, so the observer's offset is added back before
    // multiplying.
    const double dy = -s * v.x + c * v.y - turnRate * (l.x + observer.xAu);
    const double dz = v.z;
    SeenMoving seen;
    const double across = l.x * l.x + l.y * l.y;
    if constexpr (withHourAngle) {
        seen.hourAngleRad = std::atan2(-l.y, l.x);
        seen.hourAngleRate = (l.y * dx - l.x * dy) / across;
    }
    const double r = std::sqrt(across + l.z * l.z);
    const double dr = (l.x * dx + l.y * dy + l.z * dz) / r;
    const double sinAltitude = (observer.cosLatitude * l.x + observer.sinLatitude * l.z) / r;
    // Quotient rule: the altitude's sine changes with the direction and with the distance it is
    // divided by.
    const double dSinAltitude =
        (observer.cosLatitude * dx + observer.sinLatitude * dz) / r - sinAltitude * dr / r;
    const double sinSd = (body == Body::moon ? moonRadiusAu : sunRadiusAu) / r;
    const double cosSd = std::sqrt(1 - sinSd * sinSd);
    const double dSinSd = -sinSd * dr / r;
    const double dCosSd = -sinSd / cosSd * dSinSd;
    // The event altitude is negative, so subtracting its sine becomes this addition. Keep it in
    // step with aboveEventAltitude below.
    seen.aboveEventAltitude =
        sinAltitude + (observer.sinDepression * cosSd + observer.cosDepression * sinSd);
    seen.aboveRate =
        dSinAltitude + observer.sinDepression * dCosSd + observer.cosDepression * dSinSd;
    seen.sinDeclination = l.z / r;
    return seen;
}

}  // namespace

SeenMoving seenMoving(Body body, const Observer& observer, const Motion& m, UtSeconds at) {
    return seenMovingFrom<true>(body, observer, m, at);
}

SeenMoving seenMovingAltitude(Body body, const Observer& observer, const Motion& m, UtSeconds at) {
    return seenMovingFrom<false>(body, observer, m, at);
}

double eventAltitudeRad(Body body, const Observer& observer, double distanceAu) {
    const double radius = body == Body::moon ? moonRadiusAu : sunRadiusAu;
    // For the sun at 1 au with no dip this is about -34' - 16' = -50'.
    return -observer.depressionRad - std::asin(radius / distanceAu);
}

double aboveEventAltitude(Body body, const Observer& observer, const Seen& seen) {
    // sin(-depression - semidiameter), the semidiameter's sine being radius
    // over distance.
    const double sinSd = (body == Body::moon ? moonRadiusAu : sunRadiusAu) / seen.distanceAu;
    const double cosSd = std::sqrt(1 - sinSd * sinSd);
    return seen.sinAltitude + (observer.sinDepression * cosSd + observer.cosDepression * sinSd);
}

}  // namespace quorvale::events
