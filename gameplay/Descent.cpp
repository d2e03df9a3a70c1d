#include "gameplay/Descent.h"

#include "gameplay/Board.h"
#include "gameplay/GameoverLine.h"
#include "gameplay/NodeSize.h"

namespace plinkzar {

Descent::Descent(Board& board, GameoverLine& line, const FieldGeometry& geometry,
                 Listener& listener)
    : board_(board), line_(line), geometry_(geometry), listener_(listener) {}

void Descent::update_move_blocks(bool roundOver) {
    const float H = geometry_.getFieldSize().height;
    const float lh = geometry_.get_blocks_line_height();
    float step = geometry_.get_defauls_blocks_move_speed();

    if (!roundOver) {
        // While no tile has come further down than two rows below the top,
        // everything comes in faster.
        const Board::Extremes extremes = board_.getExtremes();
        if (extremes.lowestTile && extremes.lowestTile->getPositionY() >= H - 2.0f * lh) {
            step *= 3.25f;
        }
        if (extremes.highestObject && extremes.highestObject->getPositionY() <= H + lh) {
            listener_.descentNeedsPattern();
        }
    }

    const float lineY = line_.getY();
    const float dangerY = lineY + 0.2f * H;
    bool danger = false;
    // Where the objects stand after their moves: the extremes the next
    // frame asks for (their heights kept alongside), unless a listener was
    // called in the pass (it may change the board in ways the pass does not
    // see).
    Board::Extremes next;
    float lowestY = 0.0f;
    float highestY = 0.0f;
    bool listened = false;
    // Index-based: the list may shrink (finished objects) and grow (a new
    // pattern when the last object goes) during the pass.
    const std::vector<BlockObject*>& objects = board_.getFieldObjects();
    for (size_t i = 0; i < objects.size();) {
        BlockObject* object = objects[i];
        if (object->getIs_removed()) {
            board_.removeFieldObjectFromList(object);
            object->removeBodyAndSprite();
            if (objects.empty()) {
                listener_.descentNeedsPattern();
                listened = true;
            }
            continue;
        }
        float y = object->getPositionY();
        if (object->getValue() > 0) {
            y -= step;
            // Through the final class: a direct call, not a virtual one.
            object->setPosition(engine::Vec2(object->getPositionX(), y));
        }
        if (object->is_a_tile_block()) {
            // One tile at the line ends the round; the others of the same
            // row would only repeat the ending.
            if (y <= lineY + 0.5f * getOnScreenHeight(*object) && !roundOver) {
                listener_.descentTileAtLine();
                listened = true;
                roundOver = true;
            }
            if (y <= dangerY) {
                danger = true;
            }
            if (!next.lowestTile || y < lowestY) {
                next.lowestTile = object;
                lowestY = y;
            }
        }
        if (!next.highestObject || y > highestY) {
            next.highestObject = object;
            highestY = y;
        }
        ++i;
    }
    if (!listened) {
        board_.noteExtremes(next);
    }
    line_.do_gameover_line_effect(danger, 1, roundOver);
}

} // namespace plinkzar
