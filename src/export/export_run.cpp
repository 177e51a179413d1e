#include "export/export_run.h"

#include <algorithm>
#include <optional>
#include <sstream>

#include "export/accurate_places.h"
#include "export/classic_places.h"
#include "export/formats.h"
#include "export/local_time_text.h"
#include "export/period_filter.h"
#include "export/tides_beside_days.h"

namespace quorvale::exporting {

namespace {

// A place is computed and written a year of days at a time, so that
// neither its records nor its text are ever held whole. The HTML page needs
// all of a place's days at its end, and spans two years at most: it takes
// them at once.
constexpr int daysOfAChunk = 366;
// The text of a place not yet written that a place being made may hold.
constexpr std::size_t heldBytesOfAPlace = 1 << 21;

}  // namespace

RunDays runDaysOf(const ExportPlan& plan) {
    const Request& request = plan.request;
    RunDays run{plan, request, nullptr};
    run.bare.places = {};
    if (request.method != Method::classic && !(request.to < request.from))
        run.sky = skyForDates(request.from, request.to);
    return run;
}

PlaceBuild buildPlaceDays(const RunDays& run, std::size_t index, const events::LocalDate& from,
                          const events::LocalDate& to) {
    const ExportPlan& plan = run.plan;
    Request part = run.bare;
    part.from = from;
    part.to = to;
    const RequestPlace& place = plan.request.places[index];
    PlaceBuild build = part.method == Method::classic
                           ? buildClassicPlace(part, place)
                           : buildAccuratePlace(part, place, plan.zones[index], run.sky.get());
    if (build.record) filterPeriods(part.filter, build.record->days);
    // The tides beside the days, when a station serves the place.
    if (build.record && index < plan.tides.size() && plan.tides[index]) {
        const int step = part.format == Format::html ? pageTideStepSeconds : 0;
        std::string why =
            addTidesBeside(*build.record, *plan.tides[index], step, from == plan.request.from);
        if (!why.empty()) return PlaceBuild{std::nullopt, std::move(why)};
    }
    return build;
}

PlaceBuild buildPlace(const ExportPlan& plan, std::size_t index) {
    return buildPlaceDays(runDaysOf(plan), index, plan.request.from, plan.request.to);
}

RunEnd writeExport(std::ostream& out, const ExportPlan& plan, const DocumentInfo& info,
                   const std::function<void(const BatchProgress&)>& progress) {
    const Request& request = plan.request;
    const Writer& writer = formatEntry(request.format).writer;
    const int chunkDays = request.format == Format::html
                              ? events::daysBetween(request.from, request.to) + 1
                              : daysOfAChunk;
    RunEnd end;
    DayCount days;
    days.total =
        request.places.size() * std::size_t(events::daysBetween(request.from, request.to) + 1);
    // One sky for every place of the run, made before the workers start and
    // only read by them; it lives until the run's end.
    const RunDays run = runDaysOf(plan);
    const auto make = [&](std::size_t i, const EmitChunk& emit) {
        std::ostringstream text;
        const auto handOn = [&] {
            std::string chunk = std::move(text).str();
            text.str({});
            if (!chunk.empty()) emit(std::move(chunk));
        };
        std::optional<PlaceRecord> facts;     // the place without its days
        std::optional<PlaceWriting> writing;  // set with the facts
        std::optional<PlaceBuild> build;      // the days being written
        for (events::LocalDate from = request.from; !(request.to < from);
             from = events::addDays(from, chunkDays)) {
            const events::LocalDate last = events::addDays(from, chunkDays - 1);
            build = buildPlaceDays(run, i, from, request.to < last ? request.to : last);
            if (!build->record) return PlaceEnd{false, build->whyNot};
            if (!facts) {
                facts = *build->record;
                facts->days.clear();
                writing.emplace(PlaceWriting{text, info, *facts, i + info.part.firstPlace, {}});
                writer.placeBegin(*writing);
            }
            for (const DayRecord& day : build->record->days) writer.day(*writing, day);
            days.done += build->record->days.size();
            // The page keeps the days it was given to its end: they stay.
            if (request.format != Format::html) handOn();
        }
        writer.placeEnd(*writing);
        handOn();
        return PlaceEnd{true, {}};
    };
    const auto deliver = [&](std::size_t, const std::string& chunk) {
        if (!end.begun && info.part.first) writer.begin(out, info);
        end.begun = true;
        out << chunk;
    };
    std::size_t failed = 0;
    if (!streamInOrder(request.places.size(), batchWorkers(request.places.size(), plan.jobs),
                       heldBytesOfAPlace, make, deliver, progress, end.whyNot, failed, &days)) {
        end.whyNot = request.places[failed].name + ": " + end.whyNot;
        return end;
    }
    if (!end.begun && info.part.first) writer.begin(out, info);
    if (info.part.last) writer.end(out, info);
    end.done = true;
    return end;
}

}  // namespace quorvale::exporting
