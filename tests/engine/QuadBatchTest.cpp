// A batch of quads draws what sprites of the same pictures, sizes, places,
// scales, colours and opacities draw, pixel for pixel and in the same
// order, under a moved and scaled parent too; quads of no size or opacity
// draw nothing; the batch keeps the pictures its quads use.
#include "HeadlessEngine.h"

#include "engine/scene/Layer.h"
#include "engine/scene/QuadBatch.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"

#include <vector>

using namespace engine;

namespace {

// A disc picture with a soft rim, so that filtering and blending show.
Texture2D* discTexture(int size) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_ARGB8888);
    const float c = (size - 1) * 0.5f;
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            const float d = std::hypot(x - c, y - c) / c;
            const Uint8 a = d >= 1 ? 0 : static_cast<Uint8>(255 * (1 - d * d));
            static_cast<Uint32*>(s->pixels)[y * size + x] =
                SDL_MapRGBA(s->format, 255, 255, 255, a);
        }
    }
    Texture2D* t = Texture2D::createWithSurface(s, 2.0f); // shows at half its pixels
    SDL_FreeSurface(s);
    return t;
}

class QuadBatchTest : public plinkzar_test::HeadlessEngine {
protected:
    void SetUp() override {
        width_ = 96;
        height_ = 80;
        HeadlessEngine::SetUp();
        disc_.reset(discTexture(20));
        // Overlapping quads at fractional places and scales, pictures and
        // plain squares mixed, some faded, one squashed.
        for (int i = 0; i < 24; ++i) {
            QuadBatch::Quad q;
            q.position = Vec2(8.3f + 3.7f * float(i), 10.6f + 2.45f * float(i % 9));
            q.scaleX = 0.35f + 0.11f * float(i % 7);
            q.scaleY = i % 5 == 4 ? q.scaleX * 0.6f : q.scaleX;
            q.color = Color3B{uint8_t(40 * (i % 7)), uint8_t(255 - 9 * i), uint8_t(30 + 5 * i)};
            q.opacity = i % 4 == 3 ? uint8_t(90 + i) : uint8_t(255);
            q.size = i % 3 == 0 ? Size(7.5f, 7.5f) : disc_->getContentSize();
            quads_.push_back({q, i % 3 != 0});
        }
    }

    struct Item {
        QuadBatch::Quad quad;
        bool picture;
    };

    // The frame drawn with the quads as sprites, or as one batch, in a
    // layer placed at `at` with scale `scale`.
    std::vector<Uint32> draw(bool asBatch, Vec2 at, float scale) {
        Scene* scene = Scene::create();
        Layer* layer = Layer::create();
        layer->setPosition(at);
        layer->setScale(scale);
        scene->addChild(layer);
        Sprite* under = Sprite::create(); // something drawn before them
        under->setTextureRect(Rect(0, 0, 30, 30));
        under->setColor({200, 30, 30});
        under->setPosition(Vec2(40, 40));
        layer->addChild(under, 0);
        if (asBatch) {
            QuadBatch* batch = QuadBatch::create();
            layer->addChild(batch, 1);
            for (const Item& item : quads_) {
                QuadBatch::Quad q = item.quad;
                q.texture = item.picture ? batch->addTexture(disc_.get()) : QuadBatch::kPlain;
                batch->getQuads().push_back(q);
            }
        } else {
            for (const Item& item : quads_) {
                Sprite* s =
                    item.picture ? Sprite::createWithTexture(disc_.get()) : Sprite::create();
                if (!item.picture) {
                    s->setTextureRect(Rect(Vec2(), item.quad.size));
                }
                s->setPosition(item.quad.position);
                s->setScale(item.quad.scaleX, item.quad.scaleY);
                s->setColor(item.quad.color);
                s->setOpacity(item.quad.opacity);
                layer->addChild(s, 1);
            }
        }
        Director::getInstance().runWithScene(scene);
        frames(1);
        drawFrame();
        const auto* p = static_cast<const Uint32*>(surface_->pixels);
        return std::vector<Uint32>(p, p + (surface_->pitch / 4) * height_);
    }

    RefPtr<Texture2D> disc_;
    std::vector<Item> quads_;
};

TEST_F(QuadBatchTest, DrawsWhatSpritesDrawPixelForPixel) {
    struct Place {
        Vec2 at;
        float scale;
    };
    for (const Place& place : {Place{{0, 0}, 1.0f}, Place{{3.3f, -2.6f}, 1.15f}}) {
        SCOPED_TRACE(place.scale);
        const std::vector<Uint32> sprites = draw(false, place.at, place.scale);
        const std::vector<Uint32> batch = draw(true, place.at, place.scale);
        ASSERT_EQ(sprites.size(), batch.size());
        int differing = 0;
        for (size_t i = 0; i < sprites.size(); ++i) {
            differing += sprites[i] != batch[i];
        }
        EXPECT_EQ(differing, 0);
        // The quads did draw: the frame is not just the square under them.
        const std::vector<Item> all = quads_;
        quads_.clear();
        EXPECT_NE(draw(false, place.at, place.scale), sprites);
        quads_ = all;
    }
}

TEST_F(QuadBatchTest, QuadsOfNoSizeOrOpacityDrawNothingAndPicturesAreKept) {
    Scene* scene = Scene::create();
    QuadBatch* batch = QuadBatch::create();
    scene->addChild(batch);
    Texture2D* disc = discTexture(20);
    const int slot = batch->addTexture(disc);
    EXPECT_EQ(batch->addTexture(disc), slot) << "one slot per picture";
    EXPECT_EQ(batch->addTexture(nullptr), QuadBatch::kPlain);
    EXPECT_EQ(batch->getTexture(slot), disc);
    EXPECT_EQ(batch->getTexture(slot + 1), nullptr);
    QuadBatch::Quad faded;
    faded.position = Vec2(20, 20);
    faded.size = Size(10, 10);
    faded.opacity = 0;
    QuadBatch::Quad flat = faded;
    flat.opacity = 255;
    flat.size = Size(10, 0);
    QuadBatch::Quad picture = flat;
    picture.size = disc->getContentSize();
    picture.texture = slot;
    picture.position = Vec2(60, 40);
    batch->getQuads() = {faded, flat, picture};
    Director::getInstance().runWithScene(scene);
    frames(2); // the frame's releases: only the batch holds the picture now
    drawFrame();
    EXPECT_EQ(pixel(20, 20).r, 0) << "nothing where the empty quads are";
    EXPECT_GT(pixel(60, 40).r, 200) << "the kept picture still draws";
    EXPECT_EQ(renderer_->getDrawCalls(), 1);
}

} // namespace
