#pragma once
// The export command's options read into a request: the places resolved
// (gazetteer, coordinates, LOCFILE.DAT), their clocks found, the days, the
// method and the format; or the one line that says what is wrong.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/export_options.h"
#include "events/time_zone.h"
#include "export/export_types.h"
#include "places/places.h"

namespace quorvale {

struct ExportPlan {
    exporting::Request request;
    // The clock of each place of the request, in its order (the accurate
    // method; the classic method makes its own clock).
    std::vector<std::shared_ptr<const events::TimeZone>> zones;
    // For standard error: which place was taken where a name fits several.
    std::vector<std::string> notes;
};

struct ExportSetting {
    std::string dataDirectory;  // for --here: --dir, or the default directory
    bool outputIsTerminal = false;
    events::UtSeconds now = 0;  // for the default --from
    // The gazetteer, read when first wanted; null when it cannot be read
    // (whyNot says why).
    const places::Gazetteer* (*gazetteer)(std::string& whyNot) = nullptr;
};

struct ExportPlanning {
    std::optional<ExportPlan> plan;
    std::string error;  // one line, without the program's name
};

ExportPlanning planExport(const ExportOptions& options, const ExportSetting& setting);

// The longest span of days one run computes: 100 years.
inline constexpr int mostDays = 36525;

// "Chicago, IL, US": the place's name, region and country.
std::string placeTitle(const places::Gazetteer& gazetteer, const places::WorldPlace& place);

}  // namespace quorvale
