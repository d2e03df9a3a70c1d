// The field's tiles and pickups: building one object, placing the patterns
// of the sequence, the per-frame descent with the spawning of new patterns
// and the removal of finished objects, and the game-over line.
#include "gameplay/Gameplayb2d.h"

#include "gameplay/BlockObject.h"
#include "gameplay/GB2ShapeCache.h"
#include "gameplay/PatternPickups.h"
#include "gameplay/PatternSequence.h"
#include "gameplay/PatternTable.h"

#include "progress/KVUserDefault.h"

#include "engine/actions/Actions.h"
#include "engine/core/Trace.h"

#include <cstdio>
#include <limits>

using namespace plinkzar;

using namespace engine;

namespace {

// Keeps the falling field going: objects are built as a sprite paired with a static Box2D body,
// laid out in patterns above the field and lowered a step on each call of the update. The list
// fieldObjects ties the parts together: the pattern code appends what addBlock returns, and the
// update measures that list to place the next pattern, erases finished objects and compares tiles
// with the game-over line. That line's blinking follows from the same pass. A first tap still
// awaited or a running freeze halts the whole pass.
constexpr float kMetres = KVPhysicsSprite::kMetresPerPoint;
// Box2D lets two fixtures touch only if each one's mask holds the other's category, so with these
// bits field objects ignore one another.
constexpr uint16 kFieldCategory = 4;
constexpr uint16 kBallCategory = 2;
constexpr const char* kShapesFile = "physics/shapes.plist";
constexpr int kLineBlinkTag = 1;
constexpr Color3B kLineColor{251, 178, 43};
// The intro pop of a pattern: each object waits its turn and springs to size.
constexpr float kIntroStagger = 0.075f;
constexpr float kIntroPopTime = 0.4f;
constexpr float kIntroPopPeriod = 0.6f;

float onScreenWidth(const Node* node) {
    return node->getContentSize().width * node->getScaleX();
}
float onScreenHeight(const Node* node) {
    return node->getContentSize().height * node->getScaleY();
}

// Call only after addBlock, which sets baseScale and sizes the pickup sensor from the current
// scale; a scale of 0 at that point would give a sensor of no size.
void runIntroPop(BlockObject* object, float delay) {
    object->setScale(0.0f);
    object->runAction(
        Sequence::create(DelayTime::create(delay),
                         EaseElasticOut::create(ScaleTo::create(kIntroPopTime, object->baseScale),
                                                kIntroPopPeriod)));
}

// The best score as stored ("score_%i" with index 0).
int storedBestScore() {
    char key[32];
    std::snprintf(key, sizeof key, "score_%i", 0);
    return KVUserDefault::getInstance()->getIntegerForKey(key, 0);
}

} // namespace

// Returns null when the object can't be created. The result is not yet in fieldObjects; the caller
// must append it, or the descent and the clean-up will not see it.
BlockObject* Gameplayb2d::addBlock(Vec2 position, BLOCK_TYPE type, int value) {
    const float cell = get_blocks_line_height() * 0.9f;
    BlockObject* object = BlockObject::create();
    if (!object) {
        return nullptr;
    }
    addChild(object, 0);
    object->prepare(type, value);
    object->setPosition(position);

    const float pictureWidth = object->getContentSize().width;
    float width = cell;
    if (type == BLOCK_TYPE_BALL) {
        object->setTag(FIELD_TAG_PICKUP_BALL);
        width = getBallWidth();
    } else if (type >= BLOCK_TYPE_COIN && type <= BLOCK_TYPE_FIREBALL) {
        object->setTag(type);
        width = 1.5f * getBallWidth();
    } else {
        object->setTag(FIELD_TAG_TILE);
    }
    // The scale brings the picture to the wanted width: with a line height of 50 a tile is 45
    // wide, so a picture of 100 gets 0.45. A picture without width keeps its scale, avoiding a
    // division by zero.
    if (pictureWidth > 0.0f) {
        object->setScale(width / pictureWidth);
    }
    object->baseScale = object->getScaleX();
    object->setUniqueId(++objectsCreated);

    b2BodyDef def;
    def.type = b2_staticBody;
    def.position.Set(position.x * kMetres, position.y * kMetres);
    // Degrees become radians, with the sign turned because Box2D counts angles counterclockwise.
    def.angle = -object->getRotation() * 0.017453292f;
    b2Body* body = world->CreateBody(&def);
    setPhysicsSprite(body, object);
    // Set before the shape cache runs: the cache is handed only the sprite, while the loop after
    // it reads fixtures from this body.
    object->body = body;
    object->bodyFollowsSprite = true;

    if (!object->is_a_tile_block()) {
        // Pickups only report contacts: a sensor circle wider than the
        // picture, so a ball passing close by still takes it.
        const float diameter = onScreenWidth(object) * (type == BLOCK_TYPE_BALL ? 2.5f : 1.5f);
        b2CircleShape circle;
        circle.m_radius = diameter * 0.5f * kMetres;
        b2FixtureDef fixture;
        fixture.shape = &circle;
        fixture.isSensor = true;
        fixture.friction = 0;
        fixture.restitution = 1;
        fixture.density = 0;
        fixture.filter.categoryBits = kFieldCategory;
        fixture.filter.maskBits = kBallCategory;
        body->CreateFixture(&fixture);
        return object;
    }

    GB2ShapeCache::sharedGB2ShapeCache()->addShapesWitNameAndSprite(
        kShapesFile, type == BLOCK_TYPE_SQUARE ? "square" : "triangle", object);
    // Overwrites whatever the shapes file gave. Under Box2D's default mixing, zero friction here
    // makes the contact frictionless, and zero restitution leaves the bounce to the ball's own
    // value.
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
        f->SetDensity(0);
        f->SetFriction(0);
        f->SetRestitution(0);
        b2Filter filter = f->GetFilterData();
        filter.categoryBits = kFieldCategory;
        filter.maskBits = kBallCategory;
        f->SetFilterData(filter);
    }
    return object;
}

