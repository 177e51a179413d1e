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

// One line for the user, without the program's name.
const char* describeEngineError(EngineError error);

struct EventSearch {
    std::vector<Event> events;  // every event in [from, to), in time order
    EngineError error = EngineError::none;
};

EventSearch findEvents(const Place& place, UtSeconds from, UtSeconds to);

struct PhaseSearch {
    std::vector<PhaseEvent> phases;  // in [from, to), in time order
    EngineError error = EngineError::none;
};

PhaseSearch findPhases(UtSeconds from, UtSeconds to);

MoonPhase moonPhaseAt(UtSeconds at);

// Topocentric altitude of the body's upper limb above the horizon with
// standard refraction, minus the event altitude: positive while the body is up.
double sunAboveEventAltitudeDeg(const Place& place, UtSeconds at);
double moonAboveEventAltitudeDeg(const Place& place, UtSeconds at);

}  // namespace quorvale::events
