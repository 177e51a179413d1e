#pragma once
// The export command's options, as typed, turned into the export's typed
// request and planned: each mistake in a text gets its own line saying what
// would be right; the rest is the export's planning (export/export_plan.h).
#include <optional>
#include <string>

#include "app/export_options.h"
#include "app/export_tile.h"
#include "export/export_plan.h"

namespace quorvale {

struct ExportSetting {
    std::string dataDirectory;  // for --here: --dir, or the default directory
    bool outputIsTerminal = false;
    events::UtSeconds now = 0;  // for the default --from
    // The gazetteer, read when first wanted; null when it cannot be read
    // (whyNot says why).
    const places::Gazetteer* (*gazetteer)(std::string& whyNot) = nullptr;
};

struct ExportPlanning {
    std::optional<exporting::ExportPlan> plan;
    std::string error;   // one line, without the program's name
    TiledDocument tile;  // --tile: the part of the document this run writes
};

ExportPlanning planExport(const ExportOptions& options, const ExportSetting& setting);

}  // namespace quorvale
