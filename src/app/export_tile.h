#pragma once
// `quorvale export --tile I/N`: the I-th of N equal parts of a --cities
// file, so that a batch runs as a job array (GNU parallel, Slurm, an Indexed
// Job) and the N outputs, joined in order, are the one run's byte for byte.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/export_options.h"
#include "export/export_plan.h"

namespace quorvale {

struct Tile {
    std::size_t index = 1;  // I, from 1
    std::size_t count = 1;  // N
};

// "3/7" into a tile; none unless both are whole numbers, 1 <= I <= N.
std::optional<Tile> parseTile(std::string_view text);

// The lines [first, end) of a file of `lines` place lines that a tile takes:
// each tile lines / N of them in order, the first lines % N tiles one more.
struct TileLines {
    std::size_t first = 0;
    std::size_t end = 0;
};
TileLines tileLines(std::size_t lines, const Tile& tile);

// What a tile changes of the document's facts.
struct TiledDocument {
    bool tiled = false;
    exporting::DocumentPart part;  // the beginning in tile 1, the end in tile N
    bool severalPlaces = false;    // the whole file names more than one place
    // The whole file's place names, which a page's title and index show.
    std::vector<std::string> placeNames{};
};

// info as the tile writes it: its part, CSV's place columns and the page's
// title and index as the whole file's run has them. Nothing changes when the run is not tiled.
void applyTile(exporting::DocumentInfo& info, const TiledDocument& tile);

// Why --tile cannot be taken as given, before any planning: a wrong I/N,
// no --cities, or --city beside it; empty when it can (or is not given).
std::string tileMistake(const ExportOptions& options);

// The plan of the whole file cut to the tile --tile names, and tile set to
// what of the document it writes. The tiles split the plan's places, which
// are the file's lines that name a place, each place once (a blank or
// comment line, a place named again and a line skipped under --skip-bad are
// not counted), so that the tiles together write what the whole run does:
// the whole file is planned in every tile. Returns the line for the user
// when there are more tiles than places; else empty. Nothing is done when
// options.tile is empty.
std::string cutTile(const ExportOptions& options, exporting::ExportPlan& plan, TiledDocument& tile);

}  // namespace quorvale
