// The share picture drawn off screen and saved: the file's size, its alpha
// channel and its pixels against a reference drawing of the score alone;
// the picture never reaching the screen; every failure reported through
// the one callback.
#include "toolkit/ShareSnapshot.h"

#include "WidgetFixture.h"

#include "engine/scene/Label.h"
#include "engine/scene/Node.h"
#include "progress/KVUserDefault.h"
#include "toolkit/ShareSquare.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

using namespace plinkzar;

namespace {

// Saves share pictures through ShareSnapshot::save and checks the file, the screen and what the
// callback reports. The fixture's save() helper runs frames until the callback has filled a Saved
// record, which the size and failure tests then inspect. The size test reads the PNG twice, raw
// for its header and decoded for its pixels. Its expected ink comes from a second snapshot made by
// the same drawing code, not from a stored image. A score must be in KVUserDefault before the
// square that shows it is created.
struct Saved {
    int calls = 0;
    bool ok = false;
    std::string path;
};

/// A decoded PNG in RGBA, y down as stored.
class Picture {
public:
    // A failed load leaves rgba_ null, and the accessors dereference it unchecked, so assert ok()
    // before using them.
    explicit Picture(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded != nullptr) {
            // One fixed 32-bit layout, whatever the PNG decoded to, lets at() read each pixel as a
            // single Uint32.
            rgba_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ABGR8888, 0);
            SDL_FreeSurface(loaded);
        }
    }
    // SDL_FreeSurface accepts null, so a picture that failed to load needs no check here.
    ~Picture() { SDL_FreeSurface(rgba_); }
    Picture(const Picture&) = delete;
    Picture& operator=(const Picture&) = delete;

    bool ok() const { return rgba_ != nullptr; }
    int width() const { return rgba_->w; }
    int height() const { return rgba_->h; }
    /// The pixel at (x, y) with y up, as the engine counts.
    SDL_Color at(int x, int y) const {
        // Rows are stored from the top, so y is flipped: at height 540, y = 0 reads row 539. The
        // pitch is in bytes and may include padding, so pitch / 4, not the width, steps from row
        // to row.
        Uint32 p =
            static_cast<const Uint32*>(rgba_->pixels)[(rgba_->h - 1 - y) * (rgba_->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(p, rgba_->format, &c.r, &c.g, &c.b, &c.a);
        return c;
    }

private:
    SDL_Surface* rgba_ = nullptr;
};

/// Width, height and colour type from a PNG file's header.
struct PngHeader {
    bool ok = false;
    unsigned width = 0;
    unsigned height = 0;
    int colourType = -1;
};

// Reads the raw header because Picture converts to RGBA and would show an alpha channel even for a
// file without one. A short file or wrong letters leave ok false.
PngHeader readPngHeader(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    unsigned char bytes[26] = {};
    PngHeader header;
    if (!in.read(reinterpret_cast<char*>(bytes), sizeof bytes) || bytes[1] != 'P' ||
        bytes[12] != 'I' || bytes[15] != 'R') {
        return header;
    }
    // PNG numbers are big-endian: 1080 is stored as 00 00 04 38, and 4 * 256 + 56 gives 1080. The
    // casts keep a high byte from being shifted into a sign bit.
    auto be = [&](int at) {
        return (unsigned(bytes[at]) << 24) | (unsigned(bytes[at + 1]) << 16) |
               (unsigned(bytes[at + 2]) << 8) | unsigned(bytes[at + 3]);
    };
    header.ok = true;
    header.width = be(16);
    header.height = be(20);
    header.colourType = bytes[25];
    return header;
}

class ShareSnapshotTest : public WidgetFixture {
protected:
    // The size must be set before the base SetUp() starts the engine. The screen is smaller than
    // the 540 and 1080 squares, so those pictures cannot depend on fitting it.
    void SetUp() override {
        width_ = 270;
        height_ = 480;
        WidgetFixture::SetUp();
    }

    /// Saves picture and runs frames until the callback came.
    Saved save(engine::Node* picture, const std::string& fileName) {
        // Shared with the callback, so a call that comes after the loop below gave up still writes
        // to live memory.
        auto saved = std::make_shared<Saved>();
        ShareSnapshot::save(scene_, picture, fileName, [saved](bool ok, const std::string& path) {
            ++saved->calls;
            saved->ok = ok;
            saved->path = path;
        });
        EXPECT_EQ(saved->calls, 0) << "the callback runs after save() returned";
        // Gives up after 1000 rounds, at least two seconds, and leaves calls at 0 for the test to
        // fail on.
        for (int i = 0; i < 1000 && saved->calls == 0; ++i) {
            SDL_Delay(2);
            frames(1);
        }
        frames(2); // no second call
        return *saved;
    }
};

class ShareSnapshotSizeTest : public ShareSnapshotTest,
                              public ::testing::WithParamInterface<int> {};

TEST_P(ShareSnapshotSizeTest, TheFileIsTheSquareWithAlphaAndTheScoreWhereTheReferenceDrawsIt) {
    const int side = GetParam();
    KVUserDefault::getInstance()->setIntegerForKey("score_0", 1234);
    const size_t childrenBefore = scene_->getChildrenCount();

    Saved shot = save(ShareSquare::createWithSize({float(side), float(side)}), "snapshot.png");
    ASSERT_EQ(shot.calls, 1);
    ASSERT_TRUE(shot.ok);
    EXPECT_EQ(shot.path, dir_ + "snapshot.png");
    EXPECT_EQ(scene_->getChildrenCount(), childrenBefore) << "the square left the scene";

    PngHeader header = readPngHeader(shot.path);
    ASSERT_TRUE(header.ok);
    EXPECT_EQ(header.width, unsigned(side));
    EXPECT_EQ(header.height, unsigned(side));
    EXPECT_EQ(header.colourType, 6) << "truecolour with alpha";

    // The reference: the same square with only its score drawn, on
    // transparent black.
    ShareSquare* scoreOnly = ShareSquare::createWithSize({float(side), float(side)});
    // Hides the square's own white fill. The label must not inherit this opacity, or no solid ink
    // would be counted below.
    scoreOnly->setOpacity(0);
    scoreOnly->getArtwork()->setVisible(false);
    scoreOnly->getHashtagLabel()->setVisible(false);
    engine::Label* label = scoreOnly->getScoreLabel();
    // Copied before save(), because the square leaves the scene there and nothing here keeps its
    // label alive.
    const engine::Rect box = label->getBoundingBox();
    Saved reference = save(scoreOnly, "reference.png");
    ASSERT_TRUE(reference.ok);

    Picture picture(shot.path);
    Picture ink(reference.path);
    ASSERT_TRUE(picture.ok());
    ASSERT_TRUE(ink.ok());
    EXPECT_EQ(picture.at(0, 0).a, 255);
    EXPECT_EQ(picture.at(side - 1, side - 1).a, 255);

    // Inside the score's box: solid ink of the reference is white in the
    // picture, and where the reference has no ink the artwork shows dark.
    int solid = 0;
    int bare = 0;
    // at() checks no bounds, so the box is cut to the picture. An edge at 100.7 starts the scan at
    // 100.
    const int x0 = std::max(0, int(box.minX())), x1 = std::min(side, int(box.maxX()));
    const int y0 = std::max(0, int(box.minY())), y1 = std::min(side, int(box.maxY()));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const SDL_Color r = ink.at(x, y);
            const SDL_Color p = picture.at(x, y);
            // Only clear cases are judged. Half-covered edge pixels blend figure and artwork, so
            // alphas from 1 to 249 are skipped.
            if (r.a >= 250) {
                ++solid;
                ASSERT_GE(std::min({p.r, p.g, p.b}), 235) << "ink at " << x << "," << y;
            } else if (r.a == 0) {
                ++bare;
                ASSERT_LE(std::max({p.r, p.g, p.b}), 80) << "no ink at " << x << "," << y;
            }
        }
    }
    // Without these counts an empty reference would pass the loop unnoticed. A box of 100 x 50
    // needs more than 400 solid and 1500 bare pixels.
    const double area = double(box.size.width) * box.size.height;
    EXPECT_GT(solid, 0.08 * area) << "the figures cover a good part of their box";
    EXPECT_GT(bare, 0.3 * area);
}

