#pragma once
// A place of the request computed with the accurate engine.
#include <memory>
#include <optional>
#include <string>

#include "events/events.h"
#include "events/time_zone.h"
#include "export/export_types.h"

namespace quorvale::exporting {

struct PlaceBuild {
    std::optional<PlaceRecord> record;
    std::string whyNot;  // one line for the user when there is no record
};

// The days request.from .. request.to at the place on the zone's clock,
// from the shared sky where it covers them (null, or a sky that does not:
// the place's own).
PlaceBuild buildAccuratePlace(const Request& request, const RequestPlace& place,
                              std::shared_ptr<const events::TimeZone> zone,
                              const events::Sky* sky = nullptr);

// Given the request's first and last dates; returns the sky that covers
// every place's days of them on any clock (and the days beside them), to
// be made once for a batch and shared by its places.
std::shared_ptr<const events::Sky> skyForDates(const events::LocalDate& from,
                                               const events::LocalDate& to);

}  // namespace quorvale::exporting
