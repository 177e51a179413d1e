// The engine's public functions on any place, span, dates and fixed zone.
//
// The input is read as numbers: each field either as the raw double of its
// 8 bytes (NaN, infinities, anything) or, when a flag byte says so, mapped
// into the range the field is served in, so that most runs search for real.
//
// Properties:
// - findEvents refuses exactly the places outside -90..90, -180..180,
//   -1000..10000 m and the spans reaching outside 1800-2200, with no
//   events; otherwise its events are finite, in time order and inside
//   [from, to), and a body's rises and sets alternate;
// - findPhases likewise, with the four phases in their cycle's order;
// - moonPhaseAt gives a fraction in 0..1, an angle in 0..180, an age under
//   30 days and a name inside the span, and no name outside it;
// - findLocalDays gives one day a date from the first to the last, each
//   starting where the one before ended, holding exactly its own events;
// - the altitude functions are finite where the engine serves, NaN where not.
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "events/events.h"
#include "events/local_days.h"
#include "events/time_zone.h"
#include "fuzz_support.h"

using namespace quorvale::events;

namespace {

class Reader {
  public:
    Reader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    uint8_t byte() { return at_ < size_ ? data_[at_++] : 0; }
    double raw() {
        uint8_t bytes[8] = {};
        for (uint8_t& b : bytes) b = byte();
        double d;
        std::memcpy(&d, bytes, sizeof d);
        return d;
    }
    // A value in [lo, hi] from 4 bytes.
    double within(double lo, double hi) {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u = u << 8 | byte();
        return lo + (hi - lo) * (u / 4294967295.0);
    }
    double field(bool mapped, double lo, double hi) { return mapped ? within(lo, hi) : raw(); }
    int32_t integer() {
        uint32_t u = 0;
        for (int i = 0; i < 4; ++i) u = u << 8 | byte();
        return static_cast<int32_t>(u);
    }

