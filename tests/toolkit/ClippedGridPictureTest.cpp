// Pictures of a collection view as the shop lays it out: a three-column grid
// of coloured cells on a grey panel in a band between two gold lines, at the
// top, mid-glide, and stretched past either end. The panel scrolls with the
// cells and reaches far beyond the band, so in each picture what the view
// draws must fill the band exactly to its edges (a pixel belongs to the band
// when its centre lies inside it, as the edges are fractional) and nothing
// of it may show outside. The pictures are kept in
// build/toolkit-shots/ to be looked at.
#include "ThreeColumnGrid.h"
#include "ViewFixture.h"

#include "toolkit/KVCollectionView.h"
#include "toolkit/KVCollectionViewCell.h"

#include "engine/scene/Sprite.h"

#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <string>

using namespace plinkzar;
using engine::Color3B;
using engine::Rect;
using engine::Size;
using engine::Vec2;

namespace {

const Color3B kBackground{15, 15, 15};
const Color3B kPanel{49, 50, 51};
const Color3B kGold{252, 178, 43};

engine::Sprite* box(Size size, Color3B colour) {
    engine::Sprite* s = engine::Sprite::create();
    s->setTextureRect(Rect(0, 0, size.width, size.height));
    s->setColor(colour);
    return s;
}

// A cell that shows a coloured square, a different hue per item.
class SwatchCell : public KVCollectionViewCell {
public:
    void updateContent() override {
        KVCollectionViewCell::updateContent();
        if (!swatch_) {
            const Size& s = getContentSize();
            swatch_ = box(Size(s.width * 0.9f, s.height * 0.9f), colourOf(getItemIndex()));
            swatch_->setPosition(s.width / 2, s.height / 2);
            addChild(swatch_);
        }
    }

    static Color3B colourOf(int item) {
        static const Color3B hues[] = {
            {55, 233, 220}, {252, 178, 0}, {231, 76, 60}, {155, 89, 182}, {46, 204, 113}};
        return hues[item % 5];
    }

private:
    engine::Sprite* swatch_ = nullptr;
};

struct Screen {
    const char* name;
    int width;
    int height;
};

void PrintTo(const Screen& c, std::ostream* os) {
    *os << c.name;
}

class ClippedGrid : public ViewFixture, public ::testing::WithParamInterface<Screen> {
protected:
    ClippedGrid() {
        width_ = GetParam().width;
        height_ = GetParam().height;
    }

    void SetUp() override {
        ViewFixture::SetUp();
        float w = static_cast<float>(width_);
        float h = static_cast<float>(height_);
        // Fractional edges, as the shop's band has on most screens.
        band_ = Rect(w * 0.0875f, h * 0.11621f, w * 0.825f, h * (0.79884f - 0.11621f));
        view_ = KVCollectionView::createWithSize(band_.size);
        view_->setPosition(band_.midX(), band_.midY());
        view_->setOpacity(0);
        view_->setScaleCellonTouch(true);
        view_->setCollectionViewDelegate(&swatches_);
        scene_->addChild(view_, 2);
        view_->scrollToTop();
        view_->reloadData();
        // The panel under the cells reaches far past the container on every
        // side, so that only the clip decides where it ends on screen.
        Size container = view_->getContainer()->getContentSize();
        engine::Sprite* panel =
            box(Size(container.width + 2 * h, container.height + 4 * h), kPanel);
        panel->setPosition(container.width / 2, container.height / 2);
        view_->getContainer()->addChild(panel, -1);
        // The gold lines, a little outside the band.
        for (float y : {band_.minY() - h * 0.012f, band_.maxY() + h * 0.008f}) {
            engine::Sprite* line = box(Size(band_.size.width * 1.05f, h * 0.004f), kGold);
            line->setAnchorPoint(Vec2(0.5f, 0));
            line->setPosition(band_.midX(), y);
            scene_->addChild(line, 3);
        }
        frames(4);
    }

