#include "classic/moon_declination.h"

#include "classic/angles.h"
#include "classic/sun_position.h"

namespace quorvale {

namespace {

// The elements at epoch 1980 January 0.0 and their daily motions. Those
// written as float literals are kept to 32 bits; the node, the inclination
// and the obliquity are held in double.
constexpr float a1 = 13.1764f;    // daily motion of the mean longitude
constexpr float a0 = 64.9755f;    // mean longitude at the epoch
constexpr float p1 = 0.111404f;   // daily motion of the perigee
constexpr float p0 = 349.383f;    // longitude of the perigee at the epoch
constexpr double n0 = 151.9504;   // longitude of the ascending node at the epoch
constexpr double n1 = 0.0529539;  // daily regression of the node
constexpr float cEv = 1.2739f;    // evection
constexpr float cAe = 0.1858f;    // annual equation
constexpr float c3 = 0.37f;       // third correction
constexpr float cEc = 6.2886f;    // equation of the centre
constexpr float c4 = 0.214f;      // fourth correction
constexpr float cV = 0.6583f;     // variation
constexpr float cN = 0.16f;       // correction of the node
constexpr double inclination = 5.145396;
constexpr double obliquity = 23.44184;

// The sines and cosines of the fixed angles, taken once.
struct FixedAngles {
    double sinInclination = sinDegrees(inclination);
    double cosInclination = cosDegrees(inclination);
    double sinObliquity = sinDegrees(obliquity);
    double cosObliquity = cosDegrees(obliquity);
};

// Taken at start-up rather than at the first call: no guard in the loop of dates.
const FixedAngles fixedAnglesAtStart;

const FixedAngles& fixedAngles() { return fixedAnglesAtStart; }

}  // namespace

float moonInstant(float daysSince1980, float longitude, DaylightFlag daylightFlag) {
    float offsetHours = storeAngle(longitude / 15.0);
    // The daylight hour is added in every month here, and only here: the
    // location's own data stay as they are. Only the flag "N" means no
    // daylight time.
    if (declinationKeepsDaylight(daylightFlag)) offsetHours = storeAngle(offsetHours + 1.0);
    return storeAngle(daysSince1980 - offsetHours / 24.0 + 1.0);
}

MoonWorking computeMoonPosition(float t, float sunLongitude, float sunMeanAnomaly) {
    const float r = degreesPerRadian();
    const FixedAngles& fixed = fixedAngles();
    MoonWorking m;
    m.t = t;
    // The arguments of the wraps are stored first, as floats: a1 * t alone is
    // near 65 000 degrees in 1993, so l keeps only about 0.004 degree.
    m.meanLongitude = wrapPositive(storeAngle(a1 * static_cast<double>(t) + a0), 360);
    m.meanAnomaly =
        wrapPositive(storeAngle(m.meanLongitude - p1 * static_cast<double>(t) - p0), 360);
    m.nodeLongitude = wrapPositive(storeAngle(n0 - n1 * t), 360);

    m.evection =
        storeAngle(cEv * sinDegrees(2.0 * (static_cast<double>(m.meanLongitude) - sunLongitude) -
                                    m.meanAnomaly));
    const double sinSunAnomaly = sinDegrees(sunMeanAnomaly);
    m.annualEquation = storeAngle(cAe * sinSunAnomaly);
    m.thirdCorrection = storeAngle(c3 * sinSunAnomaly);
    m.correctedAnomaly = storeAngle(static_cast<double>(m.meanAnomaly) + m.evection -
                                    m.annualEquation - m.thirdCorrection);
    m.correctedLongitude = storeAngle(static_cast<double>(m.meanLongitude) + m.evection +
                                      cEc * sinDegrees(m.correctedAnomaly) - m.annualEquation +
                                      c4 * sinDegrees(2.0 * m.correctedAnomaly));
    m.trueLongitude = storeAngle(
        m.correctedLongitude +
        cV * sinDegrees(2.0 * (static_cast<double>(m.correctedLongitude) - sunLongitude)));
    m.correctedNode = storeAngle(m.nodeLongitude - cN * sinSunAnomaly);

    // From the orbit to the ecliptic; u is not wrapped.
    m.argumentOfLatitude = storeAngle(static_cast<double>(m.trueLongitude) - m.correctedNode);
    const double sinU = sinDegrees(m.argumentOfLatitude);
    const float y = storeAngle(sinU * fixed.cosInclination);
    const float x = storeAngle(cosDegrees(m.argumentOfLatitude));
    m.eclipticLongitude = wrapPositive(storeAngle(r * quadrantArctan(y, x) + m.correctedNode), 360);
    m.eclipticLatitude = storeAngle(r * arcsine(sinU * fixed.sinInclination));

    // From the ecliptic to the equator, with the obliquity of 1980.
    m.declination = storeAngle(r * arcsine(fixed.cosObliquity * sinDegrees(m.eclipticLatitude) +
                                           fixed.sinObliquity * cosDegrees(m.eclipticLatitude) *
                                               sinDegrees(m.eclipticLongitude)));
    return m;
}

float computeMoonDeclination(float daysSince1980, float longitude, DaylightFlag daylightFlag) {
    const float t = moonInstant(daysSince1980, longitude, daylightFlag);
    const SunPosition sun = computeSunPosition(t);
    const MoonWorking moon = computeMoonPosition(t, sun.eclipticLongitude, sun.meanAnomaly);
    return roundToQuarter(moon.declination);
}

}  // namespace quorvale
