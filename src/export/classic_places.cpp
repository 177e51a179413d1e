/*
 * Builds a place's record by the classic method: the dates from the day before the request to the
 * day after it go through the classic moon estimate, whose printed times become events on a
 * ClassicClock. placeRecordFrom makes the record from those days, and a second pass over its days
 * adds the printed texts and sets curve and rating from the classic chart. The zone number found
 * from the longitude drives both the zone labels and the clock; a longitude or date outside the
 * classic range gives a reason and no record.
 */
#include "export/classic_places.h"

#include <cmath>
#include <memory>
#include <string>

#include "classic/calendar.h"
#include "classic/classic_times.h"
#include "classic/prime_times.h"
#include "classic/zone_label.h"
#include "classic/zone_number.h"
#include "core/calendar_types.h"
#include "events/civil_dates.h"
#include "export/day_records.h"
#include "export/local_time_text.h"
#include "export/rating.h"

namespace quorvale::exporting {

namespace {

constexpr int secondsPerHour = 3600;
constexpr long secondsPerDay = 86400;

bool daylightMonth(int month) { return month > 4 && month < 11; }

// The classic clock: the zone's standard offset, and from May to October
// with the daylight flag one hour more, changing at local midnight. The
// day that gains the hour (1 May) starts an hour early, so 30 April lasts
// 23 hours and 31 October 25.
class ClassicClock final : public events::TimeZone {
  public:
    ClassicClock(int zoneNumber, bool daylight) : zoneNumber_(zoneNumber), daylight_(daylight) {}

    std::string name() const override {
        std::string name = zoneLabel(static_cast<float>(zoneNumber_), 0);
        if (daylight_) name += ", daylight May to October";
        return name;
    }

    events::ZoneOffset offsetAt(events::UtSeconds at) const override {
        const double standard = -zoneNumber_ * secondsPerHour;
        // The standard offset gives a first guess of the date, an hour behind while daylight
        // holds. In zone 5 with daylight, 1 May starts at 04:00 UT; 04:30 UT reads 23:30 on 30
        // April by standard time, and the check of the next date's start moves it to 1 May.
        const long day = static_cast<long>(std::floor((at + standard) / secondsPerDay));
        events::LocalDate date = events::civilFromDays(day);
        if (startOfDay(date) > at) {
            date = events::civilFromDays(day - 1);
        } else if (const events::LocalDate next = events::nextDate(date); startOfDay(next) <= at) {
            date = next;
        }
        return offsetOn(date);
    }

    events::UtSeconds startOfDay(const events::LocalDate& date) const override {
        return static_cast<double>(events::daysFromCivil(date)) * secondsPerDay -
               offsetOn(date).offsetSeconds;
    }

  private:
    events::ZoneOffset offsetOn(const events::LocalDate& date) const {
        static constexpr char letters[] = "ECMP";
        const bool dst = daylight_ && daylightMonth(events::monthOf(date));
        // The index fits zone numbers 5 to 8 only. Zone 6 in June with daylight gives CDT and -5
        // hours, -18000 seconds.
        std::string abbreviation{letters[zoneNumber_ - 5], dst ? 'D' : 'S', 'T'};
        return {(-zoneNumber_ + (dst ? 1 : 0)) * secondsPerHour, abbreviation};
    }

