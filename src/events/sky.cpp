#include "events/sky.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "events/time_scales.h"

namespace quorvale::events {

namespace {

constexpr double degToRad = M_PI / 180.0;
constexpr double auMetres = ERFA_DAU;
constexpr double refractionRad = 34.0 / 60.0 * degToRad;
constexpr double moonRadiusAu = 1738.1e3 / auMetres;
constexpr double sunRadiusAu = 695700e3 / auMetres;

}  // namespace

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
    return o;
}

Seen seenFrom(const Observer& observer, const Vec3& p, UtSeconds at) {
    // The intermediate system turned by the earth rotation angle is the
    // terrestrial one; turned on by the longitude, x lies in the meridian.
    const double theta = earthRotationAngleRad(at) + observer.longitudeRad;
    const double c = std::cos(theta), s = std::sin(theta);
    const double x = c * p.x + s * p.y - observer.xAu;
    const double y = -s * p.x + c * p.y;  // east
    const double z = p.z - observer.zAu;
    Seen seen;
    seen.distanceAu = std::sqrt(x * x + y * y + z * z);
    seen.hourAngleRad = std::atan2(-y, x);
    seen.sinAltitude = (observer.cosLatitude * x + observer.sinLatitude * z) / seen.distanceAu;
    return seen;
}

double eventAltitudeRad(Body body, double distanceAu) {
    const double radius = body == Body::moon ? moonRadiusAu : sunRadiusAu;
    return -refractionRad - std::asin(radius / distanceAu);
}

double aboveEventAltitude(Body body, const Seen& seen) {
    // sin(-refraction - semidiameter), the semidiameter's sine being radius
    // over distance.
    const double sinSd = (body == Body::moon ? moonRadiusAu : sunRadiusAu) / seen.distanceAu;
    const double cosSd = std::sqrt(1 - sinSd * sinSd);
    static const double sinR = std::sin(refractionRad), cosR = std::cos(refractionRad);
    return seen.sinAltitude + (sinR * cosSd + cosR * sinSd);
}

}  // namespace quorvale::events
