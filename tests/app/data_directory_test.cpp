#include "app/data_directory.h"

#include <gtest/gtest.h>

#include "locations/shipped_city_file.h"
#include "support/temp_dir.h"

namespace quorvale::testing {
namespace {

TEST(DataDirectory, CreatedWithTheCityFileOnlyOnce) {
    TempDir base;
    const std::string dir = base.file("share/quorvale");
    EXPECT_TRUE(prepareDefaultDataDirectory(dir).ok());
    EXPECT_EQ(base.read("share/quorvale/CITY_LOC.DAT"), std::string(shippedCityFile()));
    base.write("share/quorvale/CITY_LOC.DAT", "My own\r\n 40, -90\r\n");
    EXPECT_TRUE(prepareDefaultDataDirectory(dir).ok());
    EXPECT_EQ(base.read("share/quorvale/CITY_LOC.DAT"), "My own\r\n 40, -90\r\n");
}

TEST(DataDirectory, AUserDirectoryMustExist) {
    TempDir base;
    EXPECT_TRUE(checkUserDataDirectory(base.path()).ok());
    EXPECT_FALSE(checkUserDataDirectory(base.file("missing")).ok());
    EXPECT_FALSE(base.exists("CITY_LOC.DAT"));
}

}  // namespace
}  // namespace quorvale::testing
