/*
 * Builds the tiles and pickups, lists them, and keeps the highest object and lowest tile so that
 * repeated questions need no new pass. placeBlock wraps addBlock with the listing and weighs the
 * newcomer into the kept pair. That pair counts as good only while extremesKnown_ holds and
 * extremesAt_ equals the process-wide place-change count, so a move made outside this class also
 * has it worked out again.
 */
#include "gameplay/Board.h"

#include "gameplay/FieldBodies.h"
#include "gameplay/FieldTag.h"
#include "gameplay/NodeSize.h"

#include <algorithm>

namespace plinkzar {

Board::Board(engine::Node& field, FieldBodies& bodies, const FieldGeometry& geometry)
    : field_(field), bodies_(bodies), geometry_(geometry) {}

BlockObject* Board::addBlock(const engine::Vec2& position, BLOCK_TYPE type, int value) {
    const float cell = geometry_.get_blocks_line_height() * 0.9f;
    BlockObject* object = BlockObject::create();
    if (!object) {
        return nullptr;
    }
    field_.addChild(object, 0);
    object->prepare(type, value);
    object->setPosition(position);

    const float bw = geometry_.getBallWidth();
    float width = cell;
    if (type == BLOCK_TYPE_BALL) {
        setFieldTag(*object, FieldTag::PickupBall);
        width = bw;
    } else if (type >= BLOCK_TYPE_COIN && type <= BLOCK_TYPE_FIREBALL) {
        // Pickups are tagged with their kind.
        object->setTag(type);
        width = 1.5f * bw;
    } else {
        setFieldTag(*object, FieldTag::Tile);
    }
    // Scaling comes first because the base scale and the sensor size are read from the scaled
    // object. With a ball width of 20, a coin is sized to 30 and its sensor gets 45; a ball pickup
    // is sized to 20 and gets 50.
    scaleToWidth(*object, width);
    object->setBaseScale(object->getScaleX());
    object->setUniqueId(++objectsCreated_);

    if (object->is_a_tile_block()) {
        bodies_.addTileBody(*object, type == BLOCK_TYPE_SQUARE ? "square" : "triangle");
    } else {
        // Pickups only report contacts: a sensor circle wider than the
        // picture, so a ball passing close by still takes it.
        bodies_.addPickupBody(*object,
                              getOnScreenWidth(*object) * (type == BLOCK_TYPE_BALL ? 2.5f : 1.5f));
    }
    return object;
}

BlockObject* Board::placeBlock(const engine::Vec2& position, BLOCK_TYPE type, int value) {
    // The new object's own placing counts as a change; the extremes known
    // before it stay good, with the newcomer weighed in.
    const bool known = extremesKnown_ && extremesAt_ == BlockObject::getPlaceChanges();
    BlockObject* object = addBlock(position, type, value);
    if (object) {
        objects_.push_back(object);
        if (known) {
            include(extremes_, object);
            extremesAt_ = BlockObject::getPlaceChanges();
        }
    }
    return object;
}

void Board::removeFieldObjectFromList(BlockObject* object) {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it != objects_.end()) {
        objects_.erase(it);
        // Taking off any other object leaves both extremes as they were. The old pointers stay in
        // extremes_, but with the flag down they are compared here and not followed.
        if (object == extremes_.highestObject || object == extremes_.lowestTile) {
            extremesKnown_ = false;
        }
    }
}

void Board::removeAllFieldObjects() {
    for (BlockObject* object : objects_) {
        object->removeBodyAndSprite();
    }
    objects_.clear();
    extremesKnown_ = false;
}

void Board::doFieldObjectsGameoverEffect(float lineY) {
    for (BlockObject* object : objects_) {
        // An object already below the line gives a negative difference and turns too. At a height
        // of 40 the limit is 22 above the line.
        if (object->getPositionY() - lineY < 0.55f * getOnScreenHeight(*object)) {
            object->do_gameover_effect();
        }
    }
}

void Board::setTileSensors(bool sensor) {
    FieldBodies::setTileSensors(objects_, sensor);
}

Board::Extremes Board::getExtremes() const {
    const uint64_t changes = BlockObject::getPlaceChanges();
    if (extremesKnown_ && extremesAt_ == changes) {
        return extremes_;
    }
    Extremes found;
    for (BlockObject* object : objects_) {
        include(found, object);
    }
    extremes_ = found;
    extremesAt_ = changes;
    extremesKnown_ = true;
    return found;
}

void Board::noteExtremes(const Extremes& found) {
    extremes_ = found;
    // Stamped with the count as it is now, so this must follow the caller's last move.
    extremesAt_ = BlockObject::getPlaceChanges();
    extremesKnown_ = true;
}

} // namespace plinkzar
