// The highs and lows: the zeros of the height's rate of change, bracketed on
// a grid (the terms turned step by step as unit phasors, no cosine per
// step), each finished by Newton's method kept inside its bracket; then the
// pairs of less than minimumProminenceM dropped, the smallest first.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <set>
#include <utility>

#include "tides/tide_curve.h"
#include "tides/tides.h"

namespace quorvale::tides {
namespace {

struct Candidate {
    double hours;  // after the piece's start
    UtcSeconds at;
    double height;
    bool high;
};

// Past either end of the span, so that a pair at its edge is judged
// with its neighbours.
constexpr double padSeconds = 2 * 86400;
constexpr double longestSpanSeconds = 200 * 365.25 * 86400;
constexpr double greatestStepHours = 0.5;
constexpr double hourTolerance = 1e-5;  // 0.036 seconds

// Newton's method on the rate of change between a and b, where its sign
// changes; the root's hour and height.
std::pair<double, double> refine(const TidePiece& piece, double a, double b, double rateA,
                                 double rateB) {
    double t = rateB != rateA ? a - rateA * (b - a) / (rateB - rateA) : (a + b) / 2;
    if (!(t >= a && t <= b)) t = (a + b) / 2;
    bool risingAtA = rateA > 0;
    double height = piece.mean;
    for (int iteration = 0; iteration < 60; ++iteration) {
        double rate = 0, curvature = 0;
        height = piece.mean;
        for (const TideTerm& term : piece.terms) {
            double angle = term.speed * t + term.phase;
            double c = std::cos(angle), s = std::sin(angle);
            height += term.amplitude * c;
            rate -= term.amplitude * term.speed * s;
            curvature -= term.amplitude * term.speed * term.speed * c;
        }
        if ((rate > 0) == risingAtA) {
            a = t;
        } else {
            b = t;
        }
        double next = curvature != 0 ? t - rate / curvature : (a + b) / 2;
        if (!(next > a && next < b)) next = (a + b) / 2;
        bool done = std::abs(next - t) < hourTolerance || b - a < hourTolerance;
        t = next;
        if (done) break;
    }
    return {t, height};
}

// The extremes of the piece between hours `from` and `to` after its start;
// `rate` is the rate of change at the grid point before (NaN for none).
void scanPiece(const TidePiece& piece, double from, double to, double& rate,
               std::vector<Candidate>& out) {
    double fastest = 0;
    for (const TideTerm& term : piece.terms) {
        if (term.amplitude != 0) fastest = std::max(fastest, std::abs(term.speed));
    }
    double step = fastest > 0 ? std::min(greatestStepHours, std::numbers::pi / 2 / fastest)
                              : greatestStepHours;
    double steps = std::max(1.0, std::ceil((to - from) / step));
    step = (to - from) / steps;

    std::size_t n = piece.terms.size();
    std::vector<double> re(n), im(n), turnRe(n), turnIm(n), weight(n);
    for (std::size_t k = 0; k < n; ++k) {
        const TideTerm& term = piece.terms[k];
        double angle = term.speed * from + term.phase;
        re[k] = std::cos(angle);
        im[k] = std::sin(angle);
        turnRe[k] = std::cos(term.speed * step);
        turnIm[k] = std::sin(term.speed * step);
        weight[k] = term.amplitude * term.speed;
    }
    auto rateNow = [&] {
        double sum = 0;
        for (std::size_t k = 0; k < n; ++k) sum -= weight[k] * im[k];
        return sum;
    };
    auto emit = [&](double a, double b, double rateA, double rateB) {
        auto [hours, height] = refine(piece, a, b, rateA, rateB);
        out.push_back({hours, piece.start + hours * 3600, height, rateA > 0});
    };

    double previous = rateNow();
    // A change of sign at the join of two pieces: the extreme is at the join.
    if (!std::isnan(rate) && (rate > 0) != (previous > 0)) emit(from, from, rate, previous);
    double tPrevious = from;
    long long count = (long long)steps;
    for (long long i = 1; i <= count; ++i) {
        for (std::size_t k = 0; k < n; ++k) {
            double r = re[k] * turnRe[k] - im[k] * turnIm[k];
            im[k] = re[k] * turnIm[k] + im[k] * turnRe[k];
            re[k] = r;
        }
        double t = i == count ? to : from + double(i) * step;
        double now = rateNow();
        if ((previous > 0) != (now > 0)) emit(tPrevious, t, previous, now);
        previous = now;
        tPrevious = t;
    }
    rate = previous;
}

// Drops the adjacent pairs closer in height than the threshold, the
// closest first; what stays still alternates high and low.
std::vector<Candidate> dropFlatPairs(const std::vector<Candidate>& all, double threshold) {
    int n = int(all.size());
    std::vector<int> prev(n), next(n);
    std::vector<double> gap(n, 0);  // gap[i]: to the next one
    std::set<std::pair<double, int>> pairs;
    for (int i = 0; i < n; ++i) {
        prev[i] = i - 1;
        next[i] = i + 1;
        if (i + 1 < n) {
            gap[i] = std::abs(all[i + 1].height - all[i].height);
            pairs.insert({gap[i], i});
        }
    }
    std::vector<bool> dropped(n, false);
    while (!pairs.empty() && pairs.begin()->first < threshold) {
        int i = pairs.begin()->second;
        int j = next[i];
        int p = prev[i];
        int q = next[j];
        pairs.erase({gap[i], i});
        if (p >= 0) pairs.erase({gap[p], p});
        if (q < n) pairs.erase({gap[j], j});
        dropped[i] = dropped[j] = true;
        if (p >= 0) next[p] = q;
        if (q < n) prev[q] = p;
        if (p >= 0 && q < n) {
            gap[p] = std::abs(all[q].height - all[p].height);
            pairs.insert({gap[p], p});
        }
    }
    std::vector<Candidate> kept;
    kept.reserve(n);
    for (int i = 0; i < n; ++i) {
        if (!dropped[i]) kept.push_back(all[i]);
    }
    return kept;
}

}  // namespace

TideExtremes predictExtremes(const TideStation& station, UtcSeconds start, UtcSeconds end) {
    TideExtremes result;
    if (station.constants.empty()) {
        result.error = "the station has no harmonic constants";
        return result;
    }
    if (!std::isfinite(start) || !std::isfinite(end) || end < start) {
        result.error = "the span is not a span of time";
        return result;
    }
    if (end - start > longestSpanSeconds) {
        result.error = "the span is longer than 200 years";
        return result;
    }
    std::vector<Candidate> candidates;
    double rate = std::nan("");
    UtcSeconds at = start - padSeconds;
    UtcSeconds last = end + padSeconds;
    while (at < last) {
        std::optional<TidePiece> piece = tidePieceAt(station, at);
        if (!piece) {
            result.error = "the station's node factors do not cover the span";
            return result;
        }
        UtcSeconds to = std::min(piece->end, last);
        scanPiece(*piece, (at - piece->start) / 3600, (to - piece->start) / 3600, rate, candidates);
        at = to;
    }
    for (const Candidate& c : dropFlatPairs(candidates, minimumProminenceM)) {
        if (c.at >= start && c.at < end) {
            result.extremes.push_back({std::llround(c.at), c.height, c.high});
        }
    }
    return result;
}

std::optional<double> tideHeight(const TideStation& station, UtcSeconds at) {
    std::optional<TidePiece> piece = tidePieceAt(station, at);
    if (!piece) return std::nullopt;
    return pieceHeight(*piece, (at - piece->start) / 3600);
}

}  // namespace quorvale::tides
