// A sprite that keeps its prepared quad from frame to frame while it moves,
// turns, mirrors, skews and changes its picture draws every frame exactly
// what a sprite made afresh with the same settings draws: a part of the
// texture, an angle or a flip kept from an earlier frame when it should have
// been worked out again shows as pixels that differ. The texture's pixels
// all differ, so a wrong part of it shows.
#include "HeadlessEngine.h"

#include "engine/render/Texture2D.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <functional>
#include <string>
#include <vector>

using namespace engine;

namespace {

Texture2D* patternTexture(int w, int h, int seed) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            static_cast<Uint32*>(s->pixels)[y * w + x] =
                SDL_MapRGBA(s->format, Uint8(40 + 13 * x), Uint8(30 + 25 * y), Uint8(seed), 255);
        }
    }
    Texture2D* t = Texture2D::createWithSurface(s, 1.0f);
    SDL_FreeSurface(s);
    return t;
}

// Everything the steps set on a sprite and its parent.
struct Settings {
    Texture2D* texture = nullptr;
    Rect part;
    Vec2 position{32, 48};
    float rotation = 0;
    float scaleX = 2, scaleY = 2;
    bool flippedX = false;
    float parentScaleX = 1;
};

struct Step {
    std::string name;
    std::function<void(Settings&)> change;
};

class MovingSpriteTest : public plinkzar_test::HeadlessEngine {
protected:
    void SetUp() override {
        HeadlessEngine::SetUp();
        first_.reset(patternTexture(16, 8, 90));
        second_.reset(patternTexture(8, 8, 200));
        settings_.texture = first_.get();
        settings_.part = Rect(0, 0, 16, 8);
        Scene* scene = Scene::create();
        Director::getInstance().runWithScene(scene);
        keptParent_ = Layer::create();
        freshParent_ = Layer::create();
        scene->addChild(keptParent_);
        scene->addChild(freshParent_);
        kept_ = Sprite::createWithTexture(first_.get());
        keptParent_->addChild(kept_);
        apply(kept_, keptParent_, settings_, nullptr);
        frames(1);
    }

    // Sets what differs from `from` (everything when from is null), as a
    // game moves a sprite: a kept sprite's unchanged settings stay untouched.
    static void apply(Sprite* s, Node* parent, const Settings& to, const Settings* from) {
        if (!from || from->texture != to.texture) {
            s->setTexture(to.texture);
        }
        if (!from || from->texture != to.texture || from->part != to.part) {
            s->setTextureRect(to.part);
        }
        if (!from || !(from->position == to.position)) {
            s->setPosition(to.position);
        }
        if (!from || from->rotation != to.rotation) {
            s->setRotation(to.rotation);
        }
        if (!from || from->scaleX != to.scaleX || from->scaleY != to.scaleY) {
            s->setScale(to.scaleX, to.scaleY);
        }
        if (!from || from->flippedX != to.flippedX) {
            s->setFlippedX(to.flippedX);
        }
        if (!from || from->parentScaleX != to.parentScaleX) {
            parent->setScale(to.parentScaleX, 1);
        }
    }

    std::vector<Uint32> frame() {
        drawFrame();
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        return {p, p + surface_->h * surface_->pitch / 4};
    }

    RefPtr<Texture2D> first_, second_;
    Settings settings_;
    Layer* keptParent_ = nullptr;
    Layer* freshParent_ = nullptr;
    Sprite* kept_ = nullptr;
};

TEST_F(MovingSpriteTest, DrawsLikeAFreshSpriteThroughEveryChange) {
    // In this order: each step starts from the quad the one before left.
    const std::vector<Step> steps = {
        {"Moves", [](Settings& s) { s.position.x += 3.3f; }},
        {"ShowsAPart", [](Settings& s) { s.part = Rect(4, 0, 8, 8); }},
        {"MovesAgain", [](Settings& s) { s.position.y += 2.6f; }},
        {"TurnsAQuarter", [](Settings& s) { s.rotation = 90; }},
        {"MovesTurned", [](Settings& s) { s.position.x -= 5.1f; }},
        {"TurnsFreely", [](Settings& s) { s.rotation = 30; }},
        {"Mirrors", [](Settings& s) { s.scaleX = -2; }},
        {"MovesMirrored", [](Settings& s) { s.position.y -= 4.4f; }},
        {"IsSkewed", [](Settings& s) { s.parentScaleX = 1.5f; }},
        {"MovesSkewed", [](Settings& s) { s.position.x += 1.7f; }},
        {"StandsUpright",
         [](Settings& s) {
             s.parentScaleX = 1;
             s.rotation = 0;
             s.scaleX = 2;
         }},
        {"MirrorsUpright", [](Settings& s) { s.scaleX = -2; }},
        {"MirrorsUpsideDown",
         [](Settings& s) {
             s.scaleX = 2;
             s.scaleY = -2;
         }},
        {"StandsUpAgain", [](Settings& s) { s.scaleY = 2; }},
        {"Flips", [](Settings& s) { s.flippedX = true; }},
        {"MovesFlipped", [](Settings& s) { s.position.x += 2.2f; }},
        {"ChangesPicture", [](Settings& s) { s.part = Rect(2, 2, 6, 6); }},
        {"MovesOnceMore", [](Settings& s) { s.position.y += 1.25f; }},
    };
    for (const Step& step : steps) {
        const Settings before = settings_;
        step.change(settings_);
        if (step.name == "ChangesPicture") {
            settings_.texture = second_.get();
        }
        apply(kept_, keptParent_, settings_, &before);
        const std::vector<Uint32> fromKept = frame();

        Sprite* fresh = Sprite::createWithTexture(settings_.texture);
        freshParent_->addChild(fresh);
        apply(fresh, freshParent_, settings_, nullptr);
        keptParent_->setVisible(false);
        const std::vector<Uint32> fromFresh = frame();
        fresh->removeFromParent();
        keptParent_->setVisible(true);

        EXPECT_TRUE(fromKept == fromFresh) << step.name;
        EXPECT_NE(fromFresh, std::vector<Uint32>(fromFresh.size(), fromFresh.front()))
            << step.name << ": the sprite is on screen";
    }
}

} // namespace

// The upright quick way (no square roots, no arctangent) is for pictures
// the way up only: one mirrored by a negative scale still shows mirrored.
TEST_F(MovingSpriteTest, AnUprightPictureMirroredByItsScaleShowsMirrored) {
    // The colours of n pixels from (x, y) on, a step (dx, dy) apart.
    auto line = [this](int x, int y, int dx, int dy, int n) {
        drawFrame();
        std::vector<Uint32> r;
        for (int i = 0; i < n; ++i) {
            const SDL_Color c = pixel(x + i * dx, y + i * dy);
            r.push_back(Uint32(c.r) << 16 | Uint32(c.g) << 8 | c.b);
        }
        return r;
    };
    auto row = [&line](int y) { return line(16, y, 1, 0, 32); };
    auto column = [&line](int x) { return line(x, 40, 0, 1, 16); };
    const std::vector<Uint32> across = row(44);
    const std::vector<Uint32> down = column(20);
    kept_->setScale(-2, 2);
    EXPECT_EQ(row(44), std::vector<Uint32>(across.rbegin(), across.rend()));
    kept_->setScale(2, -2);
    EXPECT_EQ(column(20), std::vector<Uint32>(down.rbegin(), down.rend()));
    EXPECT_NE(across.front(), across.back());
    EXPECT_NE(down.front(), down.back());
}
