/*
 * Turns a station's harmonic constants into a sum of cosines that holds for one stretch of time.
 * An instant is first converted to its civil year and month; a station with its own node tables
 * then gets a piece for the year, and one without gets a piece for the month. Both routes produce
 * the same structure, with phases fixed at the piece's start, so pieceHeight needs only the hours
 * since that start and works alike for either.
 */
#include "tides/tide_curve.h"

#include <cmath>
#include <numbers>

#include "tides/astronomical_arguments.h"

namespace quorvale::tides {
namespace {

constexpr double degree = std::numbers::pi / 180;

// fmod keeps the sign of its argument, so negative angles are moved up by a turn: -30 becomes 330
// degrees, about 5.76 radians.
double reduced(double degrees) {
    double wrapped = std::fmod(degrees, 360.0);
    return (wrapped < 0 ? wrapped + 360 : wrapped) * degree;
}

std::optional<TidePiece> tablePiece(const TideStation& station, const NodeTables& tables,
                                    long long year) {
    // A first year of 1970 puts 2024 in row 54.
    long long row = year - tables.firstYear;
    if (row < 0 || row >= tables.years) return std::nullopt;
    TidePiece piece;
    piece.start = double(daysFromCivil(year, 1, 1)) * 86400;
    piece.end = double(daysFromCivil(year + 1, 1, 1)) * 86400;
    piece.mean = station.meanLevelM;
    piece.terms.reserve(station.constants.size());
    for (const HarmonicConstant& c : station.constants) {
        if (c.node < 0 || std::size_t(c.node) >= tables.nodeFactor.size() ||
            std::size_t(c.node) >= tables.equilibriumDeg.size() ||
            tables.nodeFactor[c.node].size() <= std::size_t(row) ||
            tables.equilibriumDeg[c.node].size() <= std::size_t(row)) {
            return std::nullopt;
        }
        piece.terms.push_back(
            {c.amplitudeM * tables.nodeFactor[c.node][row], c.speedDegPerHour * degree,
             reduced(double(tables.equilibriumDeg[c.node][row]) - c.phaseLagDeg)});
    }
    return piece;
}

std::optional<TidePiece> schuremanPiece(const TideStation& station, long long year, int month) {
    auto constituents = schuremanConstituents();
    TidePiece piece;
    piece.start = double(daysFromCivil(year, month, 1)) * 86400;
    piece.end = month == 12 ? double(daysFromCivil(year + 1, 1, 1)) * 86400
                            : double(daysFromCivil(year, month + 1, 1)) * 86400;
    piece.mean = station.meanLevelM;
    // f and u change slowly, so one value from the middle serves the whole month. V0 runs with
    // time and is taken at the start, where the hours begin.
    LunarAngles angles = lunarAnglesAt((piece.start + piece.end) / 2);
    piece.terms.reserve(station.constants.size());
    for (const HarmonicConstant& c : station.constants) {
        if (c.node < 0 || std::size_t(c.node) >= constituents.size()) return std::nullopt;
        const Constituent& constituent = constituents[c.node];
        NodeCorrection node = nodeCorrection(constituent, angles);
        double v0 = equilibriumArgument(constituent, piece.start);
        piece.terms.push_back({c.amplitudeM * node.f, c.speedDegPerHour * degree,
                               reduced(v0 + node.u - c.phaseLagDeg)});
    }
    return piece;
}

}  // namespace

long long daysFromCivil(long long year, int month, int day) {
    // After H. Hinnant's days_from_civil.
    year -= month <= 2;
    // Rounds down for negative years too: -1 falls in era -1 as year 399 of it.
    long long era = (year >= 0 ? year : year - 399) / 400;
    long long yoe = year - era * 400;
    // Counts from 1 March, so the leap day comes last in the year.
    long long doy = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    long long doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the year is 1969, era 4, yoe 369, doy 306 and doe 135080; 584388 + 135080 -
    // 719468 is 0.
    return era * 146097 + doe - 719468;
}

void civilFromDays(long long days, long long& year, int& month) {
    days += 719468;
    long long era = (days >= 0 ? days : days - 146096) / 146097;
    long long doe = days - era * 146097;
    long long yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    long long doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    long long mp = (5 * doy + 2) / 153;
    month = int(mp < 10 ? mp + 3 : mp - 9);
    // January and February belong to the next civil year.
    year = yoe + era * 400 + (month <= 2);
}

std::optional<TidePiece> tidePieceAt(const TideStation& station, UtcSeconds at) {
    // Years -9999 .. 9999.
    if (!std::isfinite(at) || at < -377705116800.0 || at > 253402300799.0) return std::nullopt;
    long long year = 0;
    int month = 1;
    // Floor, not truncation: one second before 1970 is day -1, in December 1969.
    civilFromDays((long long)std::floor(at / 86400), year, month);
    if (station.nodeTables) return tablePiece(station, *station.nodeTables, year);
    return schuremanPiece(station, year, month);
}

double pieceHeight(const TidePiece& piece, double hours) {
    double height = piece.mean;
    for (const TideTerm& term : piece.terms) {
        height += term.amplitude * std::cos(term.speed * hours + term.phase);
    }
    return height;
}

}  // namespace quorvale::tides
