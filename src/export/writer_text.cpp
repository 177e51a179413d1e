/*
 * Holds the words and the text cleaning that the writers share. Event kinds are looked up in one
 * table that keeps the wording for people beside the key for programs; the other names come from a
 * switch or a two-way choice. Numbers go through appendFixedText, which fixedText wraps.
 * withoutControls builds on wellFormedUtf8 and then asks isControlAt about each position.
 */
#include "export/writer_text.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "text/utf8.h"

namespace quorvale::exporting {

namespace {

struct EventWords {
    events::EventKind kind;
    std::string_view name;  // for people: "moon overhead"
    std::string_view key;   // for programs: "moon_overhead"
};

// A kind with no row here gets an empty name and an empty key, so a new kind needs its row. The
// views handed out point at string literals and stay valid for the whole run.
constexpr std::array<EventWords, 7> eventWords = {{
    {events::EventKind::moonOverhead, "moon overhead", "moon_overhead"},
    {events::EventKind::moonUnderfoot, "moon underfoot", "moon_underfoot"},
    {events::EventKind::moonrise, "moonrise", "moonrise"},
    {events::EventKind::moonset, "moonset", "moonset"},
    {events::EventKind::sunrise, "sunrise", "sunrise"},
    {events::EventKind::sunset, "sunset", "sunset"},
    {events::EventKind::solarNoon, "solar noon", "solar_noon"},
}};

const EventWords* wordsOf(events::EventKind kind) {
    for (const EventWords& words : eventWords) {
        if (words.kind == kind) return &words;
    }
    return nullptr;
}

}  // namespace

std::string_view eventName(events::EventKind kind) {
    const EventWords* words = wordsOf(kind);
    return words ? words->name : "";
}

std::string_view eventKey(events::EventKind kind) {
    const EventWords* words = wordsOf(kind);
    return words ? words->key : "";
}

std::string_view periodKindName(PeriodKind kind) {
    return kind == PeriodKind::major ? "major" : "minor";
}

std::string_view phaseEventName(events::PhaseKind kind) {
    switch (kind) {
        case events::PhaseKind::newMoon:
            return "new moon";
        case events::PhaseKind::firstQuarter:
            return "first quarter";
        case events::PhaseKind::fullMoon:
            return "full moon";
        case events::PhaseKind::lastQuarter:
            return "last quarter";
    }
    // A value outside the four cases ends here with an empty name.
    return "";
}

std::string_view methodName(Method method) {
    return method == Method::accurate ? "accurate" : "classic";
}

std::string_view allDayName(events::AllDay allDay) {
    switch (allDay) {
        case events::AllDay::up:
            return "up";
        case events::AllDay::down:
            return "down";
        case events::AllDay::no:
            break;
    }
    return "";
}

std::string periodSummary(const Period& period) {
    return std::string(period.kind == PeriodKind::major ? "Major" : "Minor") +
           " period: " + std::string(eventName(period.event));
}

bool isSunriseOrSunset(events::EventKind kind) {
    return kind == events::EventKind::sunrise || kind == events::EventKind::sunset;
}

std::vector<events::UtSeconds> timesOf(const events::LocalDay& day, events::EventKind kind) {
    std::vector<events::UtSeconds> times;
    for (const events::Event& event : day.events) {
        if (event.kind == kind) times.push_back(event.at);
    }
    return times;
}

std::size_t characterCount(std::string_view text) {
    std::size_t count = 0;
    for (char c : text) {
        // Continuation bytes have the form 10xxxxxx, so only the first byte of a sequence counts:
        // "ã" is C3 A3 and adds 1. A combining mark adds 1 of its own.
        if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++count;  // not a continuation byte
    }
    return count;
}

void appendFixedText(std::string& text, double value, int decimals) {
    // to_chars writes the exact decimal rounding of the value, as printf does.
    char digits[400];
    // A negative count of decimals means 6, as in printf, and 40 is the most. The largest double
    // has 309 digits before the point, so with sign, point and 40 decimals it takes 351
    // characters, within the buffer's 400.
    const auto written =
        std::to_chars(digits, digits + sizeof digits, value, std::chars_format::fixed,
                      decimals < 0 ? 6 : std::min(decimals, 40));
    std::string_view number(digits, static_cast<std::size_t>(written.ptr - digits));
    if (written.ec != std::errc()) number = "nan";
    // "-0.0000" reads as a sign that is not there.
    if (number.size() > 1 && number[0] == '-' &&
        number.find_first_not_of("-0.") == std::string_view::npos)
        number.remove_prefix(1);
    // A value of -0.00004 at 4 decimals has lost its sign by here, while "-0.0001" keeps it
    // because of its last digit.
    text.append(number);
}

std::string fixedText(double value, int decimals) {
    std::string text;
    appendFixedText(text, value, decimals);
    return text;
}

std::string wellFormedUtf8(std::string_view text) {
    std::string sound;
    sound.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Sequence sequence = utf8::decode(text, at);
        // Moves on by one byte only, so each byte that starts no sound sequence gets its own
        // U+FFFD and the bytes after it are still tried.
        if (sequence.length == 0) {
            sound += "\xEF\xBF\xBD";  // U+FFFD
            ++at;
            continue;
        }
        sound.append(text.substr(at, sequence.length));
        at += sequence.length;
    }
    return sound;
}

std::string withoutControls(std::string_view given) {
    // Sound UTF-8 first, so that dropping a control never joins two bytes
    // into another.
    const std::string sound = wellFormedUtf8(given);
    const std::string_view text = sound;
    std::string kept;
    for (std::size_t at = 0; at < text.size(); ++at) {
        if (!isControlAt(text, at)) {
            kept += text[at];
        } else if (static_cast<unsigned char>(text[at]) == 0xc2) {
            // This step and the loop's own pass both bytes, so U+0085 (C2 85) goes whole.
            ++at;  // the two bytes of a C1 control
        }
    }
    return kept;
}

bool isWellFormedUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const utf8::Sequence sequence = utf8::decode(text, at);
        if (sequence.length == 0) return false;
        at += sequence.length;
    }
    return true;
}

bool isControlAt(std::string_view text, std::size_t at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x20 || byte == 0x7f) return true;
    // U+0080 to U+009F: C2 80 to C2 9F.
    return byte == 0xc2 && at + 1 < text.size() &&
           static_cast<unsigned char>(text[at + 1]) >= 0x80 &&
           static_cast<unsigned char>(text[at + 1]) <= 0x9f;
}

}  // namespace quorvale::exporting
