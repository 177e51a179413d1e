#include "app/data_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>

#include "locations/shipped_city_file.h"
#include "support/locations.h"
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

// A default directory that is there already but lost its city file (or never
// had one) gets the shipped one again, and nothing else is left there.
TEST(DataDirectory, TheCityFileCopiedIntoTheDefaultDirectoryWheneverMissing) {
    TempDir base;
    base.write("LOCFILE.DAT", riverFile);
    EXPECT_TRUE(prepareDefaultDataDirectory(base.path()).ok());
    EXPECT_EQ(base.read("CITY_LOC.DAT"), std::string(shippedCityFile()));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(base.path()), {}), 2);
    // A link of that name, even a dangling one, is the user's: left alone.
    std::filesystem::remove(base.file("CITY_LOC.DAT"));
    std::filesystem::create_symlink(base.file("elsewhere"), base.file("CITY_LOC.DAT"));
    EXPECT_TRUE(prepareDefaultDataDirectory(base.path()).ok());
    EXPECT_FALSE(base.exists("elsewhere"));
}

TEST(DataDirectory, AUserDirectoryMustExist) {
    TempDir base;
    EXPECT_TRUE(checkUserDataDirectory(base.path()).ok());
    EXPECT_FALSE(checkUserDataDirectory(base.file("missing")).ok());
    EXPECT_FALSE(base.exists("CITY_LOC.DAT"));
}

}  // namespace
}  // namespace quorvale::testing
