/*
 * Turns field events into short showers of particles: a broken tile, a collected pickup, a floor
 * or wall hit. Each effect draws random sizes, times and distances and hands them as a Flight to
 * the shared pool, which moves the sprites and takes them back. The rings of a collected powerup
 * bypass the pool: they are sprites of their own, run by engine actions that remove them at the
 * end.
 */
#include "gameplay/Bursts.h"

#include "gameplay/BlockObject.h"
#include "gameplay/FieldLook.h"
#include "gameplay/NodeSize.h"

#include "engine/actions/Actions.h"
#include "engine/core/Random.h"
#include "engine/scene/Sprite.h"
#include "progress/SoundDirector.h"

#include <array>
#include <cmath>

namespace plinkzar {

using namespace engine;

namespace {

constexpr float kPi = 3.14159265358979f;
constexpr float kDegrees = kPi / 180.0f;
constexpr Color3B kDustGrey{150, 150, 150};
constexpr std::array<Color3B, 3> kFireballColors = {{{255, 0, 0}, {255, 154, 0}, {255, 89, 0}}};

// A uniform number between lo and hi, drawn anew for each use.
float r(float lo, float hi) {
    return lo + (hi - lo) * Random::getInstance().unit();
}

Color3B fireballColor() {
    return kFireballColors[static_cast<size_t>(Random::getInstance().intInRange(0, 2))];
}

// A burst target: from the centre along theta (degrees from straight up),
// with the target's height stretched a little.
Vec2 burstTarget(Vec2 centre, float thetaDegrees, float distance) {
    // Sine drives x and cosine y, so 0 points up and 90 to the right.
    Vec2 t = centre +
             Vec2(std::sin(thetaDegrees * kDegrees), std::cos(thetaDegrees * kDegrees)) * distance;
    // The factor applies to the whole coordinate, centre included: a y of 400 becomes 410.
    t.y *= 1.025f;
    return t;
}

} // namespace

Bursts::Bursts(Node& field, const FieldGeometry& geometry)
    : field_(field), geometry_(geometry), particles_(field) {}

// Each particle draws its random numbers in the same order as ever: its
// size and colour, then its shrink time, its move time, its distance.

void Bursts::do_effect_block_explode(const Vec2& centre, BlockObject* tile, bool fireballVolley) {
    SoundDirector::playSound(SOUND_TILE_POP);
    const float Wc = geometry_.getContainerSize().width;
    const float w = tile ? getOnScreenWidth(*tile) : geometry_.get_blocks_line_height();
    const Color3B tileColor = tile ? tile->getColor() : Color3B::white();
    for (int i = 0; i < 20; ++i) {
        // Each draw stands in its own statement, since C++ leaves the evaluation order of call
        // arguments open. For a tile 100 wide the sides run from 5 to 20, or 8 to 25 in a fireball
        // volley.
        const float side = fireballVolley ? w * 0.1f * r(0.8f, 2.5f) : w * 0.1f * r(0.5f, 2.0f);
        const Color3B color = fireballVolley ? fireballColor() : tileColor;
        BurstParticles::Flight f;
        // Gives about 0.47 to 1.17 s, below the shortest move of 1.5 s, so a piece has shrunk to
        // nothing before its flight ends.
        f.shrinkTime = r(0.4f, 1.0f) * 1.75f / 1.5f;
        f.moveTime = r(1.5f, 2.0f);
        f.target = burstTarget(centre, float(i) * 18.0f, Wc * 0.25f * r(0.65f, 1.0f));
        particles_.square(centre, side, color, 1, f);
    }
}

void Bursts::dotBurst(const Vec2& centre, float baseWidth, const Color3B& color) {
    const float Wc = geometry_.getContainerSize().width;
    for (int i = 0; i < 4; ++i) {
        const float width = baseWidth * r(0.75f, 2.0f);
        BurstParticles::Flight f;
        f.shrinkTime = r(0.4f, 1.0f) * 0.5f;
        f.moveTime = r(0.75f, 2.0f);
        f.target = burstTarget(centre, float(i) * 90.0f, Wc * 0.1f * r(0.5f, 1.0f));
        particles_.dot(centre, width, color, 1, f);
    }
}

void Bursts::do_ball_collect_effect_block_explode(const Vec2& centre, BlockObject* pickup) {
    SoundDirector::playSound(SOUND_COL_BALL);
    // Without a pickup the ball width stands in. A width of 30 gives a base of 6, and dots of 4.5
    // to 12.
    const float width = pickup ? getOnScreenWidth(*pickup) : geometry_.getBallWidth();
    dotBurst(centre, 0.2f * width, Color3B::white());
}

void Bursts::do_coin_collect_effect_block_explode(const Vec2& centre, BlockObject* coin) {
    SoundDirector::playSound(SOUND_COIN);
    const float width = coin ? getOnScreenWidth(*coin) : geometry_.getBallWidth();
    dotBurst(centre, 0.2f * width, kGold);
}

void Bursts::do_powerup_collect_effect(const Vec2& centre) {
    const float bw = geometry_.getBallWidth();
    dotBurst(centre, 0.5f * bw, kCyan);
    for (int i = 0; i < 3; ++i) {
        Sprite* ring = Sprite::create("coins/coin.png");
        const float own = ring->getContentSize().width;
        // A picture without width keeps scale 1 instead of dividing by zero.
        const float scale = own > 0.0f ? bw / own : 1.0f;
        ring->setScale(scale);
        ring->setColor(kCyan);
        ring->setOpacity(150);
        ring->setPosition(centre);
        field_.addChild(ring, 1);
        // The rings start 0.05 s apart, each growing to twice its size while fading; the last is
        // gone after 0.45 s.
        ring->runAction(Sequence::create(
            DelayTime::create(float(i) * 0.05f),
            Spawn::create(ScaleTo::create(0.35f, 2.0f * scale), FadeTo::create(0.35f, 0)),
            RemoveSelf::create()));
    }
}

void Bursts::do_floor_wall_hit_explode(const Vec2& centre, bool fireballVolley) {
    const float Wc = geometry_.getContainerSize().width;
    const float bw = geometry_.getBallWidth();
    for (int i = 0; i < 2; ++i) {
        const float g = 0.5f * bw * r(0.25f, 1.0f);
        const float width = fireballVolley ? 1.5f * g : g;
        const Color3B color = fireballVolley ? fireballColor() : kDustGrey;
        // The first dot goes straight up, the second anywhere from 36 to 360 degrees.
        const float theta = i == 0 ? 0.0f : 180.0f * r(0.2f, 2.0f);
        const float travel = r(1.5f, 2.0f);
        BurstParticles::Flight f;
        // The fade lasts the full travel, 1.5 to 2 s, and outlasts both move and shrink, so it
        // decides when the sprite returns to the pool.
        f.fadeTime = travel;
        f.shrinkTime = r(0.4f, 1.0f) / 1.5f;
        f.moveTime = travel / 1.5f;
        f.target = burstTarget(centre, theta, Wc * 0.15f * r(0.5f, 1.0f));
        particles_.dot(centre, width, color, 10, f);
    }
}

} // namespace plinkzar
