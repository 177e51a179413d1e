#include "app/data_directory.h"

#include <gtest/gtest.h>

#include "locations/shipped_city_file.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

TEST(DataDirectory, CreatedWithTheCityFileOnlyOnce) {
    TempDir base;
    const std::string dir = base.file("share/quorvale");
    EXPECT_EQ(prepareDefaultDataDirectory(dir), "");
    EXPECT_EQ(base.read("share/quorvale/CITY_LOC.DAT"), std::string(shippedCityFile()));
    base.write("share/quorvale/CITY_LOC.DAT", "My own\r\n 40, -90\r\n");
    EXPECT_EQ(prepareDefaultDataDirectory(dir), "");
    EXPECT_EQ(base.read("share/quorvale/CITY_LOC.DAT"), "My own\r\n 40, -90\r\n");
}

TEST(DataDirectory, AUserDirectoryMustExist) {
    TempDir base;
    EXPECT_EQ(checkUserDataDirectory(base.path()), "");
    EXPECT_NE(checkUserDataDirectory(base.file("missing")), "");
    EXPECT_FALSE(base.exists("CITY_LOC.DAT"));
}

}  // namespace
}  // namespace quorvale::testing
