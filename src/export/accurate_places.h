#pragma once
// A place of the request computed with the accurate engine.
#include <memory>
#include <optional>
#include <string>

#include "events/time_zone.h"
#include "export/export_types.h"

namespace quorvale::exporting {

struct PlaceBuild {
    std::optional<PlaceRecord> record;
    std::string whyNot;  // one line for the user when there is no record
};

// The days request.from .. request.to at the place on the zone's clock.
PlaceBuild buildAccuratePlace(const Request& request, const RequestPlace& place,
                              std::shared_ptr<const events::TimeZone> zone);

}  // namespace quorvale::exporting
