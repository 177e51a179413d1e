#pragma once
// The committed reference tables of tools/make_event_references.sh.
#include <string>
#include <vector>

#include "events/events.h"

namespace quorvale::events::testing {

struct ReferenceTable {
    std::string name;
    Place place;
    UtSeconds from = 0, to = 0;
    std::vector<Event> events;
};

// Reads tests/events/reference/<name>.tsv; fails the test if it cannot.
ReferenceTable readReferenceTable(const std::string& name);

const char* kindName(EventKind kind);

}  // namespace quorvale::events::testing
