/*
 * Turns the engine's limits on places and instants into error codes, and the codes into English
 * text. findEvents calls checkPlace first and checkSpan only if that passes, so a bad place hides
 * a bad span. Nothing here keeps state.
 */
#include "events/engine_checks.h"

#include <cstdio>

#include "events/time_scales.h"

namespace quorvale::events {

std::string servedDatesRule() {
    // With four-digit years the text takes 48 characters and its terminator.
    char text[80];
    std::snprintf(text, sizeof text, "dates must lie between %04d-%02d-%02d and %04d-%02d-%02d",
                  yearOf(firstServedDate), monthOf(firstServedDate), dayOf(firstServedDate),
                  yearOf(lastServedDate), monthOf(lastServedDate), dayOf(lastServedDate));
    return text;
}

const char* describeEngineError(EngineError error) {
    switch (error) {
        case EngineError::none:
            return "no error";
        case EngineError::latitudeOutOfRange:
            return "latitude must lie between -90 and 90 degrees";
        case EngineError::longitudeOutOfRange:
            return "longitude must lie between -180 and 180 degrees";
        case EngineError::elevationOutOfRange:
            return "elevation must lie between -1000 and 10000 metres";
        case EngineError::heightAboveHorizonOutOfRange:
            return "the height above the horizon must lie between 0 and 10000 metres";
        case EngineError::outsideSupportedSpan:
            return "dates must lie between 1800 and 2200";
        case EngineError::invalidDate:
            return "no such date, or the last date before the first";
    }
    // Reached only by a value matching no case, such as a cast integer.
    return "unknown error";
}

// The first field out of range decides the code: latitude 95 with longitude 200 gives
// latitudeOutOfRange. The bounds themselves pass.
EngineError checkPlace(const Place& place) {
    // Written so that NaN fails every comparison and is refused.
    if (!(place.latitudeDeg >= -90 && place.latitudeDeg <= 90))
        return EngineError::latitudeOutOfRange;
    if (!(place.longitudeDeg >= -180 && place.longitudeDeg <= 180))
        return EngineError::longitudeOutOfRange;
    if (!(place.elevationM >= lowestElevationM && place.elevationM <= highestElevationM))
        return EngineError::elevationOutOfRange;
    if (!(place.heightAboveHorizonM >= 0 &&
          place.heightAboveHorizonM <= highestHeightAboveHorizonM))
        return EngineError::heightAboveHorizonOutOfRange;
    return EngineError::none;
}

// The order of the two ends is not tested here; findEvents answers from >= to with no events and
// no error.
EngineError checkSpan(UtSeconds from, UtSeconds to) {
    if (!insideSupportedSpan(from) || !insideSupportedSpan(to))
        return EngineError::outsideSupportedSpan;
    return EngineError::none;
}

}  // namespace quorvale::events
