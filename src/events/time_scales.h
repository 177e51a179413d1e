#pragma once
// Time scales of the engine: UT seconds since 1970, Julian dates, Delta T and
// the earth's rotation angle.
#include "events/events.h"

namespace quorvale::events {

inline constexpr double secondsPerDay = 86400.0;
inline constexpr double unixEpochJd = 2440587.5;  // 1970-01-01 00:00 UT

// The engine serves 1800-01-01 00:00 UT up to 2201-01-01 00:00 UT.
inline constexpr UtSeconds firstSupportedSecond = -5364662400.0;
inline constexpr UtSeconds endOfSupportedSpan = 7289654400.0;

bool insideSupportedSpan(UtSeconds at);

// TT minus UT in seconds, from the Espenak-Meeus polynomials (the NASA
// eclipse pages' 2004 fit), with the year counted from 2000-01-15 in mean
// tropical years. The pieces used reach from 1700 to the end of time.
double deltaTSeconds(UtSeconds at);

// A Julian date in two parts as ERFA takes it: a whole-day base and the days
// since, which keeps the precision of the fraction.
struct SplitJd {
    double base = 0;
    double days = 0;
};
SplitJd utJd(UtSeconds at);
SplitJd ttJd(UtSeconds at);

// The earth rotation angle (IAU 2000) at a UT instant, radians in [0, 2 pi).
// UT1 is taken as UT.
double earthRotationAngleRad(UtSeconds at);

}  // namespace quorvale::events