void Gameplayb2d::add_pattern_blocks(bool intro) {
    // The stored best score is read inside the callback, so only when a rebuild is asked for.
    const int pattern =
        PatternSequence::next(patternSequence, patternIndex, patternSequenceLimit, [this] {
            return PatternSequence::rebuild(storedBestScore(), score);
        });

    const float W = getContentSize().width;
    const float H = getContentSize().height;
    const float Wc = getContainer()->getContentSize().width;
    const float lh = get_blocks_line_height();

    // Row 1 of a new pattern goes one empty row above the highest object.
    float y0 = H - 4.0f * lh;
    // y0 is the centre of row 0, which stays empty. With H 800 and a line height of 50, the first
    // pattern has row 1 at 650; above a highest object at 840 row 1 lands at 940, and on an empty
    // field at 900.
    if (patternsAdded > 0) {
        float highest = -std::numeric_limits<float>::max();
        for (BlockObject* object : fieldObjects) {
            highest = std::max(highest, object->getPositionY());
        }
        y0 = fieldObjects.empty() ? H + lh : highest + lh;
    }
    // Columns count from 1 and are centred on the field: with W 400, Wc 350 and a line height of
    // 50, column 1 is at 50 and column 7 at 350.
    auto centreOf = [&](int column, int row) {
        return Vec2(W * 0.5f - Wc * 0.5f + lh * 0.5f + lh * float(column - 1),
                    y0 + lh * float(row));
    };

    const PatternTable::Layout layout = PatternTable::layout(pattern);
    const std::vector<BLOCK_TYPE> pickups =
        PatternPickups::draw(PatternTable::bringsPowerup(pattern), powerupAfterContinue);
    const std::vector<PatternTable::Cell> cells = PatternPickups::shuffledCells(layout.pickupCells);

    int pickupsPlaced = 0;
    // Stops at the shorter list, so pickups beyond the free cells are dropped.
    for (size_t i = 0; i < pickups.size() && i < cells.size(); ++i) {
        BlockObject* pickup = addBlock(centreOf(cells[i].column, cells[i].row), pickups[i], 1);
        if (!pickup) {
            continue;
        }
        fieldObjects.push_back(pickup);
        ++pickupsPlaced;
        if (intro) {
            runIntroPop(pickup, kIntroStagger);
        }
    }

    int tilesPlaced = 0;
    for (size_t i = 0; i < layout.tiles.size(); ++i) {
        const PatternTable::TileCell& tile = layout.tiles[i];
        // Ten balls and a multiplier of 2 give a value of 21, or 11 when eased. The 1 added below
        // keeps a multiplier eased to 0 at a value of 1, and only positive values descend.
        const int multiplier = tile.multiplier - (easierAfterContinue ? 1 : 0);
        BlockObject* object =
            addBlock(centreOf(tile.column, tile.row), tile.type, ballsCount * multiplier + 1);
        if (!object) {
            continue;
        }
        fieldObjects.push_back(object);
        ++tilesPlaced;
        if (intro) {
            runIntroPop(object, float(i) * kIntroStagger);
        }
    }
    // A pattern that placed no tile leaves the easing for the next one.
    if (tilesPlaced > 0) {
        easierAfterContinue = false;
    }
    ++patternsAdded;
    Trace::event("pattern_added",
                 {{"pattern", pattern}, {"tiles", tilesPlaced}, {"pickups", pickupsPlaced}});
}