  private:
    const uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

constexpr double spanStart = -5364662400.0;  // 1800-01-01
constexpr double spanEnd = 7289654400.0;     // 2201-01-01
constexpr double day = 86400.0;

bool placeOk(const Place& p) {
    return p.latitudeDeg >= -90 && p.latitudeDeg <= 90 && p.longitudeDeg >= -180 &&
           p.longitudeDeg <= 180 && p.elevationM >= -1000 && p.elevationM <= 10000;
}
bool inSpan(double t) { return t >= spanStart && t <= spanEnd; }

bool isRise(EventKind k) { return k == EventKind::moonrise || k == EventKind::sunrise; }
bool isSet(EventKind k) { return k == EventKind::moonset || k == EventKind::sunset; }
bool isMoon(EventKind k) {
    return k == EventKind::moonrise || k == EventKind::moonset || k == EventKind::moonOverhead ||
           k == EventKind::moonUnderfoot;
}

void checkEvents(const Place& place, double from, double to) {
    const EventSearch s = findEvents(place, from, to);
    const bool ok = placeOk(place) && inSpan(from) && inSpan(to);
    FUZZ_CHECK((s.error == EngineError::none) == ok);
    if (!ok) {
        FUZZ_CHECK(s.events.empty());
        FUZZ_CHECK(describeEngineError(s.error)[0] != '\0');
        return;
    }
    double previous = from;
    int lastMoon = 0, lastSun = 0;  // +1 rise, -1 set
    for (const Event& e : s.events) {
        FUZZ_CHECK(std::isfinite(e.at) && e.at >= previous && e.at < to);
        previous = e.at;
        if (isRise(e.kind) || isSet(e.kind)) {
            int& last = isMoon(e.kind) ? lastMoon : lastSun;
            const int now = isRise(e.kind) ? 1 : -1;
            FUZZ_CHECK(last != now);
            last = now;
        }
    }
}

void checkPhases(double from, double to) {
    const PhaseSearch s = findPhases(from, to);
    FUZZ_CHECK((s.error == EngineError::none) == (inSpan(from) && inSpan(to)));
    double previous = from;
    for (size_t i = 0; i < s.phases.size(); ++i) {
        FUZZ_CHECK(s.phases[i].at >= previous && s.phases[i].at < to);
        previous = s.phases[i].at;
        if (i > 0)
            FUZZ_CHECK(static_cast<int>(s.phases[i].kind) ==
                       (static_cast<int>(s.phases[i - 1].kind) + 1) % 4);
    }
}

void checkPhaseAt(double at) {
    const MoonPhase m = moonPhaseAt(at);
    if (!inSpan(at)) {
        FUZZ_CHECK(m.name[0] == '\0');
        return;
    }
    FUZZ_CHECK(m.illuminatedFraction >= 0 && m.illuminatedFraction <= 1);
    FUZZ_CHECK(m.phaseAngleDeg >= 0 && m.phaseAngleDeg <= 180);
    FUZZ_CHECK(m.ageDays >= 0 && m.ageDays < 30);
    FUZZ_CHECK(m.name[0] != '\0');
}

void checkAltitudes(const Place& place, double at) {
    const bool ok = placeOk(place) && inSpan(at);
    for (double a : {sunAboveEventAltitudeDeg(place, at), moonAboveEventAltitudeDeg(place, at)})
        FUZZ_CHECK(ok ? std::isfinite(a) && std::fabs(a) < 182 : std::isnan(a));
}

void checkLocalDays(const Place& place, Reader& in) {
    const int offset = static_cast<int>(in.within(-14 * 3600, 14 * 3600));
    const auto zone = fixedTimeZone("fuzz", offset, "F");
    const LocalDate first =
        dateOf(static_cast<int>(in.within(1790, 2210)), static_cast<int>(in.within(0, 13)),
               static_cast<int>(in.within(0, 32)));
    // Up to three weeks, or a last date as wild as the first.
    LocalDate last = first;
    if (in.byte() & 1) {
        last = dateOf(static_cast<int>(in.within(-32767, 32767)), static_cast<int>(in.byte()) - 1,
                      static_cast<int>(in.byte()));
    } else {
        last = dateOf(yearOf(first), monthOf(first),
                      dayOf(first) + static_cast<int>(in.within(-2, 21)));
    }
    const LocalDaySearch s = findLocalDays(place, *zone, first, last);
    if (s.error != EngineError::none) {
        FUZZ_CHECK(s.days.empty());
        return;
    }
    FUZZ_CHECK(placeOk(place));
    FUZZ_CHECK(!s.days.empty() && s.days.front().date == first && s.days.back().date == last);
    for (size_t i = 0; i < s.days.size(); ++i) {
        const LocalDay& d = s.days[i];
        if (i > 0) FUZZ_CHECK(d.start == s.days[i - 1].end && s.days[i - 1].date < d.date);
        FUZZ_CHECK(d.end - d.start == day);
        for (const Event& e : d.events) FUZZ_CHECK(e.at >= d.start && e.at < d.end);
        FUZZ_CHECK(d.moonAtNoon.name[0] != '\0');
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    Reader in(data, size);
    const uint8_t mapped = in.byte();
    Place place;
    place.latitudeDeg = in.field(mapped & 1, -90.5, 90.5);
    place.longitudeDeg = in.field(mapped & 2, -180.5, 180.5);
    place.elevationM = in.field(mapped & 4, -1100, 10100);
    const double from = in.field(mapped & 8, spanStart - 3 * day, spanEnd + day);
    // A span of up to 40 days when mapped, so that a run stays short; a raw
    // end may be anything, but a served span is capped the same way.
    double to = mapped & 16 ? from + in.within(-day, 40 * day) : in.raw();
    if (inSpan(from) && inSpan(to) && to - from > 40 * day) to = from + 40 * day;
    checkEvents(place, from, to);
    checkPhases(from, to);
    checkPhaseAt(from);
    checkAltitudes(place, from);
    checkLocalDays(place, in);
    return 0;
}
