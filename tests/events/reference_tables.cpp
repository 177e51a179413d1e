/*
 * Parses an event table, one keyed line at a time, into the place, span and events that the
 * accuracy test compares with the engine's. One list of kind names serves both ways: the reader
 * finds a line's key in it, and kindName gives the same word back for fault messages. A bad file
 * is recorded as a test failure and a table is still returned.
 */
#include "reference_tables.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

namespace quorvale::events::testing {

namespace {

constexpr struct {
    EventKind kind;
    const char* name;
} kindNames[] = {
    {EventKind::moonOverhead, "moonOverhead"}, {EventKind::moonUnderfoot, "moonUnderfoot"},
    {EventKind::moonrise, "moonrise"},         {EventKind::moonset, "moonset"},
    {EventKind::sunrise, "sunrise"},           {EventKind::sunset, "sunset"},
    {EventKind::solarNoon, "solarNoon"},
};

}  // namespace

const char* kindName(EventKind kind) {
    for (const auto& k : kindNames)
        if (k.kind == kind) return k.name;
    return "?";
}

ReferenceTable readReferenceTable(const std::string& name) {
    ReferenceTable table;
    table.name = name;
    std::ifstream in(std::string(QUORVALE_EVENTS_REFERENCE_DIR) + "/" + name + ".tsv");
    // EXPECT, as gtest's ASSERT macros cannot be used in a function that returns a value; an
    // unopened file then gives no lines and fails again on the empty events below.
    EXPECT_TRUE(in) << name;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == '#') continue;
        std::istringstream fields(line);
        std::string key;
        fields >> key;
        if (key == "place") {
            fields >> table.place.latitudeDeg >> table.place.longitudeDeg >> table.place.elevationM;
        } else if (key == "height_above_horizon") {
            fields >> table.place.heightAboveHorizonM;
        } else if (key == "span") {
            fields >> table.from >> table.to;
        } else {
            bool known = false;
            for (const auto& k : kindNames) {
                if (key == k.name) {
                    Event e{k.kind, 0};
                    fields >> e.at;
                    // Kept in the file's order: the accuracy test walks each kind in step with the
                    // engine's events, so a kind's lines must rise in time.
                    table.events.push_back(e);
                    known = true;
                }
            }
            EXPECT_TRUE(known) << name << ": " << line;
        }
    }
    EXPECT_FALSE(table.events.empty()) << name;
    return table;
}

}  // namespace quorvale::events::testing
