// The burst that shows a reward of coins: the screen dims, "+N" shows in the
// middle, and N gold coins pop up around a centre, drift, and burst into
// four sparks each, one after another.
//
// Everything is made as children of the given parent (the game scene) at
// the z-orders below, animated by action sequences on those children and
// removed by them when done (about 2.6 s); removing the parent ends the
// burst at once. Sizes come from the 9:16 container the burst is laid out
// in; positions are in the parent's coordinates. The random draws (where
// each coin appears and drifts, the timings, the sparks) go through the
// engine's one random source, so a seeded run repeats.
#pragma once

#include "engine/core/Types.h"

namespace engine {
class Node;
class Sprite;
} // namespace engine

namespace plinkzar {

class CoinBurst {
public:
    static constexpr int kDimmerZOrder = 59;
    static constexpr int kCoinZOrder = 60;
    static constexpr int kLabelZOrder = 62;
    static constexpr uint8_t kDimmedOpacity = 215;
    /// The sparks a coin bursts into; the coins are the counter's gold coin.
    static constexpr const char* kSparkPicture = "circle_0.png";

    /// Plays "video_reward" and the burst of amount coins around centre in
    /// parent, whose size is the screen's; container is the size of the
    /// layout box.
    static void play(engine::Node* parent, int amount, engine::Vec2 centre, engine::Size container);

private:
    static void addCoin(engine::Node* parent, engine::Vec2 centre, float containerWidth);
    /// A coin's end: it grows and fades out, four sparks fly off.
    static void burst(engine::Sprite* coin, float containerWidth);
};

} // namespace plinkzar
