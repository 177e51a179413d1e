#pragma once
// The accurate engine: a place and a span of UT in, moon and sun events out.
// Pure: no screen, no file, no clock. Positions come from ERFA; the search
// for the events is our own.
#include <vector>

namespace quorvale::events {

// Instants are UT seconds since 1970-01-01 00:00. The engine treats UT1 as
// UTC: the two never differ by a second.
using UtSeconds = double;

struct Place {
    double latitudeDeg = 0;   // -90 .. 90, north positive
    double longitudeDeg = 0;  // -180 .. 180, east positive
    double elevationM = 0;    // above sea level: the parallax of the observer's place
    // The eye's height above an open sea horizon (a cliff, a boat's bridge):
    // the horizon's dip, 1.76' x sqrt(metres), lowers the altitude at which
    // both bodies rise and set. 0 for a horizon at the eye's own height.
    double heightAboveHorizonM = 0;
};

enum class EventKind { moonOverhead, moonUnderfoot, moonrise, moonset, sunrise, sunset, solarNoon };

struct Event {
    EventKind kind;
    UtSeconds at;
};

enum class PhaseKind { newMoon, firstQuarter, fullMoon, lastQuarter };

struct PhaseEvent {
    PhaseKind kind;
    UtSeconds at;
};

// The moon as seen from the earth's centre at one instant.
struct MoonPhase {
    double illuminatedFraction = 0;  // 0 .. 1
    double phaseAngleDeg = 0;        // 0 at full moon, 180 at new moon
    double ageDays = 0;              // days since the last new moon
    const char* name = "";           // "New Moon", "Waxing Crescent", ... "Waning Crescent"
};

enum class EngineError {
    none,
    latitudeOutOfRange,
    longitudeOutOfRange,
    elevationOutOfRange,
    heightAboveHorizonOutOfRange,
    outsideSupportedSpan,  // the engine serves 1800 to 2200
    invalidDate,           // a local date not in the calendar, or the last before the first
};

// Given an error; returns its one line for the user, without the program's
// name ("dates must lie between 1800 and 2200"), a constant text.
const char* describeEngineError(EngineError error);

struct EventSearch {
    std::vector<Event> events;  // every event in [from, to), in time order
    EngineError error = EngineError::none;
    // How many times the search evaluated a body's place in the sky: the
    // measure of its work beside the events it found.
    long evaluations = 0;
};

// The positions and phases every place shares (sky.h: makeSky).
struct Sky;

// Given:  place  latitude -90..90 and longitude -180..180 degrees, elevation
//                -1000..10000 m, height above the horizon 0..10000 m;
//         from, to  UT seconds, from <= to, both inside 1800-01-01 to
//                2201-01-01.
// Returns: every moon overhead and underfoot (topocentric hour angle 0 and
//          180 degrees), moonrise and moonset, sunrise, sunset and solar noon
//          in [from, to), in time order, each to well under a second; a rise
//          or set is the upper limb at the horizon with 34' of refraction
//          (and the horizon's dip). A place or span outside those ranges
//          gives no events and the error that says which.
EventSearch findEvents(const Place& place, UtSeconds from, UtSeconds to);
// The same events, read from the shared sky where it covers the search
// (null: positions of the search's own); sky is only read, and may be read
// by other searches at once.
EventSearch findEvents(const Place& place, UtSeconds from, UtSeconds to, const Sky* sky);

struct PhaseSearch {
    std::vector<PhaseEvent> phases;  // in [from, to), in time order
    EngineError error = EngineError::none;
};

// Given:  from, to  UT seconds inside the engine's span, from <= to.
// Returns: the instants of new moon, first quarter, full moon and last
//          quarter (the moon's and the sun's geocentric ecliptic longitudes
//          0, 90, 180 and 270 degrees apart) in [from, to), in time order;
//          outside the span no phases and the error.
PhaseSearch findPhases(UtSeconds from, UtSeconds to);

// Given:  at  UT seconds inside the engine's span.
// Returns: the geocentric illuminated fraction (0..1), phase angle (degrees,
//          0 at full moon), age (days since the last new moon) and the name
//          of the phase by the elongation's eighth of a turn.
MoonPhase moonPhaseAt(UtSeconds at);

// Given:  place  as for findEvents; at  UT seconds inside the engine's span.
// Returns: degrees, the topocentric altitude of the body's upper limb with
//          standard refraction less the altitude of its rise and set:
//          positive while the body is up, zero at the event.
double sunAboveEventAltitudeDeg(const Place& place, UtSeconds at);
double moonAboveEventAltitudeDeg(const Place& place, UtSeconds at);

}  // namespace quorvale::events
