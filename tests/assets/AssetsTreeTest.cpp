// The built assets tree holds every picture the game reads, in every size
// class, at sizes that show it at the same size in points and sharp on the
// widest screen of its class; tinted pictures are light greys; the font and
// its licence are there.
#include "GameAssetList.h"
#include "PictureFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace assets_test {
namespace {

const std::string kAssets = std::string(PLINKZAR_BINARY_DIR) + "/assets/";

std::string picturePath(const SizeClass& sizeClass, const PictureUse& use) {
    return kAssets + std::string(sizeClass.folder) + "/" + std::string(use.path);
}

std::vector<PictureUse> tintedPictures() {
    std::vector<PictureUse> tinted;
    std::copy_if(kPictures.begin(), kPictures.end(), std::back_inserter(tinted),
                 [](const PictureUse& use) { return use.tinted; });
    return tinted;
}

std::string testName(const testing::TestParamInfo<PictureUse>& info) {
    std::string name(info.param.path);
    std::replace_if(
        name.begin(), name.end(), [](char c) { return !std::isalnum(c); }, '_');
    return name;
}

class PictureTest : public testing::TestWithParam<PictureUse> {};

TEST_P(PictureTest, IsInEveryClassAndReadable) {
    for (const SizeClass& sizeClass : kSizeClasses) {
        const auto picture = PictureFile::load(picturePath(sizeClass, GetParam()));
        ASSERT_TRUE(picture.has_value())
            << "missing or unreadable: " << sizeClass.folder << "/" << GetParam().path;
        EXPECT_GT(picture->width(), 0);
        EXPECT_GT(picture->height(), 0);
    }
}

// SD and HD follow from HDR: 400/1536 and 960/1536 of it for the same size in
// points, or exactly 1/4 and 1/2 for the tiles, whose outlines the shape
// cache scales that way.
TEST_P(PictureTest, ClassSizesFollowTheContentScale) {
    const PictureUse& use = GetParam();
    const auto hdr = PictureFile::load(picturePath(kSizeClasses[2], use));
    ASSERT_TRUE(hdr.has_value());
    for (int i = 0; i < 2; ++i) {
        const SizeClass& sizeClass = kSizeClasses[i];
        const auto picture = PictureFile::load(picturePath(sizeClass, use));
        ASSERT_TRUE(picture.has_value());
        if (use.scaling == Scaling::Physics) {
            EXPECT_EQ(picture->width() * sizeClass.physicsDivisor, hdr->width())
                << sizeClass.folder;
            EXPECT_EQ(picture->height() * sizeClass.physicsDivisor, hdr->height())
                << sizeClass.folder;
        } else {
            const double scale = (i == 0 ? 400.0 : 960.0) / 1536.0;
            EXPECT_NEAR(picture->width(), hdr->width() * scale, 1.0) << sizeClass.folder;
            EXPECT_NEAR(picture->height(), hdr->height() * scale, 1.0) << sizeClass.folder;
        }
    }
}

// At its largest on screen, on the widest screen of its class, a picture is
// drawn from at least about as many pixels as it covers (no blurry upscale).
TEST_P(PictureTest, IsSharpOnTheWidestScreenOfEachClass) {
    const PictureUse& use = GetParam();
    for (const SizeClass& sizeClass : kSizeClasses) {
        const auto picture = PictureFile::load(picturePath(sizeClass, use));
        ASSERT_TRUE(picture.has_value());
        const int pixels = use.side == Side::Width ? picture->width() : picture->height();
        const double covered = use.shownFraction * sizeClass.widestScreen;
        EXPECT_GE(pixels, 0.97 * covered)
            << sizeClass.folder << "/" << use.path << " covers " << covered << " screen pixels";
    }
}

// The game multiplies a tinted picture by its colour, so a tinted picture is
// grey: white where the tint shows as it is, light grey for darker detail.
class TintedPictureTest : public testing::TestWithParam<PictureUse> {};

TEST_P(TintedPictureTest, IsLightGrey) {
    const PictureUse& use = GetParam();
    const auto picture = PictureFile::load(picturePath(kSizeClasses[2], use));
    ASSERT_TRUE(picture.has_value());
    double weighted = 0.0;
    double weight = 0.0;
    int coloured = 0;
    int dark = 0;
    for (int y = 0; y < picture->height(); ++y) {
        for (int x = 0; x < picture->width(); ++x) {
            const Rgba p = picture->at(x, y);
            if (p.a < 16) {
                continue; // too faint for its colour to matter
            }
            const int high = std::max({p.r, p.g, p.b});
            const int low = std::min({p.r, p.g, p.b});
            coloured += high - low > 6;
            dark += low < 150;
            weighted += p.a * (p.r + p.g + p.b) / 3.0;
            weight += p.a;
        }
    }
    ASSERT_GT(weight, 0.0) << "nothing visible";
    EXPECT_EQ(coloured, 0) << "pixels with a colour of their own";
    EXPECT_EQ(dark, 0) << "pixels too dark to take the tint";
    EXPECT_GE(weighted / weight, 200.0);
}

INSTANTIATE_TEST_SUITE_P(GamePictures, PictureTest, testing::ValuesIn(kPictures), testName);
INSTANTIATE_TEST_SUITE_P(GamePictures, TintedPictureTest, testing::ValuesIn(tintedPictures()),
                         testName);

TEST(SharePicture, IsSquareInEveryClass) {
    for (const SizeClass& sizeClass : kSizeClasses) {
        const auto picture =
            PictureFile::load(kAssets + std::string(sizeClass.folder) + "/share/share_image.jpg");
        ASSERT_TRUE(picture.has_value()) << sizeClass.folder;
        EXPECT_EQ(picture->width(), picture->height()) << sizeClass.folder;
    }
}

// The only pictures in the class folders are those the game reads: a picture
// left over from a renamed source would otherwise ship unnoticed.
TEST(SizeClassFolders, HoldOnlyThePicturesTheGameReads) {
    for (const SizeClass& sizeClass : kSizeClasses) {
        const std::filesystem::path root = kAssets + std::string(sizeClass.folder);
        ASSERT_TRUE(std::filesystem::is_directory(root)) << root;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
            if (!entry.is_regular_file()) {
                continue;
            }
            const std::string relative = entry.path().lexically_relative(root).generic_string();
            const bool known =
                std::any_of(kPictures.begin(), kPictures.end(),
                            [&](const PictureUse& use) { return use.path == relative; });
            EXPECT_TRUE(known) << "unexpected file " << sizeClass.folder << "/" << relative;
        }
    }
}

TEST(Font, IsAnOpenTypeFontWithItsLicence) {
    std::ifstream font(kAssets + std::string(kFontFile), std::ios::binary);
    ASSERT_TRUE(font.good()) << kFontFile;
    char tag[4] = {};
    font.read(tag, 4);
    const std::string head(tag, 4);
    EXPECT_TRUE(head == "OTTO" || head == std::string("\0\1\0\0", 4)) << "not an OpenType font";

    std::ifstream licence(kAssets + std::string(kFontLicenceFile));
    ASSERT_TRUE(licence.good()) << kFontLicenceFile;
    const std::string text((std::istreambuf_iterator<char>(licence)), {});
    EXPECT_NE(text.find("SIL OPEN FONT LICENSE"), std::string::npos);
}

} // namespace
} // namespace assets_test
