// Everything that stands in the tile grid of the playing field: a numbered
// tile (a square, or a triangle in one of four orientations) or a pickup (an
// extra ball, a coin, or one of the powerups freeze, multiple and fireball).
//
// A BlockObject is a physics sprite with a kind, a value, a child label that
// shows the value and a colour that follows it. Hits do not lower the value
// at once: each hit is queued as a BlockObjectDecreaser, and every hit tick
// of the field (every fourth frame) takes one unit per pending gradual hit,
// or the whole amount of an at-once hit, so a strong volley visibly counts a
// tile down. A tile whose value drops below 1 shrinks away and then marks
// itself `is_removed`; the field takes it off in its descent step.
//
// Each tick that takes a unit pops the object (a scale from 0.8 back to its
// size); the one pop action it has is run again each time.
//
// The label is rotated against the object so that numbers on rotated
// triangles stay upright. The board builds objects (Board::addBlock): size,
// tag and body are set there.
//
// Nothing derives from a field object (final): the descent's per-frame pass
// over the board then calls its accessors directly.
//
// Every move and every change of kind of any field object is counted (one
// count for the process, see getPlaceChanges): the board keeps where its
// highest and lowest objects stand for as long as no object was moved or
// changed by anyone else than the descent that worked them out.
#pragma once

#include "gameplay/BlockObjectDecreaser.h"
#include "gameplay/KVPhysicsSprite.h"

#include "engine/core/Ref.h"
#include "engine/core/Types.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {
class Label;
class ScaleTo;
} // namespace engine

namespace plinkzar {

/// The kind of a field object; pickups are tagged with their kind.
enum BLOCK_TYPE : int {
    BLOCK_TYPE_NONE = -1,
    BLOCK_TYPE_SQUARE = 1,
    BLOCK_TYPE_TRIANGLE = 2,
    BLOCK_TYPE_TRIANGLE_R90 = 3,
    BLOCK_TYPE_TRIANGLE_L90 = 4,
    BLOCK_TYPE_TRIANGLE_180 = 5,
    BLOCK_TYPE_BALL = 6,
    BLOCK_TYPE_COIN = 7,
    BLOCK_TYPE_FREEZE = 8,
    BLOCK_TYPE_MULTIPLE = 9,
    BLOCK_TYPE_VALUE_1 = 10, ///< reserved; never placed on the field
    BLOCK_TYPE_FIREBALL = 11,
};

class BlockObject final : public KVPhysicsSprite {
public:
    /// Duration of the shrink of a broken tile, seconds.
    static constexpr float kBreakTime = 0.325f;

    /// An empty object: value 0, no kind, base scale 1, no pending hits.
    static BlockObject* create();
    bool init() override;

    /// Sets kind, value, picture, label and decorations, then update_ui().
    void prepare(BLOCK_TYPE type, int value);
    /// Colour and label text from the value.
    void update_ui();

    /// Queues a hit: amount units, taken one per tick or, atOnce, all at the
    /// next tick.
    void add_value_to_decrease(int amount, bool atOnce);
    /// One hit tick: every pending hit takes its share (oldest first), used
    /// up hits are dropped, the object pops, and when the value falls below
    /// 1 it starts to shrink away. Returns the units taken off (0 with no
    /// pending hit or a value already below 1).
    int update_value_dicreases();
    bool hasPendingHits() const { return !decreasers.empty(); }
    /// The pending hits, oldest first (owned here).
    const std::vector<std::unique_ptr<BlockObjectDecreaser>>& getDecreasers() const {
        return decreasers;
    }

    /// The display colour of a tile of that value.
    static engine::Color3B get_tile_color(int value);
    /// The fixed colour of the steps 0, 10, ... 100.
    static engine::Color3B get_tile_static_color(int k);
    /// The picture of a kind ("" for the reserved kind).
    static const char* pictureOf(BLOCK_TYPE type);
    static bool isTileType(int type) {
        return type >= BLOCK_TYPE_SQUARE && type <= BLOCK_TYPE_TRIANGLE_180;
    }

    /// Squares and triangles (kinds 1 to 5).
    bool is_a_tile_block() const { return isTileType(type); }
    /// Turns white over 0.2 s, then waits 0.85 s.
    void do_gameover_effect();

    virtual int getValue() const { return value; }
    virtual void setValue(int v) { value = v; }
    virtual BLOCK_TYPE getType() const { return type; }
    virtual void setType(BLOCK_TYPE t) {
        type = t;
        ++placeChanges;
    }
    virtual int getValueToDecrease() const { return valueToDecrease; }
    virtual void setValueToDecrease(int v) { valueToDecrease = v; }

    /// The scale addBlock gave the object; the hit pop returns to it.
    float getBaseScale() const { return baseScale; }
    void setBaseScale(float scale) { baseScale = scale; }
    /// Counted as a change of place (see getPlaceChanges).
    void setPosition(const engine::Vec2& position) override {
        ++placeChanges;
        KVPhysicsSprite::setPosition(position);
    }
    using engine::Node::setPosition;
    /// How many moves and changes of kind field objects have had in the
    /// process so far: while it stays the same, none stands elsewhere.
    static uint64_t getPlaceChanges() { return placeChanges; }

    /// Child label showing the value; owned by the object.
    engine::Label* getValueLabel() const { return valueLabel; }

    BlockObject() = default;

protected:
    int value = 0;
    BLOCK_TYPE type = BLOCK_TYPE_NONE;
    int valueToDecrease = 0;
    std::vector<std::unique_ptr<BlockObjectDecreaser>> decreasers;

private:
    float baseScale = 1.0f;
    engine::Label* valueLabel = nullptr;
    // The pop of a tick (a scale back to baseScale), made once and run again.
    engine::RefPtr<engine::ScaleTo> pulse;
    float pulseScale = 0;
    static inline uint64_t placeChanges = 0;
};

} // namespace plinkzar
