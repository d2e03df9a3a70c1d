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
    BlockObject* object = addBlock(position, type, value);
    if (object) {
        objects_.push_back(object);
    }
    return object;
}

void Board::removeFieldObjectFromList(BlockObject* object) {
    auto it = std::find(objects_.begin(), objects_.end(), object);
    if (it != objects_.end()) {
        objects_.erase(it);
    }
}

void Board::removeAllFieldObjects() {
    for (BlockObject* object : objects_) {
        object->removeBodyAndSprite();
    }
    objects_.clear();
}

void Board::doFieldObjectsGameoverEffect(float lineY) {
    for (BlockObject* object : objects_) {
        if (object->getPositionY() - lineY < 0.55f * getOnScreenHeight(*object)) {
            object->do_gameover_effect();
        }
    }
}

void Board::setTileSensors(bool sensor) {
    FieldBodies::setTileSensors(objects_, sensor);
}

Board::Extremes Board::getExtremes() const {
    Extremes found;
    for (BlockObject* object : objects_) {
        const float y = object->getPositionY();
        if (object->is_a_tile_block() &&
            (!found.lowestTile || y < found.lowestTile->getPositionY())) {
            found.lowestTile = object;
        }
        if (!found.highestObject || y > found.highestObject->getPositionY()) {
            found.highestObject = object;
        }
    }
    return found;
}

} // namespace plinkzar
