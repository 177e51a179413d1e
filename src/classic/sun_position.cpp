#include "classic/sun_position.h"

#include <cmath>

#include "classic/angles.h"

namespace quorvale {

namespace {

// The solar elements at epoch 1980 January 0.0. The mean motion is one
// tropical year per turn, so the longitudes are counted from the equinox of
// date. The perigee and the eccentricity are held at their 1980 values: the
// perigee's drift of 1.7 degrees a century moves the longitude by less than
// 0.06 degree before 2080.
constexpr double tropicalYearDays = 365.2422;
constexpr double longitudeAtEpoch = 278.833540;  // εg
constexpr double perigeeLongitude = 282.596403;  // ϖg
constexpr double eccentricity = 0.016718;

// Kepler's equation E - e sin E = M by Newton's method from E = M + e sin M:
// with e this small the corrections fall below 1e-12 radian within three
// rounds, and E is then exact to double precision.
double eccentricAnomalyRadians(double meanAnomalyRadians) {
    double e = meanAnomalyRadians + eccentricity * std::sin(meanAnomalyRadians);
    for (int round = 0; round < 8; ++round) {
        const double step = (e - eccentricity * std::sin(e) - meanAnomalyRadians) /
                            (1.0 - eccentricity * std::cos(e));
        e -= step;
        if (std::fabs(step) < 1e-12) break;
    }
    return e;
}

}  // namespace

SunPosition computeSunPosition(float t) {
    const float r = degreesPerRadian();
    const float meanLongitude = wrapPositive(storeAngle(360.0 / tropicalYearDays * t), 360);
    SunPosition sun;
    sun.meanAnomaly =
        wrapPositive(storeAngle(meanLongitude + longitudeAtEpoch - perigeeLongitude), 360);
    const float eccentricAnomaly = storeAngle(r * eccentricAnomalyRadians(sun.meanAnomaly / r));
    const float trueAnomaly =
        storeAngle(2.0 * r *
                   std::atan(std::sqrt((1 + eccentricity) / (1 - eccentricity)) *
                             std::tan(eccentricAnomaly / r / 2.0)));
    sun.eclipticLongitude = wrapPositive(storeAngle(trueAnomaly + perigeeLongitude), 360);
    return sun;
}

}  // namespace quorvale
