// The tides of `quorvale export --tides`: the shipped stations read, the
// unit asked checked, and each place's station chosen before any day is built.
#include "app/export_tides.h"

#include "app/say.h"
#include "export/request_text.h"
#include "export/tides_beside_days.h"
#include "places/shipped_gazetteer.h"
#include "tidedays/shipped_stations.h"

namespace quorvale {

int chooseExportTides(const ExportOptions& options, exporting::ExportPlan& plan,
                      std::vector<std::string>& notes) {
    if (!options.units.empty() && options.units != "m" && options.units != "ft") {
        sayError("--units must be m or ft, not " + exporting::quotedText(options.units));
        return 2;
    }
    if (!options.tides) {
        if (!options.units.empty()) {
            sayError("--units gives the tides' heights: give it with --tides");
            return 2;
        }
        return 0;
    }
    std::string whyNot;
    const tidedays::StationSet* stations = tidedays::shippedStations(whyNot);
    if (!stations) {
        sayError(whyNot);
        return 1;
    }
    std::optional<tidedays::HeightUnit> unit;
    if (!options.units.empty())
        unit = options.units == "ft" ? tidedays::HeightUnit::feet : tidedays::HeightUnit::metres;
    const places::Gazetteer* gazetteer = places::shippedGazetteer(whyNot);
    notes = exporting::chooseTideStations(plan, *stations, unit, gazetteer);
    return 0;
}

}  // namespace quorvale
