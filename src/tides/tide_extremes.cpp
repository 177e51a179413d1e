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
constexpr double secondHours = 1.0 / 3600;

// The root of the rate of change between hours a and b, where its sign
// changes, and the height there. The start is the root of the cubic that
// matches the rate and the curvature at both ends; Newton's method on the
// whole sum, kept inside the bracket, finishes it. Where the last step
// leaves an error under a twentieth of a second (the method's error
// squares each step: about |h'''/2h''| times the step squared), the root
// and its height are carried to the step's end by the Taylor series
// instead of another pass over the terms.
// The sine and cosine of an angle of at most a quarter turn (a term's turn
// within one grid step), to within a unit in the last place or two: the
// Taylor series of half the angle, to its 15th and 16th powers (the next
// terms are under 1e-16 there), then the double angle. Faster than the
// library's, which must reduce any angle first.
void smallSinCos(double x, double& s, double& c) {
    if (!(std::abs(x) <= 1.6)) {
        s = std::sin(x);
        c = std::cos(x);
        return;
    }
    double h = x / 2, h2 = h * h;
    double sh =
        h * (1 - h2 * (1.0 / 6) *
                     (1 - h2 * (1.0 / 20) *
                              (1 - h2 * (1.0 / 42) *
                                       (1 - h2 * (1.0 / 72) *
                                                (1 - h2 * (1.0 / 110) *
                                                         (1 - h2 * (1.0 / 156) *
                                                                  (1 - h2 * (1.0 / 210))))))));
    double ch =
        1 - h2 * (1.0 / 2) *
                (1 - h2 * (1.0 / 12) *
                         (1 - h2 * (1.0 / 30) *
                                  (1 - h2 * (1.0 / 56) *
                                           (1 - h2 * (1.0 / 90) *
                                                    (1 - h2 * (1.0 / 132) *
                                                             (1 - h2 * (1.0 / 182) *
                                                                      (1 - h2 * (1.0 / 240))))))));
    s = 2 * sh * ch;
    c = (ch - sh) * (ch + sh);
}

// The terms' unit phasors at one grid point: the cosine and the sine of
// each term's angle at hour `at`.
struct Phasors {
    const std::vector<double>& re;
    const std::vector<double>& im;
    double at;
};

std::pair<double, double> refine(const TidePiece& piece, const Phasors& grid, double a, double b,
                                 double rateA, double rateB, double curvatureA, double curvatureB) {
    const double width = b - a;
    double t = (a + b) / 2;
    if (width > 0) {
        // The cubic in s = (t - a) / width: rates rateA, rateB and slopes
        // curvatureA width, curvatureB width at s = 0 and 1.
        double m0 = curvatureA * width, m1 = curvatureB * width;
        double c0 = rateA, c1 = m0, c2 = 3 * (rateB - rateA) - 2 * m0 - m1,
               c3 = 2 * (rateA - rateB) + m0 + m1;
        double s = rateA / (rateA - rateB);
        for (int k = 0; k < 8; ++k) {
            double value = c0 + s * (c1 + s * (c2 + s * c3));
            double slope = c1 + s * (2 * c2 + s * 3 * c3);
            if (slope == 0) break;
            double next = s - value / slope;
            if (!(next >= 0 && next <= 1)) break;
            bool close = std::abs(next - s) < 1e-9;
            s = next;
            if (close) break;
        }
        t = a + s * width;
    }
    bool risingAtA = rateA > 0;
    double height = piece.mean;
    for (int iteration = 0; iteration < 60; ++iteration) {
        double rate = 0, curvature = 0, jerk = 0;
        height = piece.mean;
        // Each term turned from the grid point by less than a step: at most
        // a quarter turn (smallSinCos).
        double from = t - grid.at;
        for (std::size_t k = 0; k < piece.terms.size(); ++k) {
            const TideTerm& term = piece.terms[k];
            double ct = 0, st = 0;
            smallSinCos(term.speed * from, st, ct);
            double c = grid.re[k] * ct - grid.im[k] * st, s = grid.im[k] * ct + grid.re[k] * st;
            height += term.amplitude * c;
            double w = term.amplitude * term.speed;
            rate -= w * s;
            curvature -= w * term.speed * c;
            jerk += w * term.speed * term.speed * s;
        }
        if ((rate > 0) == risingAtA) {
            a = t;
        } else {
            b = t;
        }
        double next = curvature != 0 ? t - rate / curvature : a - 1;
        if (next >= a && next <= b) {
            double step = next - t;
            // Newton's error after this step, near enough: |h'''/2h''| step^2.
            double after = std::abs(jerk / (2 * curvature)) * step * step;
            if (std::abs(step) < 30 * secondHours && after < secondHours / 20) {
                height += rate * step + curvature * step * step / 2 + jerk * step * step * step / 6;
                return {next, height};
            }
        } else {
            next = (a + b) / 2;
        }
        if (b - a < hourTolerance) return {next, height};
        t = next;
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

    // Padded with empty terms to whole lanes of four, summed lane by lane
    // (which lets the compiler use vector instructions without reordering
    // any sum).
    std::size_t n = (piece.terms.size() + 3) / 4 * 4;
    std::vector<double> re(n, 1), im(n, 0), turnRe(n, 1), turnIm(n, 0), weight(n, 0), weight2(n, 0);
    for (std::size_t k = 0; k < piece.terms.size(); ++k) {
        const TideTerm& term = piece.terms[k];
        double angle = term.speed * from + term.phase;
        re[k] = std::cos(angle);
        im[k] = std::sin(angle);
        turnRe[k] = std::cos(term.speed * step);
        turnIm[k] = std::sin(term.speed * step);
        weight[k] = term.amplitude * term.speed;
        weight2[k] = weight[k] * term.speed;
    }
    auto emit = [&](double a, double b, double rateA, double rateB, double curvatureA,
                    double curvatureB) {
        auto [hours, height] =
            refine(piece, {re, im, b}, a, b, rateA, rateB, curvatureA, curvatureB);
        out.push_back({hours, piece.start + hours * 3600, height, rateA > 0});
    };

    double previous = 0, curvature = 0;
    for (std::size_t k = 0; k < n; ++k) {
        previous -= weight[k] * im[k];
        curvature -= weight2[k] * re[k];
    }
    // A change of sign at the join of two pieces: the extreme is at the join.
    if (!std::isnan(rate) && (rate > 0) != (previous > 0)) {
        emit(from, from, rate, previous, curvature, curvature);
    }
    double tPrevious = from;
    long long count = (long long)steps;
    for (long long i = 1; i <= count; ++i) {
        for (std::size_t k = 0; k < n; ++k) {
            double r = re[k] * turnRe[k] - im[k] * turnIm[k];
            double j = re[k] * turnIm[k] + im[k] * turnRe[k];
            re[k] = r;
            im[k] = j;
        }
        double rates[4] = {0, 0, 0, 0};
        for (std::size_t k = 0; k < n; k += 4) {
            for (std::size_t lane = 0; lane < 4; ++lane) {
                rates[lane] -= weight[k + lane] * im[k + lane];
            }
        }
        double now = (rates[0] + rates[1]) + (rates[2] + rates[3]);
        double t = i == count ? to : from + double(i) * step;
        if ((previous > 0) != (now > 0)) {
            // The curvature at both ends: here, and a step back.
            double here = 0, back = 0;
            for (std::size_t k = 0; k < n; ++k) {
                here -= weight2[k] * re[k];
                back -= weight2[k] * (re[k] * turnRe[k] + im[k] * turnIm[k]);
            }
            emit(tPrevious, t, previous, now, back, here);
        }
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
