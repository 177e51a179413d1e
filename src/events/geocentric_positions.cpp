#include "events/geocentric_positions.h"

#include <erfa.h>
#include <erfam.h>

#include <cmath>

#include "events/time_scales.h"

namespace quorvale::events {

namespace {

constexpr double lightAuPerDay = ERFA_DC;
constexpr double gaussK = 0.01720209895;  // the sun's GM is k squared, au^3 / day^2

Vec3 fromArray(const double a[3]) { return {a[0], a[1], a[2]}; }

}  // namespace

BodyState moonGcrs(UtSeconds at) {
    const SplitJd tt = ttJd(at);
    double pv[2][3];
    eraMoon98(tt.base, tt.days, pv);
    BodyState s{fromArray(pv[0]), fromArray(pv[1])};
    const double lightDays = length(s.position) / lightAuPerDay;
    s.position.x -= s.velocity.x * lightDays;
    s.position.y -= s.velocity.y * lightDays;
    s.position.z -= s.velocity.z * lightDays;
    return s;
}

BodyState sunGcrs(UtSeconds at) {
    const SplitJd tt = ttJd(at);
    double heliocentric[2][3], barycentric[2][3];
    eraEpv00(tt.base, tt.days, heliocentric, barycentric);
    // The sun from the earth is the earth from the sun reversed. The sun
    // barely moves in the light's 8 minutes, so the light time leaves the
    // direction as it is; the aberration tilts it towards the earth's motion.
    BodyState s{{-heliocentric[0][0], -heliocentric[0][1], -heliocentric[0][2]},
                {-heliocentric[1][0], -heliocentric[1][1], -heliocentric[1][2]}};
    const double r = length(s.position);
    const double scale = r / lightAuPerDay;
    s.position.x += barycentric[1][0] * scale;
    s.position.y += barycentric[1][1] * scale;
    s.position.z += barycentric[1][2] * scale;
    // The aberration turns with the earth's velocity, by a third of an arc
    // second a day; its rate, from the sun's pull on the earth, belongs in
    // the velocity that the interpolation takes.
    const double pull = gaussK * gaussK / (r * r * r) * scale;
    s.velocity.x += pull * -heliocentric[0][0];
    s.velocity.y += pull * -heliocentric[0][1];
    s.velocity.z += pull * -heliocentric[0][2];
    return s;
}

Matrix3 celestialToIntermediate(UtSeconds at) {
    const SplitJd tt = ttJd(at);
    double npb[3][3];
    eraPnm00b(tt.base, tt.days, npb);
    Matrix3 r;
    eraC2ibpn(tt.base, tt.days, npb, r.m);
    return r;
}

Vec3 rotate(const Matrix3& r, const Vec3& v) {
    return {r.m[0][0] * v.x + r.m[0][1] * v.y + r.m[0][2] * v.z,
            r.m[1][0] * v.x + r.m[1][1] * v.y + r.m[1][2] * v.z,
            r.m[2][0] * v.x + r.m[2][1] * v.y + r.m[2][2] * v.z};
}

double length(const Vec3& v) { return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z); }

double wrapAngle(double a) {
    a -= twoPi * std::floor(a / twoPi);
    return a > M_PI ? a - twoPi : a;
}

EclipticLongitudes eclipticLongitudes(UtSeconds at) {
    const SplitJd tt = ttJd(at);
    // The mean ecliptic and equinox of date: the nutation in longitude moves
    // both bodies alike and drops out of their difference.
    Matrix3 ecliptic;
    eraEcm06(tt.base, tt.days, ecliptic.m);
    EclipticLongitudes e;
    e.moon = moonGcrs(at);
    e.sun = sunGcrs(at);
    const Vec3 m = rotate(ecliptic, e.moon.position);
    const Vec3 s = rotate(ecliptic, e.sun.position);
    e.moonRad = std::atan2(m.y, m.x);
    e.sunRad = std::atan2(s.y, s.x);
    return e;
}

}  // namespace quorvale::events
