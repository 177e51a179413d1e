#pragma once
#include <array>
#include <string>

namespace quorvale {

struct CityEntry {
    std::string name;
    float latitude = 0;
    float longitude = 0;  // east positive
};

// Entries 0 to 100; entry 0 is never filled from the file. The table
// survives restarts: an entry the file does not reach keeps what it held.
struct CityTable {
    std::array<CityEntry, 101> entries{};
};

}  // namespace quorvale
