/*
 * Decides which periods of a day an output keeps and puts that choice into names and words.
 * filterPeriods erases, in place, what keepsPeriod rejects; keepsPeriod checks the kind, then the
 * day's rating, then the overlap with spans that daylightOf rebuilds from the day's sun events.
 * The lookups from text compare against the same names that are written out, so both directions
 * share one spelling.
 */
#include "export/period_filter.h"

#include <algorithm>
#include <cctype>

#include "export/rating.h"
#include "export/writer_text.h"

namespace quorvale::exporting {

bool filtersPeriods(const PeriodFilter& filter) {
    return filter.periods != PeriodChoice::all || filter.sunUpOnly || filter.leastRating;
}

std::vector<std::pair<events::UtSeconds, events::UtSeconds>> daylightOf(
    const events::LocalDay& day) {
    std::vector<std::pair<events::UtSeconds, events::UtSeconds>> spans;
    if (day.skipped) return spans;
    // The walk below relies on day.events being in time order.
    std::vector<const events::Event*> sun;
    for (const events::Event& event : day.events)
        if (isSunriseOrSunset(event.kind)) sun.push_back(&event);
    // Up at the day's start: the first event sets it, or none comes and it is up all day.
    bool up = sun.empty() ? day.sun == events::AllDay::up
                          : sun.front()->kind == events::EventKind::sunset;
    events::UtSeconds rose = day.start;
    for (const events::Event* event : sun) {
        // An event that repeats the current state is ignored. A sunset at 01:00 and a sunrise at
        // 03:00 give two spans: day start to 01:00, and 03:00 to day end.
        if (event->kind == events::EventKind::sunrise && !up) {
            rose = event->at;
            up = true;
        } else if (event->kind == events::EventKind::sunset && up) {
            if (event->at > rose) spans.emplace_back(rose, event->at);
            up = false;
        }
    }
    if (up && day.end > rose) spans.emplace_back(rose, day.end);
    return spans;
}

bool keepsPeriod(const PeriodFilter& filter, const DayRecord& day, const Period& period) {
    if (filter.periods == PeriodChoice::major && period.kind != PeriodKind::major) return false;
    if (filter.periods == PeriodChoice::minor && period.kind != PeriodKind::minor) return false;
    // The comparison needs the labels declared from worst to best. All periods of a day pass or
    // fail it together.
    if (filter.leastRating && day.rating.label < *filter.leastRating) return false;
    if (filter.sunUpOnly) {
        // Touching is not overlap: a period that ends exactly at sunrise is dropped. Only this
        // day's own spans count, even for a period that runs past midnight.
        for (const auto& [rise, set] : daylightOf(day.day))
            if (period.start < set && period.end > rise) return true;
        return false;
    }
    return true;
}

void filterPeriods(const PeriodFilter& filter, std::vector<DayRecord>& days) {
    if (!filtersPeriods(filter)) return;
    for (DayRecord& day : days)
        std::erase_if(day.periods,
                      [&](const Period& period) { return !keepsPeriod(filter, day, period); });
}

std::string_view periodChoiceName(PeriodChoice choice) {
    switch (choice) {
        case PeriodChoice::major:
            return "major";
        case PeriodChoice::minor:
            return "minor";
        case PeriodChoice::all:
            break;
    }
    return "all";
}

std::optional<PeriodChoice> periodChoiceNamed(std::string_view name) {
    // Case matters here, unlike in ratingLabelNamed.
    for (PeriodChoice choice : {PeriodChoice::all, PeriodChoice::major, PeriodChoice::minor})
        if (name == periodChoiceName(choice)) return choice;
    return std::nullopt;
}

std::optional<RatingLabel> ratingLabelNamed(std::string_view text) {
    std::string upper(text);
    // toupper is undefined for negative values other than EOF, hence the unsigned char.
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (RatingLabel label : labelsHighFirst)
        if (upper == labelText(label)) return label;
    return std::nullopt;
}

std::string filterWords(const PeriodFilter& filter) {
    std::vector<std::string> parts;
    if (filter.periods != PeriodChoice::all)
        parts.push_back(std::string(periodChoiceName(filter.periods)) + " periods only");
    if (filter.sunUpOnly) parts.emplace_back("periods that overlap daylight");
    // The top label here is excellent, so it goes without "or better".
    if (filter.leastRating)
        parts.push_back("days rated " + std::string(labelText(*filter.leastRating)) +
                        (*filter.leastRating == RatingLabel::excellent ? "" : " or better"));
    std::string text;
    for (const std::string& part : parts) text += (text.empty() ? "" : "; ") + part;
    return text;
}

}  // namespace quorvale::exporting
