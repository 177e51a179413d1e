#pragma once
// A station's tide as one sum of cosines over a piece of time: for the
// stations of a TCD file a calendar year (the file's f and V0 + u for the
// year), for the others a calendar month (Schureman's f and u for the
// middle of the month, V0 for its first instant).
#include <optional>
#include <vector>

#include "tides/tides.h"

namespace quorvale::tides {

struct TideTerm {
    double amplitude = 0;  // f H, metres
    double speed = 0;      // radians per hour
    double phase = 0;      // radians at the piece's start: (V0 + u) - kappa'
};

struct TidePiece {
    UtcSeconds start = 0;  // the piece holds [start, end)
    UtcSeconds end = 0;
    double mean = 0;  // Z0, metres above the datum
    std::vector<TideTerm> terms;
};

// The piece that holds the instant; nullopt where the station's node
// tables do not reach, or the instant is not finite or beyond the years
// -9999 .. 9999.
std::optional<TidePiece> tidePieceAt(const TideStation& station, UtcSeconds at);

// The height, metres, at `hours` after the piece's start.
double pieceHeight(const TidePiece& piece, double hours);

// Days since 1970-01-01 of a civil date, and the year and month of a day.
long long daysFromCivil(long long year, int month, int day);
void civilFromDays(long long days, long long& year, int& month);

}  // namespace quorvale::tides
