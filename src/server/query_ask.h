#pragma once
// A query's parameters turned into the export's typed request, as
// `quorvale export` turns its options into one: each mistake in a text is
// one line naming the parameter and saying what would be right; the rest is
// the export's planning, whose refusals name the fields by these parameters.
#include <optional>
#include <string>
#include <string_view>

#include "export/export_plan.h"
#include "server/query_text.h"

namespace quorvale::server {

// The parameters a request for days may carry.
inline constexpr std::string_view knownParameters[] = {
    "city", "lat", "lon", "tz", "from", "days", "to", "major_minutes", "minor_minutes", "method",
    // The tides beside the days (tides=1), in metres or feet.
    "tides", "units",
    // Read, and refused as not supported yet.
    "month", "periods", "min_rating", "sun_up_only"};

// The most days one request may ask for.
inline constexpr int mostRequestDays = 366;

struct QueryAsk {
    std::optional<exporting::ExportAsk> ask;
    std::string error;  // when there is no ask: one line for the user
};

// The ask of a query for the given format. A parameter not known, given
// twice, or not supported yet is refused; so is a query naming no place.
QueryAsk askOfQuery(const Query& query, exporting::Format format);

// A field by its query parameter: "lat" for the latitude.
std::string_view parameterNameOf(exporting::Field field);

}  // namespace quorvale::server
