/*
 * Checks how AssetsFolder::locate settles on the assets folder: the one it is given or, when that
 * is empty, one found relative to the program's directory. Each test lays out real folders in a
 * temporary one, calls locate and compares the returned path. An empty result means failure, with
 * the reason left in the error string.
 */
#include "AssetsFolder.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "TempFolder.h"

#include <filesystem>

using desktop::AssetsFolder;
using ::testing::HasSubstr;

namespace {

class AssetsFolderTest : public ::testing::Test {
protected:
    // An install (prefix/bin, prefix/share/plinkzar/assets) and a build tree
    // (build/hosts/desktop, build/assets) laid out in one temporary folder.
    void lay(const std::string& assets) {
        // Both program directories exist in every layout, so the tests differ only in which assets
        // folder is there; an empty name creates none.
        std::filesystem::create_directories(folder_ / "prefix/bin");
        std::filesystem::create_directories(folder_ / "build/hosts/desktop");
        if (!assets.empty()) {
            std::filesystem::create_directories(folder_ / assets);
        }
    }
    plinkzar_test::TempFolder folder_;
};

TEST_F(AssetsFolderTest, AGivenFolderIsTakenAsItIs) {
    lay("mine");
    std::string error;
    EXPECT_EQ(AssetsFolder::locate(folder_ / "mine", folder_.dir(), error), folder_ / "mine");
    EXPECT_EQ(AssetsFolder::locate(folder_ / "gone", folder_.dir(), error), "");
    EXPECT_THAT(error, HasSubstr("the assets folder " + (folder_ / "gone") + " does not exist"));
    EXPECT_THAT(error, HasSubstr("point --assets at the game's assets folder"));
    // A path that exists but is a plain file gets its own message, distinct from the one for a
    // missing path.
    folder_.write("a-file", "");
    EXPECT_EQ(AssetsFolder::locate(folder_ / "a-file", folder_.dir(), error), "");
    EXPECT_THAT(error, HasSubstr("is not a folder"));
}

TEST_F(AssetsFolderTest, AnInstalledGameFindsTheAssetsBesideItsBin) {
    lay("prefix/share/plinkzar/assets");
    std::string error;
    EXPECT_EQ(AssetsFolder::locate("", folder_ / "prefix/bin/", error),
              folder_ / "prefix/share/plinkzar/assets");
}

TEST_F(AssetsFolderTest, ABuiltGameFindsTheAssetsOfItsTree) {
    lay("build/assets");
    std::string error;
    // From build/hosts/desktop/ the assets are two levels up, while the installed layout climbs
    // only one, from prefix/bin/.
    EXPECT_EQ(AssetsFolder::locate("", folder_ / "build/hosts/desktop/", error),
              folder_ / "build/assets");
}

TEST_F(AssetsFolderTest, NoAssetsAnywhereNamesThePlacesLookedIn) {
    lay("");
    std::string error;
    EXPECT_EQ(AssetsFolder::locate("", folder_ / "prefix/bin/", error), "");
    EXPECT_THAT(error, HasSubstr("cannot find the game's assets (looked in " +
                                 (folder_ / "prefix/share/plinkzar/assets")));
    EXPECT_THAT(error, HasSubstr("point --assets at"));
}

} // namespace