    Color3B pixel(int x, int y) {
        Uint32 p =
            static_cast<Uint32*>(surface_->pixels)[(height_ - 1 - y) * (surface_->pitch / 4) + x];
        SDL_Color c;
        SDL_GetRGBA(p, surface_->format, &c.r, &c.g, &c.b, &c.a);
        return {c.r, c.g, c.b};
    }

    bool isLine(int y) const {
        float h = static_cast<float>(height_);
        float low = band_.minY() - h * 0.012f;
        float high = band_.maxY() + h * 0.008f;
        return (y + 1 > low && y < low + h * 0.004f) || (y + 1 > high && y < high + h * 0.004f);
    }

    /// Draws the frame, saves it and checks the band's edges: every pixel
    /// whose centre lies in the band shows the panel or a cell, every other
    /// pixel (but the gold lines') shows the background.
    void shootAndCheck(const std::string& state) {
        engine::Director::getInstance().drawScene(
            {kBackground.r, kBackground.g, kBackground.b, 255});
        SDL_RenderFlush(sdl_);
        std::filesystem::path dir = std::filesystem::path(PLINKZAR_BINARY_DIR) / "toolkit-shots";
        std::filesystem::create_directories(dir);
        std::string file = (dir / (std::string("grid-") + GetParam().name + "-" + state + ".png"));
        EXPECT_EQ(IMG_SavePNG(surface_, file.c_str()), 0) << file;

        int x0 = static_cast<int>(std::ceil(band_.minX() - 0.5f));
        int x1 = static_cast<int>(std::ceil(band_.maxX() - 0.5f)); // first column outside
        int y0 = static_cast<int>(std::ceil(band_.minY() - 0.5f));
        int y1 = static_cast<int>(std::ceil(band_.maxY() - 0.5f));
        int outside = 0;
        int missing = 0;
        for (int y = 0; y < height_; ++y) {
            for (int x = 0; x < width_; ++x) {
                bool inBand = x >= x0 && x < x1 && y >= y0 && y < y1;
                Color3B c = pixel(x, y);
                if (!inBand && !isLine(y) && !(c == kBackground)) {
                    ++outside;
                }
                bool onEdge = x == x0 || x == x1 - 1 || y == y0 || y == y1 - 1;
                if (inBand && onEdge && c == kBackground) {
                    ++missing;
                }
            }
        }
        EXPECT_EQ(outside, 0) << state << ": pixels drawn outside the band";
        EXPECT_EQ(missing, 0) << state << ": band edge pixels not drawn";
    }

    Rect band_;
    ThreeColumnGrid<SwatchCell> swatches_{15};
    KVCollectionView* view_ = nullptr;
};

TEST_P(ClippedGrid, DrawsExactlyInsideTheBandAtRestMidGlideAndStretched) {
    float h = static_cast<float>(height_);
    Vec2 middle(band_.midX(), band_.midY());
    shootAndCheck("top");

    // A flick upwards (longer than a tap), pictured while the content still
    // glides, halfway between the ends.
    drag(middle, Vec2(0, h * 0.006f), 3);
    frames(3);
    float gliding = view_->getContentPosition().y;
    frames(1);
    ASSERT_NE(view_->getContentPosition().y, gliding);
    shootAndCheck("glide");
    frames(400);

    // Held past the top: a stretch of empty panel above the first row.
    view_->scrollToTop();
    down(middle);
    frames(1);
    moveBy(Vec2(0, -h * 0.25f));
    ASSERT_TRUE(view_->isDraggingTop());
    shootAndCheck("band-top");
    up();
    frames(120);
    EXPECT_NEAR(view_->getContainer()->getPositionY(), view_->getMaxTop(), 0.05f);

    // Scrolled to the end and held past the bottom.
    down(middle);
    frames(1);
    moveBy(Vec2(0, view_->getMaxBottom() - view_->getMaxTop() + h * 0.2f));
    ASSERT_TRUE(view_->isDraggingBottom());
    frames(4);
    shootAndCheck("band-bottom");
    up();
}

INSTANTIATE_TEST_SUITE_P(Screens, ClippedGrid,
                         ::testing::Values(Screen{"540x960", 540, 960},
                                           Screen{"1080x1920", 1080, 1920}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
