/*
 * Turns one ask into a checked request with its zones and notes, or into a refusal that names the
 * field at fault and says what to do instead. The steps of the plan share one Planner and throw a
 * Mistake at the first thing they cannot accept; it ends the planning, unless it concerns a place
 * from a list and the ask lets bad ones be skipped. Places are settled first because they give the
 * zones, and the zones come before the days because the first place's clock decides what today is.
 * Filters and output are checked last, when the format and the number of places are known.
 */
#include "export/export_plan.h"

#include <sys/stat.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <map>
#include <unordered_map>

#include "core/number_text.h"
#include "events/civil_dates.h"
#include "events/engine_checks.h"
#include "export/classic_places.h"
#include "export/formats.h"
#include "export/html_writer.h"
#include "export/local_time_text.h"
#include "export/period_filter.h"
#include "export/request_text.h"
#include "export/writer_text.h"
#include "places/fold_name.h"
#include "places/places.h"
#include "places/shipped_gazetteer.h"
#include "zones/system_zones.h"
#include "zones/zone_lookup.h"

namespace quorvale::exporting {

namespace {

// A refusal met inside the planning, caught at its top.
struct Mistake {
    Refusal refusal;
};

// The planning of one ask: the ask, the setting and the notes so far.
struct Planner {
    // The ask and the setting are borrowed, so a Planner must not outlive the call that made it.
    const ExportAsk& ask;
    const PlanSetting& setting;
    std::vector<std::string> notes;
    // The names looked up so far: the place each gave, its notes (by their
    // number in notes) and how often it was asked.
    struct Named {
        RequestPlace place;
        std::vector<std::size_t> notes;
        // Starts at 1 because an entry is made by the first asking; repeats add to it in cityPlace
        // and placesOf puts the total into the notes.
        std::size_t times = 1;
    };
    std::map<std::string, Named> named{};
    std::vector<std::string> skipped{};

