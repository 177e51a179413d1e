#include "zones/zone_lookup.h"

#include "zones/zone_table.h"

namespace quorvale::zones {

// The walk is the one of @photostructure/tz-lookup, step for step and in the
// same double arithmetic, so that a point lands in the same cell; the table's
// script checks the two agree. The divisors a hair above 360 and 180 keep 180 E
// and 90 S inside the last cell.
std::string_view zoneForCoordinates(double latitudeDeg, double longitudeDeg) {
    using namespace table;
    if (!(latitudeDeg >= -90 && latitudeDeg <= 90 && longitudeDeg >= -180 && longitudeDeg <= 180)) {
        return {};
    }
    if (latitudeDeg >= 90) return "Etc/GMT";
    double x = gridColumns * (180 + longitudeDeg) / 360.00000000000006;
    double y = gridRows * (90 - latitudeDeg) / 180.00000000000003;
    int column = static_cast<int>(x);
    int row = static_cast<int>(y);
    int node = -1;
    int entry = tree[gridColumns * row + column];
    while (entry + zoneCount < leafBase) {
        // Down to the child cell: the fraction of the cell, doubled, picks the half.
        node += entry + 1;
        y = 2 * (y - row);
        row = static_cast<int>(y);
        x = 2 * (x - column);
        column = static_cast<int>(x);
        entry = tree[gridEntries + 4 * node + 2 * row + column];
    }
    return &names[nameStart[entry + zoneCount - leafBase]];
}

}  // namespace quorvale::zones
