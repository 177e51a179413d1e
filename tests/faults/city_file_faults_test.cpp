// A CITY_LOC.DAT whose reading fails part way: the reading ends there, like
// at the end of the file, and keeps the records before the fault whole.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>

#include "faults/fault_harness.h"
#include "locations/city_file.h"

namespace quorvale::testing {
namespace {

std::string townFile(int count) {
    std::ostringstream file;
    for (int i = 1; i <= count; ++i)
        file << "Town number " << i << " of the lake country\r\n " << 25 + i * 0.125 << ", "
             << -(70 + i * 0.25) << "\r\n";
    return file.str();
}

struct CityMachine {
    TempDir dir;
    std::vector<KeyPress> none;
    HeadlessFrontend frontend{none};
    Machine machine{frontend, frontend};
    Context ctx{machine};
    FaultyCalls os;
    CityMachine() {
        machine.files.directory = dir.path();
        machine.files.os = &os;
        for (CityEntry& e : ctx.cities.entries) e = {"earlier", 1, 2};
    }
};

TEST(CityFileFaults, AFailingReadEndsTheReadingBetweenLines) {
    const std::string file = townFile(100);
    const std::string firstRead = file.substr(0, 4096);  // what one read takes
    const int lines = static_cast<int>(std::count(firstRead.begin(), firstRead.end(), '\r'));
    const int whole = lines / 2;  // the records the first read holds complete
    ASSERT_LT(whole, 100);
    for (int error : {EIO, EACCES}) {
        CityMachine m;
        m.dir.write("CITY_LOC.DAT", file);
        m.os.failing = Call::read;
        m.os.failAt = 2;
        m.os.error = error;
        ASSERT_NO_THROW(loadCityTable(m.ctx));
        const auto& e = m.ctx.cities.entries;
        EXPECT_EQ(e[1].name, "Town number 1 of the lake country");
        EXPECT_EQ(e[whole].name, "Town number " + std::to_string(whole) + " of the lake country");
        EXPECT_EQ(e[whole].latitude, static_cast<float>(25 + whole * 0.125));
        EXPECT_EQ(e[whole].longitude, static_cast<float>(-(70 + whole * 0.25)));
        // The record the fault cut into keeps its name only when its line was
        // read to the end; its numbers, and every later entry, stay as they were.
        const std::string next =
            "Town number " + std::to_string(whole + 1) + " of the lake country";
        EXPECT_EQ(e[whole + 1].name, lines % 2 == 1 ? next : "earlier");
        EXPECT_EQ(e[whole + 1].latitude, 1);
        EXPECT_EQ(e[whole + 1].longitude, 2);
        EXPECT_EQ(e[100].name, "earlier");
    }
    {
        // The first read fails: nothing is taken.
        CityMachine m;
        m.dir.write("CITY_LOC.DAT", file);
        m.os.failing = Call::read;
        m.os.failAt = 1;
        ASSERT_NO_THROW(loadCityTable(m.ctx));
        EXPECT_EQ(m.ctx.cities.entries[1].name, "earlier");
    }
}

TEST(CityFileFaults, AFailingCloseAfterTheReadingChangesNothing) {
    CityMachine m;
    m.dir.write("CITY_LOC.DAT", townFile(100));
    m.os.failing = Call::close;
    m.os.failAt = 1;
    ASSERT_NO_THROW(loadCityTable(m.ctx));
    EXPECT_EQ(m.ctx.cities.entries[100].name, "Town number 100 of the lake country");
    EXPECT_EQ(m.ctx.cities.entries[100].longitude, -95);
}

}  // namespace
}  // namespace quorvale::testing