    int zoneNumber_;
    bool daylight_;
};

// " 5:07" -> seconds after the start of the day; the text's own minutes, so
// that the periods peak at the minute printed.
double secondsOfText(const std::string& text) {
    // The text must hold digits on both sides of a colon, since stoi throws where it finds no
    // number; it skips the leading blank. " 5:07" gives (5 * 60 + 7) * 60 = 18420.
    const std::size_t colon = text.find(':');
    return (std::stoi(text.substr(0, colon)) * 60.0 + std::stoi(text.substr(colon + 1))) * 60.0;
}

// One date through the classic calculation, as the table's loop does it.
struct ClassicDate {
    ClassicTimes times;
    events::LocalDay day;
};

ClassicDate classicDate(const CalendarTables& tables, const events::TimeZone& clock,
                        const events::LocalDate& date, float longitude, float zoneNumber,
                        DaylightFlag daylightFlag) {
    const DateInfo info = dateFromCalendar(tables, calendarDateOf(date));
    const MoonOverhead overhead =
        estimateMoonOverhead(info.julianDayNumber, info.date.month, longitude, daylightFlag);
    const PrimeTimes prime = computePrimeTimes(overhead);
    // The overhead time is the one the prime times were built around: the
    // later of the two when the underfoot came first.
    const double t = overhead.minutes / 60.0 + overhead.hour;
    // t is in hours, like the two prime times. With 3.2 and 15.6 and t at 15.6, the later one is
    // nearer and is the overhead.
    const bool overheadLater = std::fabs(prime.later - t) < std::fabs(prime.earlier - t);
    ClassicDate result;
    result.times.overheadText = overheadLater ? prime.laterText : prime.earlierText;
    result.times.underfootText = overheadLater ? prime.earlierText : prime.laterText;
    result.times.zoneLabel = zoneLabel(zoneNumber, overhead.daylightInEffect);

    events::LocalDay& day = result.day;
    day.date = date;
    day.start = clock.startOfDay(date);
    day.end = clock.startOfDay(events::nextDate(date));
    using events::EventKind;
    // An empty text adds no event: the date then has no such time, and secondsOfText could not
    // read it.
    const auto add = [&](EventKind kind, const std::string& text) {
        if (!text.empty()) day.events.push_back({kind, day.start + secondsOfText(text)});
    };
    // Underfoot goes in first when the overhead is the later, which keeps the day's events in time
    // order.
    if (overheadLater) add(EventKind::moonUnderfoot, result.times.underfootText);
    add(EventKind::moonOverhead, result.times.overheadText);
    if (!overheadLater) add(EventKind::moonUnderfoot, result.times.underfootText);
    return result;
}

}  // namespace

bool classicServesLongitude(double longitudeDeg) {
    // Narrowed to float as buildClassicPlace does it, so that a longitude at the edge of a zone
    // gets the same answer in both.
    return zoneNumberOf(static_cast<float>(longitudeDeg)).has_value();
}

std::shared_ptr<const events::TimeZone> classicClock(double longitudeDeg, bool daylight) {
    const std::optional<float> zoneNumber = zoneNumberOf(static_cast<float>(longitudeDeg));
    if (!zoneNumber) return nullptr;
    return std::make_shared<ClassicClock>(static_cast<int>(*zoneNumber), daylight);
}

bool classicServesDate(const events::LocalDate& date) {
    return events::yearOf(date) >= 1901 && events::yearOf(date) <= 2099;
}

bool classicServesDays(const events::LocalDate& from, const events::LocalDate& to) {
    // A request from 1901-01-02 needs 1901-01-01, which is served; one from 1901-01-01 would need
    // a day of 1900.
    return classicServesDate(events::addDays(from, -1)) &&
           classicServesDate(events::addDays(to, 1));
}

PlaceBuild buildClassicPlace(const Request& request, const RequestPlace& place) {
    PlaceBuild build;
    if (request.to < request.from) {
        build.whyNot = "the last day comes before the first";
        return build;
    }
    // The classic program keeps the longitude as a float, as LOCFILE.DAT does.
    const float longitude = static_cast<float>(place.longitudeDeg);
    const std::optional<float> zoneNumber = zoneNumberOf(longitude);
    if (!zoneNumber) {
        build.whyNot = classicLongitudesRule;
        return build;
    }
    const events::LocalDate first = events::addDays(request.from, -1);
    const events::LocalDate last = events::addDays(request.to, 1);
    if (!classicServesDate(first) || !classicServesDate(last)) {
        build.whyNot = classicDatesRule;
        return build;
    }
    CalendarTables tables;
    fillCalendarTables(tables);
    const DaylightFlag daylightFlag = request.daylight ? DaylightFlag::yes : DaylightFlag::no;
    // Clock and estimate take the same daylight setting, because the estimate's texts are placed
    // on this clock's days.
    auto clock = std::make_shared<ClassicClock>(static_cast<int>(*zoneNumber), request.daylight);

    std::vector<events::LocalDay> days;
    std::vector<ClassicTimes> times;
    for (events::LocalDate date = first; date <= last; date = events::nextDate(date)) {
        ClassicDate classic =
            classicDate(tables, *clock, date, longitude, *zoneNumber, daylightFlag);
        days.push_back(std::move(classic.day));
        times.push_back(std::move(classic.times));
    }
    PlaceRecord record = placeRecordFrom(request, place, std::move(clock), days);
    // The rating as the classic chart draws it for the location: the
    // latitude and the daylight flag as LOCFILE.DAT keeps them.
    Location location;
    location.latitude = static_cast<float>(place.latitudeDeg);
    location.longitude = longitude;
    location.daylightFlag = request.daylight ? "Y" : "N";
    for (std::size_t i = 0; i < record.days.size(); ++i) {
        DayRecord& day = record.days[i];
        // times begins a day before the request: for 10 to 12 June it holds 9 to 13 June, so the
        // record's first day, the 10th, is times[1].
        day.classic = times[i + 1];
        const events::LocalDate& date = day.day.date;
        DayTimes chartTimes;
        classicDayTimes(location, dateFromCalendar(tables, calendarDateOf(date)), true, chartTimes);
        ChartCurve chart{};
        classicChartCurve(location, chartTimes, chart);
        // The day's own length goes along, as it is not always 24 hours: with daylight 30 April
        // has 82800 seconds and 31 October 90000.
        day.curve = classicDayCurve(chart, day.day.end - day.day.start);
        day.rating = rateClassicChart(chart);
    }
    build.record = std::move(record);
    return build;
}

}  // namespace quorvale::exporting