    // Words a field by the setting's own naming function where there is one, else as the command
    // line option, so that a refusal speaks of what its reader filled in.
    std::string name(Field field) const {
        return std::string(setting.names ? setting.names(field) : optionNameOf(field));
    }
    // Does not return, and the callers build on that: gazetteerOf, for one, dereferences its
    // pointer right after the check.
    [[noreturn]] void refuse(Field field, std::string line) const {
        throw Mistake{{field, std::move(line)}};
    }
    ExportPlan plan();
    RequestPlace cityPlace(const PlaceAsk& place);
    RequestPlace pointPlace(double latitude, double longitude, const std::string& what);
    std::vector<RequestPlace> placesOf(bool& daylight);
    std::vector<std::shared_ptr<const events::TimeZone>> zonesOf(std::vector<RequestPlace>& places);
    void setDays(const std::vector<std::shared_ptr<const events::TimeZone>>& zones,
                 Request& request);
    void setPeriodsAndOutputs(Request& request);
};

std::string quoted(const std::string& text) { return quotedText(text); }

// A number as briefly as it reads back: "91", "-180.5".
std::string shortText(double value) {
    // The shortest text that reads back as the same double takes at most 24 characters, so 32 are
    // enough.
    char text[32];
    const auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

std::string coordinatesName(double latitude, double longitude) {
    return fixedText(latitude, 4) + ", " + fixedText(longitude, 4);
}

// Gives the gazetteer or refuses the city, pointing to coordinates as the way round. The reason is
// preset for a setting without a gazetteer function; a function that is there receives the string
// and can put its own reason into it.
const places::Gazetteer& gazetteerOf(const Planner& p) {
    std::string whyNot = "the program has no gazetteer";
    const places::Gazetteer* gazetteer =
        p.setting.gazetteer ? p.setting.gazetteer(whyNot) : nullptr;
    if (!gazetteer)
        p.refuse(Field::city, whyNot + "; give " + p.name(Field::latitude) + " and " +
                                  p.name(Field::longitude) + " instead of " + p.name(Field::city));
    return *gazetteer;
}

// Coordinates are compared exactly, which suits two readings of one gazetteer entry; no tolerance
// is meant here, unlike the merging in placesOf.
bool samePlace(const places::WorldPlace& a, const places::WorldPlace& b) {
    return a.name == b.name && a.country == b.country && a.region == b.region &&
           a.latitudeDeg == b.latitudeDeg && a.longitudeDeg == b.longitudeDeg;
}

// What to add to a name to take the place: its region where that picks it,
// else its country, else both (", IL", ", FR", ", 11, FR").
std::string pickingSuffix(const places::Gazetteer& gazetteer, const std::string& name,
                          const places::WorldPlace& place) {
    std::vector<std::string> suffixes;
    // A region is offered alone only where the gazetteer has a name for it. One without a name is
    // still tried, but together with its country, as in ', 11, FR'.
    if (!places::regionName(gazetteer, place).empty()) suffixes.push_back(", " + place.region);
    suffixes.push_back(", " + place.country);
    if (!place.region.empty()) suffixes.push_back(", " + place.region + ", " + place.country);
    // Each candidate is tried by a real search and taken only if the wanted place comes out first,
    // so the advice in the note does what it says when typed. The order puts the shorter additions
    // first.
    for (const std::string& suffix : suffixes) {
        const places::Found found = places::findPlaces(gazetteer, name + suffix, 1);
        if (!found.fits.empty() && samePlace(found.fits.front(), place)) return suffix;
    }
    // No candidate brought the place to the front, so the first is given all the same. The list is
    // not empty, as the country is pushed in every case.
    return suffixes.front();
}

// Goes from the typed name to a place: refuses a blank name, answers from named if it was asked
// before, and otherwise searches, takes the first fit and notes what else it could have meant. An
// entry is made only after the search succeeded, so a refused name is searched and refused afresh
// each time it comes.
RequestPlace Planner::cityPlace(const PlaceAsk& asked) {
    const places::Gazetteer& gazetteer = gazetteerOf(*this);
    const std::string typed(trimmedText(asked.city));
    const std::string city = name(Field::city);
    // Only the part before the first comma is tested, so ', FR' is refused as having no name.
    // Without a comma, find gives npos and substr takes the whole text.
    if (places::matchKey(typed.substr(0, typed.find(','))).empty())
        refuse(Field::city, city + " needs a place's name, such as " + city + " Chicago or " +
                                city + " \"Paris, FR\"");
    // A name asked again (a --cities file of many lines), however its case,
    // accents and blanks, is looked up and noted once.
    std::string asking;
    // Builds the key part by part, so that a comma still separates name from region or country.
    // 'Paris, FR' has 9 characters: the parts start at 0 and 6, then start becomes 10 and the loop
    // ends. The <= lets an empty last part count, so the text after a closing comma is a part too.
    for (std::size_t start = 0; start <= typed.size();) {
        const std::size_t comma = std::min(typed.find(',', start), typed.size());
        asking += places::matchKey(std::string_view(typed).substr(start, comma - start)) + ",";
        start = comma + 1;
    }
    if (const auto again = named.find(asking); again != named.end()) {
        // A repeat adds to the count and to nothing else; its notes were written at the first
        // asking and get the total in placesOf.
        ++again->second.times;
        return again->second.place;
    }
    const places::Found found = places::findPlaces(gazetteer, typed, 1);
    if (found.fits.empty()) {
        // Without a fit the refusal depends on what else was found: with no place beginning this
        // way it asks for coordinates, otherwise it offers the first of those places.
        if (found.beginning.empty())
            refuse(Field::city, "no place of 500 people or more is called " + quoted(typed) +
                                    "; give " + name(Field::latitude) + " and " +
                                    name(Field::longitude) + " (and " + name(Field::name) + ")");
        refuse(Field::city, "no place is called " + quoted(typed) + "; did you mean " +
                                places::placeTitle(gazetteer, found.beginning.front()) +
                                "? (quorvale cities " + quoted(typed) +
                                " lists the places it begins)");
    }
    const places::WorldPlace& place = found.fits.front();
    RequestPlace taken{places::placeTitle(gazetteer, place), place.latitudeDeg, place.longitudeDeg,
                       place.zone};
    // Fit 0 is the one taken, so the rivals start at 1; five of them are kept at most.
    for (std::size_t i = 1; i < found.fits.size() && taken.alternatives.size() < 5; ++i) {
        const places::WorldPlace& other = found.fits[i];
        // A rival with less than a tenth of the taken place's people ends the list. Against
        // 183,981 people, 18,399 is still listed and 18,398 stops the loop. Being a break, it also
        // leaves out whatever fits come after.
        if (other.population * 10 < place.population) break;
        taken.alternatives.push_back({places::placeTitle(gazetteer, other), other.latitudeDeg,
                                      other.longitudeDeg, other.population});
    }
    Named& entry = named[asking];
    entry.place = taken;
    if (!found.note.empty()) {
        // The note is remembered by its index, taken before the push, because the vector may move
        // its strings as it grows and the text is added to later.
        entry.notes.push_back(notes.size());
        notes.push_back(typed + ": " + found.note);
    }
    // The alternatives are filled from fit 1 on without gaps, so a list with anything in it means
    // that fits[1] exists and is its first entry.
    if (!taken.alternatives.empty()) {
        // "Geneva: took Genève, CH (183,981); for Geneva, IL add ', IL'"
        const std::string suffix = pickingSuffix(gazetteer, typed, found.fits[1]);
        entry.notes.push_back(notes.size());
        notes.push_back(typed + ": took " + taken.name + " (" + withThousands(place.population) +
                        "); for " + typed + suffix + " add '" + suffix + "'");
    }
    return taken;
}

// Coordinates named after the nearest place of the gazetteer: "12 km NE of
// Bemidji, MN, US"; as numbers where there is no gazetteer.
std::string pointName(const Planner& p, double latitude, double longitude) {
    // The reason is dropped here: without a gazetteer a point loses its descriptive name and
    // nothing more, while a city cannot be found at all.
    std::string whyNot;
    const places::Gazetteer* gazetteer =
        p.setting.gazetteer ? p.setting.gazetteer(whyNot) : nullptr;
    if (!gazetteer) return coordinatesName(latitude, longitude);
    const std::vector<places::NearPlace> near =
        places::nearestPlaces(*gazetteer, latitude, longitude, 1);
    if (near.empty()) return coordinatesName(latitude, longitude);
    const std::string title = places::placeTitle(*gazetteer, near.front().place);
    const long km = std::lround(near.front().distanceKm);
    // Distances are rounded to whole kilometres, so anything under half a kilometre counts as
    // being at the place and takes its title alone.
    if (km < 1) return title;
    static constexpr const char* points[] = {"N", "NE", "E", "SE", "S", "SW", "W", "NW"};
    // Rounds the bearing to the nearest of eight points: 50 / 45 is 1.11, giving 1, NE; 350 / 45
    // is 7.78, giving 8, which the remainder folds back to 0, N.
    const auto point = static_cast<std::size_t>(std::lround(near.front().bearingDeg / 45)) % 8;
    return std::to_string(km) + " km " + points[point] + " of " + title;
}

// Checks a pair of coordinates and gives it a name and a zone. The text in what opens each
// refusal; placesOf relies on this when it decides whether the origin still has to be put in
// front.
RequestPlace Planner::pointPlace(double latitude, double longitude, const std::string& what) {
    // Written as a negated <= so that NaN, for which every such comparison is false, is refused as
    // well.
    if (!(std::fabs(latitude) <= 90))
        refuse(Field::latitude, what + ": latitude " + fixedText(latitude, 4) +
                                    " is out of range: it must lie between -90 and 90");
    if (!(std::fabs(longitude) <= 180))
        refuse(Field::longitude, what + ": longitude " + fixedText(longitude, 4) +
                                     " is out of range: it must lie between -180 and 180");
    // The zone of the coordinates only where it is used: not under --tz, nor
    // for the classic method, which keeps its own clock.
    const bool ownZone = ask.zone.empty() && ask.method == Method::accurate;
    // The name made here is a default that placesOf may replace. For the classic method the zone
    // comes out empty, since plan refuses a zone with that method before any place is resolved.
    return {pointName(*this, latitude, longitude), latitude, longitude,
            ownZone ? std::string(zones::zoneForCoordinates(latitude, longitude)) : ask.zone};
}

// Resolves the asked places in their order, merges those that turn out to be the same and then
// applies the one name the ask may give. The daylight argument is written only for a place taken
// from the location; otherwise the caller's value stands.
std::vector<RequestPlace> Planner::placesOf(bool& daylight) {
    if (ask.places.empty())
        refuse(Field::places, "name a place: " + name(Field::city) + " NAME, " +
                                  name(Field::latitude) + " DEG " + name(Field::longitude) +
                                  " DEG, or " + name(Field::here));
    std::vector<RequestPlace> found;
    for (const PlaceAsk& asked : ask.places) {
        try {
            // A fault found before the planning is raised inside the try, so that it gets the same
            // origin prefix and the same chance of being skipped as one found here.
            if (!asked.wrong.empty()) refuse(Field::cities, asked.wrong);
            switch (asked.by) {
                case PlaceAsk::By::city:
                    found.push_back(cityPlace(asked));
                    break;
                case PlaceAsk::By::point: {
                    // Coordinates of the fields themselves are said as typed.
                    if (asked.origin.empty()) {
                        // pointPlace would refuse the same values, but shows them to four
                        // decimals: 90.00001 would then read as 90.0000 and seem to be in range.
                        if (!(std::fabs(asked.latitudeDeg) <= 90))
                            refuse(Field::latitude,
                                   name(Field::latitude) + " " + shortText(asked.latitudeDeg) +
                                       " is out of range: it must lie between -90 and 90");
                        if (!(std::fabs(asked.longitudeDeg) <= 180))
                            refuse(Field::longitude,
                                   name(Field::longitude) + " " + shortText(asked.longitudeDeg) +
                                       " is out of range: it must lie between -180 and 180");
                    }
                    const std::string what =
                        asked.origin.empty() ? name(Field::latitude) + "/" + name(Field::longitude)
                                             : asked.origin;
                    found.push_back(pointPlace(asked.latitudeDeg, asked.longitudeDeg, what));
                    // A given name wins; without one the name built from the nearest place or the
                    // numbers stays.
                    if (!asked.name.empty()) found.back().name = asked.name;
                    break;
                }
                case PlaceAsk::By::location:
                    found.push_back(
                        pointPlace(asked.latitudeDeg, asked.longitudeDeg, name(Field::here)));
                    found.back().name = asked.name;
                    // The location brings its own daylight setting, which plan uses where the ask
                    // itself does not set one.
                    daylight = asked.daylight;
                    break;
            }
        } catch (Mistake& mistake) {
            // Puts the origin in front so that the reader can tell which entry is meant.
            // pointPlace has already begun its line with it, and the test keeps it from appearing
            // twice.
            if (!asked.origin.empty() && !mistake.refusal.line.starts_with(asked.origin))
                mistake.refusal.line = asked.origin + ": " + mistake.refusal.line;
            // A place without an origin was asked for directly, so its refusal ends the planning
            // even when bad places may be skipped. The bare throw passes on the same object, with
            // the line as changed above.
            if (asked.origin.empty() || !ask.skipBadPlaces) throw;
            skipped.push_back(mistake.refusal.line);
        }
    }
    // The ask named at least one place, and each one was kept, skipped or thrown out of the loop,
    // so an empty result means that skipped has a first line to quote.
    if (found.empty())
        refuse(Field::cities, "every place asked was skipped (" + skipped.front() + ")");
    // Done after the loop because only now are the counts final. The notes are reached by index,
    // so the map's alphabetical order does not disturb theirs.
    for (const auto& [typed, entry] : named)
        if (entry.times > 1)
            for (const std::size_t note : entry.notes)
                notes[note] +=
                    " (asked " + withThousands(static_cast<std::int64_t>(entry.times)) + " times)";
    // A place asked twice (by the same name, or by a name and its
    // coordinates) is computed and written once, where it was first asked:
    // its calendar events would otherwise share their UIDs.
    std::vector<RequestPlace> once;
    // This list and the next run parallel to once: index k means the same place in all three, so
    // they must grow together.
    std::vector<std::size_t> asked;              // how often each kept place was asked
    std::vector<std::vector<std::string>> also;  // its other names
    // The kept places by their cell of 1e-4 degrees: a place asked again lies
    // in its own cell or a neighbour, so that it is found without comparing
    // it with every place kept before it (a --cities file of 26,000 lines).
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> cells;
    // Packs the two cell numbers into one key, latitude in the upper 32 bits. Cells reach about
    // 900,000 and 1,800,000 either way, so both fit and different cells get different keys. The
    // mask cuts off the sign bits of a negative longitude, which would otherwise alter the
    // latitude half.
    const auto cellKey = [](long long latitude, long long longitude) {
        return (static_cast<std::uint64_t>(latitude) << 32) ^
               (static_cast<std::uint64_t>(longitude) & 0xffffffffu);
    };
    for (RequestPlace& place : found) {
        // Places must agree in zone as well as position, since the same spot on two clocks gives
        // different times and is worth writing twice.
        const auto same = [&](const RequestPlace& kept) {
            return std::fabs(kept.latitudeDeg - place.latitudeDeg) < 1e-4 &&
                   std::fabs(kept.longitudeDeg - place.longitudeDeg) < 1e-4 &&
                   kept.zone == place.zone;
        };
        // The first kept place that is the same, as a search of all would find.
        std::size_t k = once.size();
        // Tests the range as well as finiteness, so that the cell numbers stay small enough for
        // llround and for the key. Anything else gets a placeholder cell 0 that is not used, and
        // is compared with every kept place instead.
        const bool finite = std::isfinite(place.latitudeDeg) && std::isfinite(place.longitudeDeg) &&
                            std::fabs(place.latitudeDeg) <= 90 &&
                            std::fabs(place.longitudeDeg) <= 180;
        // floor rounds down below zero too: -0.00005 gives -0.5 and cell -1. Cutting off the
        // fraction would give 0 and make the cell around zero twice as wide as the others.
        const long long latitudeCell =
            finite ? std::llround(std::floor(place.latitudeDeg * 1e4)) : 0;
        const long long longitudeCell =
            finite ? std::llround(std::floor(place.longitudeDeg * 1e4)) : 0;
        if (finite) {
            // Latitudes 41.85009 and 41.85011 are the same by the test above but fall into cells
            // 418500 and 418501, so the eight cells around must be searched too. Cells come in no
            // order of asking, hence i < k, which leaves the earliest match in k.
            for (long long dy = -1; dy <= 1; ++dy)
                for (long long dx = -1; dx <= 1; ++dx)
                    if (const auto cell =
                            cells.find(cellKey(latitudeCell + dy, longitudeCell + dx));
                        cell != cells.end())
                        for (const std::size_t i : cell->second)
                            if (i < k && same(once[i])) k = i;
        } else {
            // A search without a match gives end, which becomes once.size(), the same sign for
            // 'none' that the cell search starts from.
            k = static_cast<std::size_t>(std::find_if(once.begin(), once.end(), same) -
                                         once.begin());
        }
        if (k == once.size()) {
            // Filed before the push_back below, while once.size() is still the index this place is
            // about to get.
            if (finite) cells[cellKey(latitudeCell, longitudeCell)].push_back(once.size());
            once.push_back(std::move(place));
            asked.push_back(1);
            also.emplace_back();
            continue;
        }
        const auto kept = once.begin() + static_cast<std::ptrdiff_t>(k);
        ++asked[k];
        // The first name asked stands for the place; a different one is remembered once, to be
        // listed in the note.
        if (place.name != kept->name &&
            std::find(also[k].begin(), also[k].end(), place.name) == also[k].end())
            also[k].push_back(place.name);
    }
    // Tells of each merge, using the places' own names because the name from the ask is applied
    // further down. With two other names A and B the note gains ' (also as A, B)': the first opens
    // the bracket and the last closes it.
    for (std::size_t k = 0; k < once.size(); ++k) {
        if (asked[k] == 1) continue;
        std::string note = once[k].name + ": asked " + std::to_string(asked[k]) + " times";
        for (std::size_t i = 0; i < also[k].size(); ++i)
            note +=
                (i == 0 ? " (also as " : ", ") + also[k][i] + (i + 1 == also[k].size() ? ")" : "");
        notes.push_back(note + "; written once");
    }
    found = std::move(once);
    if (!ask.name.empty()) {
        // Counted after the merging, so one place asked in two ways can still be given a name.
        if (found.size() > 1)
            refuse(Field::name, name(Field::name) + " names one place; leave it out for several");
        found.front().name = wellFormedUtf8(ask.name);
    }
    return found;
}

// The zones of the places, each read from the tz database once.
std::vector<std::shared_ptr<const events::TimeZone>> Planner::zonesOf(
    std::vector<RequestPlace>& places) {
    // Keyed by zone name, so places in one zone share a single object. The returned list, in
    // contrast, has one entry for each place, in the order of places.
    std::map<std::string, std::shared_ptr<const events::TimeZone>> read;
    std::vector<std::shared_ptr<const events::TimeZone>> zones;
    for (RequestPlace& place : places) {
        // Written into the place itself, so that the request carries the zone that was really used
        // and the lookup below has one name to go by.
        if (!ask.zone.empty()) place.zone = ask.zone;
        // Taken by reference: the first sight of a name makes an empty entry, and the assignment
        // below fills it for the places that follow.
        auto& zone = read[place.zone];
        if (!zone) zone = zones::systemTimeZone(place.zone);
        if (!zone) {
            // An unknown zone is worded by where it came from: one the user gave is answered with
            // examples, one that belongs to the place with the option that replaces it.
            if (!ask.zone.empty())
                refuse(Field::zone, name(Field::zone) + ": unknown time zone " + quoted(ask.zone) +
                                        "; give an IANA name such as America/Chicago or "
                                        "Europe/Paris");
            refuse(Field::zone, "the tz database has no zone " + quoted(place.zone) + " for " +
                                    place.name + "; give one with " + name(Field::zone));
        }
        zones.push_back(zone);
    }
    return zones;
}

// Today on the place's clock: the zone's for the accurate method, the
// classic clock for the classic one (at a longitude it does not serve, which
// the plan refuses, the standard hours of the longitude).
LocalNow localNow(events::UtSeconds now, const Request& request, const events::TimeZone* zone) {
    // With several places in different zones, today is the date at the first one, for all of them.
    const RequestPlace& place = request.places.front();
    // Owns the classic clock until the function returns; zone is a plain pointer into it.
    std::shared_ptr<const events::TimeZone> classic;
    if (!zone) {
        classic = classicClock(place.longitudeDeg, request.daylight);
        zone = classic.get();
    }
    if (zone) return localNowOn(*zone, now);
    // Fifteen degrees make an hour: -87.65 / 15 is -5.84, which rounds to -6 hours, or -21,600
    // seconds.
    const auto standard =
        events::fixedTimeZone("", static_cast<int>(std::round(place.longitudeDeg / 15)) * 3600, "");
    return localNowOn(*standard, now);
}

// The days said in words: the first day of --from today|tomorrow, and both
// ends of --weekend and --month, which go with no other choice of days.
struct SpokenDays {
    // An end left empty is not an error: setDays then falls back on the plain dates or the number
    // of days in the ask.
    std::optional<events::LocalDate> from;
    std::optional<events::LocalDate> to;
};

SpokenDays spokenDaysOf(const Planner& p, const LocalNow& now) {
    const ExportAsk& ask = p.ask;
    SpokenDays spoken;
    if (ask.fromWord) spoken.from = dateOfWord(*ask.fromWord, now);
    if (!ask.weekend && !ask.month) return spoken;
    // With both weekend and month given, the weekend is the field at fault and the month the one
    // to leave out.
    const Field field = ask.weekend ? Field::weekend : Field::month;
    // The refusal throws, so the first clash found below ends the function and the later tests can
    // count on its absence.
    const auto notWith = [&](Field other) {
        p.refuse(field, p.name(field) + " sets the first and the last day; leave " + p.name(other) +
                            " out");
    };
    if (ask.weekend && ask.month) notWith(Field::month);
    if (ask.to) notWith(Field::to);
    if (ask.days) notWith(Field::days);
    if (ask.from || ask.fromWord) notWith(Field::from);
    if (ask.weekend) {
        spoken.from = weekendSaturday(now);
        // The second day is counted from the first, so a weekend that runs over the end of a month
        // or year comes out right.
        spoken.to = events::addDays(*spoken.from, 1);
    } else {
        spoken.from = firstDayOf(*ask.month);
        spoken.to = lastDayOf(*ask.month);
    }
    return spoken;
}

// Settles the first day, then a length in days, and derives the last day from both. The first day
// is the spoken one, else the given date, else today; the length comes from the spoken end, the
// given end or the number of days, and is a week if none of them is there.
void Planner::setDays(const std::vector<std::shared_ptr<const events::TimeZone>>& zones,
                      Request& request) {
    if (ask.to && ask.days)
        refuse(Field::days, "give " + name(Field::to) + " or " + name(Field::days) + ", not both");
    // An empty list stands for the classic method, for which plan reads no zones; localNow then
    // finds the clock from the longitude.
    const LocalNow now = localNow(setting.now, request, zones.empty() ? nullptr : zones[0].get());
    const SpokenDays spoken = spokenDaysOf(*this, now);
    request.from = spoken.from ? *spoken.from : ask.from ? *ask.from : now.date;
    int days = 7;
    if (spoken.to) {
        // Both ends count: from a Saturday to the Sunday after it is a difference of 1, so 2 days.
        days = events::daysBetween(request.from, *spoken.to) + 1;
    } else if (ask.to) {
        request.to = *ask.to;
        // Tested before the days are counted, so that the length below is at least 1.
        if (request.to < request.from)
            refuse(Field::to, name(Field::to) + " " + dateText(request.to) + " comes before " +
                                  name(Field::from) + " " + dateText(request.from) + "; give a " +
                                  name(Field::to) + " on or after it");
        days = events::daysBetween(request.from, request.to) + 1;
    } else if (ask.days) {
        // Only the lower limit is tested here; the upper one is shared with the other ways of
        // giving days, further down.
        if (*ask.days < 1)
            refuse(Field::days, name(Field::days) + " must be a whole number of days from 1 to " +
                                    std::to_string(mostDays) + ", not " +
                                    quoted(std::to_string(*ask.days)));
        days = *ask.days;
    }
    // Must come before the last day is worked out, so that a huge number of days is refused
    // without reaching the date arithmetic.
    if (days > mostDays)
        refuse(Field::days, "that is " + std::to_string(days) +
                                " days; one run covers 100 years (" + std::to_string(mostDays) +
                                " days) at most");
    // Sets the end for every way of giving days. Where an end date was given it comes back to the
    // same date.
    request.to = events::addDays(request.from, days - 1);
    if (request.format == Format::html && days > htmlMostDays)
        refuse(Field::days,
               std::string(htmlDaysRule) + "; use fewer days, or another " + name(Field::format));
    // Each method serves its own span of dates, so the same days may be refused for one and
    // accepted for the other. Both ends are known by now, and either can cause the refusal.
    if (request.method == Method::classic) {
        if (!classicServesDays(request.from, request.to))
            refuse(Field::from, std::string(classicDatesRule) + "; use " + name(Field::method) +
                                    " accurate for others");
    } else if (request.from < events::firstServedDate || events::lastServedDate < request.to) {
        refuse(Field::from, events::servedDatesRule());
    }
}

// Gives the minutes asked or the default. The default is not checked against the limits, so a
// caller must pass one that lies within them.
int minutesOf(const Planner& p, Field field, std::optional<int> minutes, int otherwise) {
    if (!minutes) return otherwise;
    if (*minutes < leastPeriodMinutes || *minutes > mostPeriodMinutes)
        p.refuse(field, p.name(field) + " must be " + periodMinutesRule() + ", not " +
                            quoted(std::to_string(*minutes)));
    return *minutes;
}

// Fills the request step by step. Clashes between options that need no lookup come first, so that
// such an ask is refused before the gazetteer or the tz database is read; what depends on the
// resolved places follows.
ExportPlan Planner::plan() {
    ExportPlan plan;
    Request& request = plan.request;
    request.method = ask.method;
    request.format = ask.format;
    request.output = ask.output;
    const bool classic = request.method == Method::classic;
    if (ask.rows) {
        if (request.format != Format::csv)
            refuse(Field::rows, name(Field::rows) + " shapes CSV only; add " + name(Field::format) +
                                    " " + std::string(formatEntry(Format::csv).name) +
                                    " or leave " + name(Field::rows) + " out");
        request.rows = *ask.rows;
    }
    if (ask.seconds && request.format != Format::csv)
        refuse(Field::seconds, name(Field::seconds) + " gives CSV's times to the second; add " +
                                   name(Field::format) + " " +
                                   std::string(formatEntry(Format::csv).name) + " or leave " +
                                   name(Field::seconds) + " out");
    request.seconds = ask.seconds;
    request.clock = ask.clock;
    // Has to stand before placesOf: under the classic method pointPlace copies the ask's zone into
    // the place, and this refusal keeps it empty there.
    if (classic && !ask.zone.empty())
        refuse(Field::zone, "the classic method keeps its own clock; leave " + name(Field::zone) +
                                " out or use " + name(Field::method) + " accurate");
    if (classic && ask.elevationM)
        refuse(Field::elevation,
               "the classic method has no rise or set; leave " + name(Field::elevation) + " out");
    if (!classic && ask.daylight)
        refuse(Field::daylight, name(Field::daylight) + " sets the classic clock; add " +
                                    name(Field::method) + " classic or leave it out");
    // Without a wish of the user a major period lasts two hours and a minor one hour.
    request.majorMinutes = minutesOf(*this, Field::majorMinutes, ask.majorMinutes, 120);
    request.minorMinutes = minutesOf(*this, Field::minorMinutes, ask.minorMinutes, 60);
    if (ask.elevationM) {
        // The negated form refuses NaN too, which a pair of plain < and > tests would let through.
        if (!(*ask.elevationM >= events::lowestElevationM &&
              *ask.elevationM <= events::highestElevationM))
            refuse(Field::elevation, name(Field::elevation) + " must be " + elevationRule() +
                                         ", not " + quoted(shortText(*ask.elevationM)));
        request.elevationM = *ask.elevationM;
    }
    if (classic && ask.heightAboveHorizonM)
        refuse(Field::heightAboveHorizon, "the classic method has no rise or set; leave " +
                                              name(Field::heightAboveHorizon) + " out");
    if (ask.heightAboveHorizonM) {
        // Zero is accepted as a height; NaN fails both comparisons and is refused, as for the
        // elevation.
        if (!(*ask.heightAboveHorizonM >= 0 &&
              *ask.heightAboveHorizonM <= events::highestHeightAboveHorizonM))
            refuse(Field::heightAboveHorizon, name(Field::heightAboveHorizon) + " must be " +
                                                  heightAboveHorizonRule() + ", not " +
                                                  quoted(shortText(*ask.heightAboveHorizonM)));
        request.heightAboveHorizonM = *ask.heightAboveHorizonM;
    }

    bool daylight = false;
    request.places = placesOf(daylight);
    // The setting in the ask wins even when it is false, because the optional is tested for being
    // there and not for its value. The location's setting comes second, and false is the last
    // resort.
    request.daylight = ask.daylight ? *ask.daylight : daylight;
    if (classic) {
        // A single place outside the served longitudes refuses the whole ask; skipping bad places
        // does not reach this check, as placesOf has finished.
        for (const RequestPlace& place : request.places)
            if (!classicServesLongitude(place.longitudeDeg))
                refuse(Field::longitude, place.name + ": " + std::string(classicLongitudesRule) +
                                             "; use " + name(Field::method) + " accurate");
    } else {
        // Also writes the zone from the ask into the places, so the request's places are complete
        // only after this call.
        plan.zones = zonesOf(request.places);
    }
    setDays(plan.zones, request);
    setPeriodsAndOutputs(request);
    plan.notes = std::move(notes);
    if (ask.jobs) {
        if (*ask.jobs < 1 || *ask.jobs > mostJobs)
            refuse(Field::jobs, name(Field::jobs) + " must be " + jobsRule() + ", not " +
                                    quoted(std::to_string(*ask.jobs)));
        plan.jobs = static_cast<std::size_t>(*ask.jobs);
    }
    plan.skipped = std::move(skipped);
    return plan;
}

// The period filters, the alarms, the table's columns and a calendar's
// directory, each checked against the format and the method.
void Planner::setPeriodsAndOutputs(Request& request) {
    // Runs after the days and places are settled, since the calendar rules below count the places
    // left after merging.
    const bool classic = request.method == Method::classic;
    const auto formatName = [](Format format) { return std::string(formatEntry(format).name); };
    PeriodFilter& filter = request.filter;
    filter.periods = ask.periods.value_or(PeriodChoice::all);
    filter.sunUpOnly = ask.sunUpOnly;
    filter.leastRating = ask.leastRating;
    if (classic && filter.periods == PeriodChoice::minor)
        refuse(Field::periods, "the classic method has major periods only; use " +
                                   name(Field::method) + " accurate for the minor ones");
    if (classic && filter.sunUpOnly)
        refuse(Field::sunUpOnly, "the classic method has no sunrise or sunset; leave " +
                                     name(Field::sunUpOnly) + " out or use " + name(Field::method) +
                                     " accurate");
    // Shared by the two clashes below: a filter picks periods, so it cannot go with an output that
    // lists a day's events.
    const bool filtered = filtersPeriods(filter);
    // A filtered CSV is switched to a row for each period even if no rows were asked for,
    // replacing what plan put there. An explicit wish for rows of days is refused instead of being
    // overruled.
    if (filtered && request.format == Format::csv) {
        if (ask.rows && *ask.rows == Rows::days)
            refuse(Field::rows, name(Field::rows) +
                                    " days lists each day's events; the period filters shape " +
                                    name(Field::rows) + " periods");
        request.rows = Rows::periods;
    }
    if (ask.columns) {
        if (request.format != Format::table)
            refuse(Field::columns, name(Field::columns) + " lays out the table only; add " +
                                       name(Field::format) + " " + formatName(Format::table) +
                                       " or leave " + name(Field::columns) + " out");
        if (*ask.columns == TableColumns::events && filtered)
            refuse(Field::columns, name(Field::columns) +
                                       " events shows each day's events, not its periods; "
                                       "leave the period filters out");
        request.columns = *ask.columns;
    }
    if (ask.remindMinutes) {
        if (request.format != Format::ics)
            refuse(Field::remind, name(Field::remind) + " sets a calendar's alarms; add " +
                                      name(Field::format) + " " + formatName(Format::ics) +
                                      " or leave " + name(Field::remind) + " out");
        if (*ask.remindMinutes < 0 || *ask.remindMinutes > mostRemindMinutes)
            refuse(Field::remind, name(Field::remind) + " must be " + remindMinutesRule() +
                                      ", not " + quoted(std::to_string(*ask.remindMinutes)));
        // The optional is handed on whole, so that 0 minutes, which is in the range, stays
        // distinct from no alarm asked for.
        request.remindMinutes = ask.remindMinutes;
    }
    // A calendar is one place's: several go one file a place into a directory.
    const std::string& output = request.output;
    // A path that does not exist, or that stat cannot read, counts as no directory. stat follows
    // symbolic links, so a link to a directory counts as one.
    const auto isDirectory = [](const std::string& path) {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    };
    // A closing slash states that a directory is meant, even if there is none yet; 'out/' then
    // reaches the refusal at the end and is not taken for a file name. The test for an empty
    // output guards back().
    const bool directory = !output.empty() && (output.back() == '/' || isDirectory(output));
    if (directory && request.format != Format::ics)
        refuse(Field::output, name(Field::output) + " " + quoted(output) +
                                  " is a directory, and only a calendar goes one file a place; " +
                                  std::string(formatEntry(request.format).title) +
                                  " keeps every place in one file: give a file name");
    // From here the output is a single file or empty. That suits every format but a calendar of
    // several places, which needs a directory to hold its files.
    if (!directory) {
        if (request.format == Format::ics && request.places.size() > 1)
            refuse(Field::output, "a calendar holds one place and these are " +
                                      std::to_string(request.places.size()) +
                                      ": give a directory, " + name(Field::output) +
                                      " DIR/, for one ." + formatName(Format::ics) +
                                      " file a place");
        return;
    }
    // Only a calendar with a directory gets this far. The directory is not created here, so a path
    // that merely ends in a slash is refused.
    if (!isDirectory(output))
        refuse(Field::output,
               name(Field::output) + " " + quoted(output) + ": no such directory; make it first");
    request.outputDirectory = true;
}

}  // namespace

// This text and those below are built from the same constants as the checks, so that a changed
// limit changes the message with it.
std::string remindMinutesRule() {
    return "a whole number of minutes from 0 to " + std::to_string(mostRemindMinutes);
}

std::string periodMinutesRule() {
    return "a whole number of minutes from " + std::to_string(leastPeriodMinutes) + " to " +
           std::to_string(mostPeriodMinutes);
}

std::string jobsRule() { return "a whole number from 1 to " + std::to_string(mostJobs); }

std::string elevationRule() {
    return "metres from " + shortText(events::lowestElevationM) + " to " +
           shortText(events::highestElevationM);
}

std::string heightAboveHorizonRule() {
    return "metres from 0 to " + shortText(events::highestHeightAboveHorizonM);
}

// Has no default case, so that a compiler can warn when a new Field is given no option name.
// Field::places shares its option with the city, the usual way to name a place.
std::string_view optionNameOf(Field field) {
    switch (field) {
        case Field::places:
            return "--city";
        case Field::city:
            return "--city";
        case Field::cities:
            return "--cities";
        case Field::latitude:
            return "--lat";
        case Field::longitude:
            return "--lon";
        case Field::here:
            return "--here";
        case Field::zone:
            return "--tz";
        case Field::name:
            return "--name";
        case Field::from:
            return "--from";
        case Field::to:
            return "--to";
        case Field::days:
            return "--days";
        case Field::method:
            return "--method";
        case Field::format:
            return "--format";
        case Field::rows:
            return "--rows";
        case Field::daylight:
            return "--daylight";
        case Field::majorMinutes:
            return "--major-minutes";
        case Field::minorMinutes:
            return "--minor-minutes";
        case Field::elevation:
            return "--elevation";
        case Field::heightAboveHorizon:
            return "--height-above-horizon";
        case Field::seconds:
            return "--seconds";
        case Field::output:
            return "--output";
        case Field::jobs:
            return "--jobs";
        case Field::weekend:
            return "--weekend";
        case Field::month:
            return "--month";
        case Field::clock:
            return "--clock";
        case Field::periods:
            return "--periods";
        case Field::sunUpOnly:
            return "--sun-up-only";
        case Field::leastRating:
            return "--min-rating";
        case Field::remind:
            return "--remind";
        case Field::columns:
            return "--columns";
    }
    // Reached only by a value that none of the cases above covers; it keeps the function from
    // running off its end.
    return "--city";
}

// The one way into the planning. A refusal is turned into a result here, while an exception of
// another type passes on to the caller.
Planning planExport(const ExportAsk& ask, const PlanSetting& setting) {
    Planning planning;
    // The braces fill the members in the order they are declared, the last three being notes,
    // named and skipped; a change of that order in Planner has to be followed here.
    Planner planner{ask, setting, {}, {}, {}};
    try {
        planning.plan = planner.plan();
    } catch (const Mistake& mistake) {
        // The plan was still local to the function that threw, so its half-filled request is gone,
        // and the notes gathered so far are not handed on either.
        planning.refusal = mistake.refusal;
    }
    return planning;
}

}  // namespace quorvale::exporting
