/*
 * Builds a field object from a type and a value, and wears the value down in ticks until the
 * object breaks. prepare comes first: it sets picture, rotation and label. Hits are then queued by
 * add_value_to_decrease, and update_value_dicreases takes a share from each queued hit, refreshes
 * the look through update_ui and starts the pulse or the break. A broken object is flagged as
 * removed and hidden here, not detached from its parent.
 */
#include "gameplay/BlockObject.h"

#include "gameplay/FieldLook.h"
#include "gameplay/TileColors.h"

#include "engine/actions/Actions.h"
#include "engine/core/Ref.h"
#include "engine/scene/Label.h"
#include "engine/scene/Sprite.h"

#include <string>

namespace plinkzar {

using namespace engine;

namespace {

constexpr Color3B kLabelColor{0, 0, 0};

// Where the value sits on a triangle (fractions of the unscaled picture,
// from its lower-left corner, where the right angle is) and how the label
// turns to cancel the object's own rotation.
struct LabelPlace {
    float x, y, rotation, objectRotation;
};

// Label and object rotation add up to 0 in each case, so the number stays upright on a turned
// triangle. The quarter turns swap the two fractions.
LabelPlace labelPlaceOf(BLOCK_TYPE type) {
    switch (type) {
    case BLOCK_TYPE_TRIANGLE:
        return {0.3f, 0.254f, 0.0f, 0.0f};
    case BLOCK_TYPE_TRIANGLE_R90:
        return {0.254f, 0.3f, -90.0f, 90.0f};
    case BLOCK_TYPE_TRIANGLE_L90:
        return {0.254f, 0.3f, 90.0f, -90.0f};
    case BLOCK_TYPE_TRIANGLE_180:
        return {0.3f, 0.254f, -180.0f, 180.0f};
    default:
        return {0.5f, 0.5f, 0.0f, 0.0f};
    }
}

} // namespace

BlockObject* BlockObject::create() {
    return createAndInit<BlockObject>();
}

bool BlockObject::init() {
    return KVPhysicsSprite::init();
}

// The four triangles share one picture; prepare gives them their direction by rotating the object.
const char* BlockObject::pictureOf(BLOCK_TYPE type) {
    switch (type) {
    case BLOCK_TYPE_SQUARE:
        return "shapes/square.png";
    case BLOCK_TYPE_TRIANGLE:
    case BLOCK_TYPE_TRIANGLE_R90:
    case BLOCK_TYPE_TRIANGLE_L90:
    case BLOCK_TYPE_TRIANGLE_180:
        return "shapes/triangle.png";
    case BLOCK_TYPE_BALL:
        return "circle_0.png";
    case BLOCK_TYPE_COIN:
        return "coins/coin.png";
    case BLOCK_TYPE_FREEZE:
        return "powerups/icon_freeze2.png";
    case BLOCK_TYPE_MULTIPLE:
        return "powerups/icon_multiple2.png";
    case BLOCK_TYPE_FIREBALL:
        return "powerups/icon_fireball.png";
    default:
        return "";
    }
}

void BlockObject::prepare(BLOCK_TYPE kind, int amount) {
    setType(kind);
    setValue(amount);
    const char* picture = pictureOf(kind);
    if (picture[0] != '\0') {
        setTexture(picture);
    }
    if (kind == BLOCK_TYPE_FIREBALL) {
        setRotation(45.0f);
    }
    // Read after the picture is set, because the ring, the font size and the label's place are all
    // fractions of it.
    const Size size = getContentSize();

    if (kind == BLOCK_TYPE_BALL) {
        // A ring that pulses behind the ball pickup.
        Sprite* ring = Sprite::create("ball_stroke.png");
        float ringWidth = ring->getContentSize().width;
        if (ringWidth > 0.0f) {
            // The ring swings between 1.55 and 1.85 times the ball's width. For a ball of 40 and a
            // ring picture of 80 the scales are 0.775 and 0.925, which show 62 and 74.
            float small = 1.55f * size.width / ringWidth;
            float large = 1.85f * size.width / ringWidth;
            ring->setScale(small);
            ring->runAction(ScalePulse::create(0.18f, large, small, 1.4f));
        }
        ring->setPosition(Vec2(size.width * 0.5f, size.height * 0.5f));
        addChild(ring, -1);
    }

    valueLabel = Label::createWithTTF("1", kFieldFont, 0.4f * size.height);
    valueLabel->setColor(kLabelColor);
    valueLabel->setAnchorPoint(Vec2(0.5f, 0.5f));
    LabelPlace place = labelPlaceOf(kind);
    valueLabel->setPosition(Vec2(place.x * size.width, place.y * size.height));
    if (isTileType(kind)) {
        valueLabel->setRotation(place.rotation);
        // Skipped for 0, so an upright tile keeps the rotation it has.
        if (place.objectRotation != 0.0f) {
            setRotation(place.objectRotation);
        }
    }
    addChild(valueLabel);
    update_ui();
}

void BlockObject::update_ui() {
    if (is_a_tile_block()) {
        setColor(get_tile_color(value));
    } else if (type == BLOCK_TYPE_COIN) {
        setColor(kGold);
    } else {
        setColor(Color3B::white());
    }
    // The colour can be refreshed before prepare has made the label.
    if (!valueLabel) {
        return;
    }
    valueLabel->setString(std::to_string(value));
    // Coins and pickups carry a label too, but it stays hidden, as does that of a tile whose value
    // has run out.
    valueLabel->setVisible(is_a_tile_block() && value >= 1);
}

// Nothing is taken from the value yet; the hit waits for the next update_value_dicreases.
void BlockObject::add_value_to_decrease(int amount, bool atOnce) {
    decreasers.push_back(std::make_unique<BlockObjectDecreaser>(amount, atOnce));
}

int BlockObject::update_value_dicreases() {
    // Once the value is below 1 later ticks stop here, so the break sequence below is not started
    // again while the object shrinks.
    if (decreasers.empty() || getValue() < 1) {
        return 0;
    }
    int taken = 0;
    // Each queued hit gives its share in the same tick: a value of 10 with shares of 1 and 3 drops
    // to 6, and 4 is returned. erase already yields the next element, so the iterator advances in
    // the other branch alone.
    for (auto it = decreasers.begin(); it != decreasers.end();) {
        int share = (*it)->takeTick();
        setValue(getValue() - share);
        taken += share;
        if ((*it)->isUsedUp()) {
            it = decreasers.erase(it);
        } else {
            ++it;
        }
    }
    update_ui();
    setScale(0.8f * baseScale);
    // One pulse per object, started again at each tick that takes a unit.
    if (!pulse || pulseScale != baseScale) {
        pulse.reset(ScaleTo::create(0.05f, baseScale));
        pulseScale = baseScale;
    }
    // A pulse that still has a target is in progress and must be stopped before the same action
    // object is run again.
    if (pulse->getTarget()) {
        stopAction(pulse.get());
    }
    runAction(pulse.get());
    if (getValue() < 1) {
        // The pulse just started would pull the scale back to baseScale against the shrinking, so
        // it is stopped first. The removed flag is set after kBreakTime, when the shrinking has
        // ended.
        stopAllActions();
        runAction(Sequence::create(ScaleTo::create(kBreakTime, 0.0f), CallFunc::create([this] {
                                       setIs_removed(true);
                                       setVisible(false);
                                   })));
    }
    return taken;
}

Color3B BlockObject::get_tile_color(int v) {
    return TileColors::colorForValue(v);
}

Color3B BlockObject::get_tile_static_color(int k) {
    return TileColors::staticColor(k);
}

void BlockObject::do_gameover_effect() {
    // The tint takes 0.2 s and the delay keeps the sequence running to 1.05 s. The object stays
    // white afterwards until something such as update_ui colours it again.
    runAction(Sequence::create(TintTo::create(0.2f, 255, 255, 255), DelayTime::create(0.85f)));
}

} // namespace plinkzar
