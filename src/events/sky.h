#pragma once
// The sky that every place shares, and a body as the observer sees it:
// topocentric hour angle and altitude, and the altitude at which the body
// rises and sets.
#include <memory>
#include <vector>

#include "events/ephemeris_table.h"
#include "events/events.h"

namespace quorvale::events {

// What does not depend on the place, for a span: the moon's and the sun's
// interpolated positions (precession-nutation in them, the sidereal time
// being the earth rotation angle's formula) and the principal phases. Made
// once, then only read: the places of a batch and their threads share one.
struct Sky {
    EphemerisSpan positions;
    std::vector<PhaseEvent> phases;  // in [phasesFrom, phasesTo), in time order
    UtSeconds phasesFrom = 0;
    UtSeconds phasesTo = 0;
};

// Given:  from <= to, UT seconds inside the engine's span.
// Returns: the sky for searches of events in [from, to) and the local days
//          they make: positions from two days before from to two days after
//          to (what a search looks at beyond its span), the phases from a
//          synodic month and a day before from (for the moon's age) to to,
//          both within the engine's span. Some 20 KB a year of span.
std::shared_ptr<const Sky> makeSky(UtSeconds from, UtSeconds to);

enum class Body { moon, sun };

// The place on the WGS84 ellipsoid, in the frame that turns with the earth
// and has its x axis in the place's meridian (polar motion is left out: it
// moves a place by a few metres).
struct Observer {
    double longitudeRad = 0;
    double sinLatitude = 0;  // geodetic: the local vertical
    double cosLatitude = 0;
    double xAu = 0;  // geocentric position: towards the meridian on the equator
    double zAu = 0;  // and towards the north pole
    // How far the centre of a body of no size stands below the geometric
    // horizon at rise and set: the refraction and the horizon's dip.
    double depressionRad = 0;
    double sinDepression = 0;
    double cosDepression = 1;
};

// The dip of a sea horizon seen from heightM above it: 1.76' x sqrt(heightM),
// the almanacs' rule with the usual terrestrial refraction.
double horizonDipRad(double heightM);

Observer makeObserver(const Place& place);

struct Seen {
    double hourAngleRad = 0;  // -pi .. pi, west positive: 0 on the meridian
    double sinAltitude = 0;   // geometric (airless) altitude of the centre
    double distanceAu = 0;    // from the observer
};

Seen seenFrom(const Observer& observer, const Vec3& intermediate, UtSeconds at);

// What the search solves on, with its rates from the body's interpolated
// motion and the earth's turning: one evaluation gives a Newton step towards
// a culmination or towards a rise or set.
struct SeenMoving {
    double hourAngleRad = 0;        // as in Seen
    double hourAngleRate = 0;       // radians per second
    double aboveEventAltitude = 0;  // as aboveEventAltitude gives it
    double aboveRate = 0;           // its rate per second
    double sinDeclination = 0;      // topocentric, in the intermediate system
};
SeenMoving seenMoving(Body body, const Observer& observer, const Motion& intermediate,
                      UtSeconds at);
// The same without the hour angle and its rate (left 0), for the search of
// a rise or set, which needs only the altitude.
SeenMoving seenMovingAltitude(Body body, const Observer& observer, const Motion& intermediate,
                              UtSeconds at);

// Rise and set are taken when the upper limb touches the horizon under the
// standard refraction of 34 arc minutes: the centre then stands 34', the
// horizon's dip and the body's semidiameter below the geometric horizon. The
// semidiameter is the topocentric one, from the moon's equatorial radius of
// 1738.1 km and the sun's 695,700 km.
double eventAltitudeRad(Body body, const Observer& observer, double distanceAu);

// sin(altitude) - sin(event altitude): positive while the body is up. The
// search solves on this; its sign and roots are those of the altitude's
// difference, and it needs no arc sine.
double aboveEventAltitude(Body body, const Observer& observer, const Seen& seen);

}  // namespace quorvale::events