INSTANTIATE_TEST_SUITE_P(Sides, ShareSnapshotSizeTest, ::testing::Values(540, 1080),
                         [](const auto& info) { return "side_" + std::to_string(info.param); });

TEST_F(ShareSnapshotTest, ThePictureNeverReachesTheScreen) {
    KVUserDefault::getInstance()->setIntegerForKey("score_0", 88);
    ShareSquare* square = ShareSquare::createWithSize({270, 270});
    ShareSnapshot::save(scene_, square, "snapshot.png", {});
    // The frame right after: the empty scene, black where the square's white
    // figures would be.
    SDL_Color c = pixelAt(135, 113);
    EXPECT_LT(c.r, 10);
    EXPECT_LT(c.g, 10);
    // Gives the pending save at least 200 * 2 = 400 ms before TearDown() deletes its folder.
    for (int i = 0; i < 200; ++i) {
        SDL_Delay(2);
        frames(1);
    }
}

enum class Failure { NoPicture, EmptyPicture, FolderInTheWay, MissingFolder };

struct FailureCase {
    const char* name;
    Failure failure;
};

// GoogleTest prints a failing parameter through this operator instead of as raw bytes.
std::ostream& operator<<(std::ostream& out, const FailureCase& c) {
    return out << c.name;
}

class ShareSnapshotFailureTest : public ShareSnapshotTest,
                                 public ::testing::WithParamInterface<FailureCase> {};

TEST_P(ShareSnapshotFailureTest, IsReportedOnceThroughTheCallback) {
    engine::Node* picture = ShareSquare::createWithSize({100, 100});
    std::string fileName = "snapshot.png";
    switch (GetParam().failure) {
    case Failure::NoPicture:
        picture = nullptr;
        break;
    case Failure::EmptyPicture:
        // A real node, but never given a size or children.
        picture = engine::Node::create();
        break;
    case Failure::FolderInTheWay:
        // Something that cannot be written over, even with every permission.
        std::filesystem::create_directory(dir_ + "snapshot.png");
        break;
    case Failure::MissingFolder:
        // An absolute path, which save() must use as it stands.
        fileName = dir_ + "no-such-folder/snapshot.png";
        break;
    }
    Saved shot = save(picture, fileName);
    EXPECT_EQ(shot.calls, 1);
    EXPECT_FALSE(shot.ok);
    // The full path is reported on failure too: a name starting with a slash comes back unchanged,
    // a bare one behind the writable folder.
    EXPECT_EQ(shot.path, fileName[0] == '/' ? fileName : dir_ + fileName);
}

INSTANTIATE_TEST_SUITE_P(Cases, ShareSnapshotFailureTest,
                         ::testing::Values(FailureCase{"no_picture", Failure::NoPicture},
                                           FailureCase{"empty_picture", Failure::EmptyPicture},
                                           FailureCase{"folder_in_the_way",
                                                       Failure::FolderInTheWay},
                                           FailureCase{"missing_folder", Failure::MissingFolder}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