// The time argument is unused: the step is a distance per call. After game over the pass still
// lowers and removes objects, without the speed-up.
void Gameplayb2d::update_move_blocks(float) {
    if (waitingFirstTap || freezeTime > 0) {
        return;
    }
    const float H = getContentSize().height;
    const float lh = get_blocks_line_height();
    float step = get_defauls_blocks_move_speed();

    if (!is_gameover) {
        // While no tile has come further down than two rows below the top,
        // everything comes in faster.
        BlockObject* lowestTile = nullptr;
        BlockObject* highest = nullptr;
        for (BlockObject* object : fieldObjects) {
            if (object->is_a_tile_block() &&
                (!lowestTile || object->getPositionY() < lowestTile->getPositionY())) {
                lowestTile = object;
            }
            if (!highest || object->getPositionY() > highest->getPositionY()) {
                highest = object;
            }
        }
        if (lowestTile && lowestTile->getPositionY() >= H - 2.0f * lh) {
            step *= 3.25f;
        }
        // Done before the loop, so new objects take this frame's step too and keep their distance
        // from the old ones. An empty field is not served here but where the last object is
        // erased.
        if (highest && highest->getPositionY() <= H + lh) {
            add_pattern_blocks(false);
        }
    }

    const float lineY = get_gameover_line_pos_y();
    bool danger = false;
    // Index-based: the list may shrink (finished objects) and grow (a new
    // pattern when the last object goes) during the pass.
    for (size_t i = 0; i < fieldObjects.size();) {
        BlockObject* object = fieldObjects[i];
        if (object->getIs_removed()) {
            // The pointer leaves the list before the object is torn down. The index stays, as the
            // next object has slid into its place; after a refill it is 0, so the new pattern is
            // visited from its start.
            fieldObjects.erase(fieldObjects.begin() + static_cast<std::ptrdiff_t>(i));
            object->removeBodyAndSprite();
            if (fieldObjects.empty()) {
                add_pattern_blocks(false);
            }
            continue;
        }
        if (object->getValue() > 0) {
            object->setPositionY(object->getPositionY() - step);
        }
        if (object->is_a_tile_block()) {
            // The round ends when a tile's centre is half its height above the line: for a tile 45
            // high and a line at 100, at 122.5. Danger begins earlier, at 260 for an H of 800.
            const float y = object->getPositionY();
            // One tile at the line ends the round; the others of the same
            // row would only repeat the ending.
            if (y <= lineY + 0.5f * onScreenHeight(object) && !is_gameover) {
                game_over();
            }
            if (y <= lineY + 0.2f * H) {
                danger = true;
            }
        }
        ++i;
    }
    do_gameover_line_effect(danger, 1);
}

void Gameplayb2d::do_gameover_line_effect(bool danger, int type) {
    // Once the round is over the per-frame call with type 1 is ignored; type 3 still gets through.
    if ((is_gameover && type < 3) || !gameoverLine) {
        return;
    }
    if (danger) {
        // The tag shows that a blink is running, so calls on every frame don't start it over. A
        // slow cycle lasts 1.2 seconds, a fast one 0.51.
        if (!gameoverLine->getActionByTag(kLineBlinkTag)) {
            const bool fast = type == 3;
            Action* blink = RepeatForever::create(Sequence::create(
                FadeTo::create(fast ? 0.035f : 0.5f, 170), DelayTime::create(fast ? 0.125f : 0.2f),
                FadeTo::create(fast ? 0.35f : 0.5f, 0)));
            blink->setTag(kLineBlinkTag);
            gameoverLine->runAction(blink);
        }
        gameoverLine->setColor(kLineColor);
    } else if (gameoverLine->getActionByTag(kLineBlinkTag)) {
        // With the tagged action gone, later calls without danger skip this branch, so the fade
        // starts once.
        gameoverLine->stopActionByTag(kLineBlinkTag);
        gameoverLine->runAction(FadeOut::create(0.1f));
        gameoverLine->setOpacity(0);
    }
}

void Gameplayb2d::do_field_objects_gameover_effect() {
    const float lineY = get_gameover_line_pos_y();
    for (BlockObject* object : fieldObjects) {
        // Slightly wider than the half height that ends the round, so neighbours a little higher
        // are included. Pickups count as well as tiles.
        if (object->getPositionY() - lineY < 0.55f * onScreenHeight(object)) {
            object->do_gameover_effect();
        }
    }
}

// The list is emptied after the loop, and unlike in the descent no new pattern follows.
void Gameplayb2d::remove_all_field_objects() {
    for (BlockObject* object : fieldObjects) {
        object->removeBodyAndSprite();
    }
    fieldObjects.clear();
}
