#include "export/export_run.h"

#include <sstream>

#include "export/accurate_places.h"
#include "export/classic_places.h"
#include "export/formats.h"

namespace quorvale::exporting {

PlaceBuild buildPlace(const ExportPlan& plan, std::size_t index) {
    const Request& request = plan.request;
    return request.method == Method::classic
               ? buildClassicPlace(request, request.places[index])
               : buildAccuratePlace(request, request.places[index], plan.zones[index]);
}

RunEnd writeExport(std::ostream& out, const ExportPlan& plan, const DocumentInfo& info,
                   const std::function<void(const BatchProgress&)>& progress) {
    const Request& request = plan.request;
    const Writer& writer = formatEntry(request.format).writer;
    writer.begin(out, info);
    const auto make = [&](std::size_t i) {
        const PlaceBuild build = buildPlace(plan, i);
        MadePlace made;
        if (!build.record) {
            made.whyNot = build.whyNot;
            return made;
        }
        std::ostringstream text;
        writePlace(text, writer, info, *build.record, i);
        made.text = std::move(text).str();
        return made;
    };
    const auto deliver = [&](std::size_t, const std::string& text) { out << text; };
    RunEnd end;
    std::size_t failed = 0;
    if (!makeInOrder(request.places.size(), make, deliver, progress, end.whyNot, failed,
                     plan.jobs)) {
        end.whyNot = request.places[failed].name + ": " + end.whyNot;
        return end;
    }
    writer.end(out, info);
    end.done = true;
    return end;
}

}  // namespace quorvale::exporting
