#include "export/accurate_places.h"

#include "events/local_days.h"
#include "export/day_records.h"
#include "export/local_time_text.h"

namespace quorvale::exporting {

PlaceBuild buildAccuratePlace(const Request& request, const RequestPlace& place,
                              std::shared_ptr<const events::TimeZone> zone) {
    PlaceBuild build;
    if (request.to < request.from) {
        build.whyNot = "the last day comes before the first";
        return build;
    }
    const events::Place where{place.latitudeDeg, place.longitudeDeg, request.elevationM};
    // A day each side: periods near midnight reach into the days beside them.
    const events::LocalDaySearch search =
        events::findLocalDays(where, *zone, addDays(request.from, -1), addDays(request.to, 1));
    if (search.error != events::EngineError::none) {
        build.whyNot = events::describeEngineError(search.error);
        return build;
    }
    PlaceRecord record;
    record.name = place.name;
    record.latitudeDeg = place.latitudeDeg;
    record.longitudeDeg = place.longitudeDeg;
    record.elevationM = request.elevationM;
    record.zoneName = zone->name();
    record.zone = std::move(zone);
    record.days = dayRecordsFrom(search.days, request.majorMinutes, request.minorMinutes);
    build.record = std::move(record);
    return build;
}

}  // namespace quorvale::exporting
