// The board: the tiles and pickups on the field (field objects), in the
// order they were made. It builds an object with its picture, size, tag and
// body (addBlock), numbers it, lists it, and takes it off again; it answers
// where the highest object and the lowest tile stand, which the descent and
// the pattern placement go by.
//
// The highest object and the lowest tile are kept between the descent's
// passes: the descent works them out for the next frame as it moves the
// objects (noteExtremes), a new object is weighed against them as it is
// listed, and taking off one of them, or any move or change of kind of a
// field object by anyone else (BlockObject counts those), has them found
// again by a pass over the list at the next question. Ties go to the object
// listed first, as in a pass from the front.
//
// Objects are children of the field; the list holds non-owning pointers. A
// listed object goes away with removeBodyAndSprite at the end of the next
// physics update, so it is taken off the list first.
#pragma once

#include "gameplay/BlockObject.h"
#include "gameplay/FieldGeometry.h"

#include "engine/core/Types.h"

#include <cstdint>
#include <vector>

namespace engine {
class Node;
}

namespace plinkzar {

class FieldBodies;

class Board {
public:
    Board(engine::Node& field, FieldBodies& bodies, const FieldGeometry& geometry);

    /// Creates, sizes, numbers and adds one object with its body and returns
    /// it (null on failure); listing it is the caller's.
    BlockObject* addBlock(const engine::Vec2& position, BLOCK_TYPE type, int value);
    /// addBlock, then lists the object.
    BlockObject* placeBlock(const engine::Vec2& position, BLOCK_TYPE type, int value);
    /// Takes the first occurrence off the list, keeping the order of the
    /// rest; an object not listed is ignored.
    void removeFieldObjectFromList(BlockObject* object);
    /// Every object goes (removeBodyAndSprite) and the list is emptied.
    void removeAllFieldObjects();
    /// Game over: every object whose centre is less than 0.55 of its height
    /// above the line at lineY turns white.
    void doFieldObjectsGameoverEffect(float lineY);
    /// Every live tile lets balls through (a fireball) or stops them again.
    void setTileSensors(bool sensor);

    /// The listed objects in creation order.
    const std::vector<BlockObject*>& getFieldObjects() const { return objects_; }
    /// The object of any kind that stands highest (null on an empty board)
    /// and the tile (kinds 1 to 5) that stands lowest (null without tiles),
    /// found in one pass: the descent asks for both every frame.
    struct Extremes {
        BlockObject* highestObject = nullptr;
        BlockObject* lowestTile = nullptr;
    };
    Extremes getExtremes() const;
    /// The extremes after a pass over the whole list in order, made by the
    /// caller since the last change of the list or of any field object's
    /// place: kept until the next such change.
    void noteExtremes(const Extremes& found);
    /// Weighs an object against found, as a pass from the front does when it
    /// comes to it.
    static void include(Extremes& found, BlockObject* object) {
        const float y = object->getPositionY();
        if (object->is_a_tile_block() &&
            (!found.lowestTile || y < found.lowestTile->getPositionY())) {
            found.lowestTile = object;
        }
        if (!found.highestObject || y > found.highestObject->getPositionY()) {
            found.highestObject = object;
        }
    }
    BlockObject* getHighestObject() const { return getExtremes().highestObject; }
    BlockObject* getLowestTile() const { return getExtremes().lowestTile; }
    /// Objects made so far (the last one's uniqueId).
    int getObjectsCreated() const { return objectsCreated_; }

private:
    engine::Node& field_;
    FieldBodies& bodies_;
    FieldGeometry geometry_;
    std::vector<BlockObject*> objects_;
    int objectsCreated_ = 0;
    // The extremes as of the place changes count extremesAt_; known only
    // while extremesKnown_.
    mutable Extremes extremes_;
    mutable uint64_t extremesAt_ = 0;
    mutable bool extremesKnown_ = false;
};

} // namespace plinkzar
