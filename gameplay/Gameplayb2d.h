// The playing field of one round, and its face: a physics layer that runs
// the round's loop at a fixed 1/60 s per frame, turns a touch into a
// volley, ends the volley and reloads the gun, keeps the score, and ends the
// round when a tile reaches the game-over line. The game scene creates it,
// is its delegate, pauses it and asks it to continue after a video.
//
// The field keeps the round's state (started, paused, over, waiting for the
// first tap, the score), the loop, firing, game over and continue; every
// other behaviour is done by one of its parts (FieldParts lists where each
// lives), and the operations named after them here hand on to that part.
//
// Everything is on the main thread. Pointers to nodes are non-owning: the
// field's children live as long as they stay attached to it. The parts are
// made in init and live as long as the field.
#pragma once

#include "gameplay/FieldParts.h"
#include "gameplay/Gameplayb2dDelegate.h"
#include "gameplay/KVPhysicsLayer.h"

#include "engine/core/Types.h"

#include <memory>

namespace engine {
struct Touch;
}

namespace plinkzar {

class Ball;
class BlockObject;

class Gameplayb2d : public KVPhysicsLayer,
                    private Descent::Listener,
                    private HitTick::Listener,
                    private Pickups::Listener {
public:
    /// The fixed time step of the round, whatever the real frame time.
    static constexpr float kFrameTime = 1.0f / 60.0f;
    static constexpr float kGameoverDelay = 2.1f;

    /// A field ready to be built (call game_prepare next); null on failure.
    static Gameplayb2d* create();
    bool init() override;
    ~Gameplayb2d() override;

    /// The parts of the field (see FieldParts), for the scene and the tests.
    FieldParts& getParts() const { return *parts_; }

    // --- geometry (Wc, Hc: container size; W, H: the layer's size) --------
    float getBallWidth() const { return geometry().getBallWidth(); }
    float getBallSpeed() const { return geometry().getBallSpeed(); }
    float getArcRadius() const { return geometry().getArcRadius(); }
    float get_blocks_line_height() const { return geometry().get_blocks_line_height(); }
    b2Vec2 getNormalGravity() const { return geometry().getNormalGravity(); }
    float get_defauls_blocks_move_speed() const {
        return geometry().get_defauls_blocks_move_speed();
    }
    float get_gameover_line_pos_y() const { return geometry().get_gameover_line_pos_y(); }

    // --- the round -----------------------------------------------------------
    /// Builds the field: gravity, lead ball, gun, walls, arc, labels, line.
    void game_prepare();
    /// Starts the round and places the first two patterns.
    void game_start();
    /// The round loop; dt is ignored (the step is always kFrameTime).
    void update(float dt) override;
    /// Fires a volley when allowed; always claims the touch.
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    /// The round runs, the gun is ready and no volley is out: a touch now
    /// fires.
    bool isReadyToFire() const;
    /// Ends the round; the delegate hears of it 2.1 s later.
    void game_over();
    /// Goes on with the round after a rewarded video: a cleared field, two
    /// new patterns, the same score and balls.
    void continue_gameplay();
    void reset_gun_after_continue();

    Gameplayb2dDelegate* getDelegate() const { return delegate_; }
    /// Non-owning; the delegate must outlive the field or clear itself.
    void setDelegate(Gameplayb2dDelegate* delegate) { delegate_ = delegate; }
    bool getIs_started() const { return is_started_; }
    bool getIs_gameover() const { return is_gameover_; }
    bool getIs_paused() const { return is_paused_; }
    /// The whole loop stops while paused, physics and gun included.
    void setIs_paused(bool paused) { is_paused_ = paused; }
    /// The round waits for its first touch; tiles do not descend.
    bool getWaitingFirstTap() const { return waitingFirstTap_; }
    virtual int getScore() const { return score_; }
    virtual void setScore(int s) { score_ = s; }
    /// Adds to the score, traces it and tells the delegate (amount > 0).
    void addScore(int amount);
    int getBallsCount() const { return parts_->getBallsCount().getCount(); }
    void setBallsCount(int n) { parts_->getBallsCount().setCount(n); }

    /// The contact handler (FieldContacts), until the round is over.
    void collisionContactDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 point,
                                  KVPhysicsContact contact) override;
    void collisionContactDidEnd(KVPhysicsSprite*, KVPhysicsSprite*, b2Vec2,
                                KVPhysicsContact) override {}

    // --- the parts' operations, by the names of the field's behaviours -------
    void add_side_walls() { parts_->getBounds().add_side_walls(); }
    void add_bottom_arc();
    engine::Vec2 getArcCenter() const { return parts_->getBounds().getArcCenter(); }
    Ball* add_ball(engine::Vec2 position, bool withBody) {
        return parts_->getVolley().add_ball(position, withBody);
    }
    Ball* add_gun_ball(engine::Vec2 position) { return parts_->getGun().add_gun_ball(position); }
    void update_ball_in_arc(float dt) { parts_->getGun().update_ball_in_arc(dt, getArcCenter()); }
    void refresh_ball_skin();
    void refresh_ballscount_label(int n) { parts_->getBallsCount().refresh_ballscount_label(n); }

    BlockObject* addBlock(engine::Vec2 position, BLOCK_TYPE type, int value) {
        return parts_->getBoard().addBlock(position, type, value);
    }
    void removeFieldObjectFromList(BlockObject* object) {
        parts_->getBoard().removeFieldObjectFromList(object);
    }
    void add_pattern_blocks(bool intro) {
        parts_->getPatternFeed().add_pattern_blocks(intro, getBallsCount(), score_);
    }
    void update_move_blocks(float dt);
    void do_gameover_line_effect(bool danger, int type) {
        parts_->getGameoverLine().do_gameover_line_effect(danger, type, is_gameover_);
    }

    void didHitObject(BlockObject* tile, KVPhysicsSprite* ball) {
        HitTick::didHitObject(tile, ball, parts_->getVolley().getVolleyBalls());
    }
    void update_hit_blocks(float dt) { parts_->getHitTick().update_hit_blocks(dt); }
    void do_tile_hit_effect(engine::Vec2, BlockObject*) {}
    void do_powerup_freeze() { parts_->getFreeze().do_powerup_freeze(); }
    void do_powerup_multiple(engine::Vec2 position) {
        parts_->getMultiple().do_powerup_multiple(position);
    }
    void do_powerup_fireball() { parts_->getFireball().do_powerup_fireball(); }
    void disable_powerup_fireball() { parts_->getFireball().disable_powerup_fireball(); }
    void activate_fireball_gun(bool on) { parts_->getFireball().activate_fireball_gun(on); }
    void do_effect_block_explode(engine::Vec2 position, BlockObject* tile) {
        parts_->getBursts().do_effect_block_explode(position, tile, isFireballVolley());
    }
    void do_ball_collect_effect_block_explode(engine::Vec2 position, BlockObject* pickup) {
        parts_->getBursts().do_ball_collect_effect_block_explode(position, pickup);
    }
    void do_coin_collect_effect_block_explode(engine::Vec2 position, BlockObject* coin) {
        parts_->getBursts().do_coin_collect_effect_block_explode(position, coin);
    }
    void do_powerup_collect_effect(engine::Vec2 position) {
        parts_->getBursts().do_powerup_collect_effect(position);
    }
    void do_floor_wall_hit_explode(engine::Vec2 position) {
        parts_->getBursts().do_floor_wall_hit_explode(position, isFireballVolley());
    }

    Gameplayb2d() = default;

private:
    const FieldGeometry& geometry() const { return parts_->getGeometry(); }
    bool isFireballVolley() const { return parts_->getFireball().isFireballVolley(); }
    void fireVolley();
    void endVolleyAndReload();

    void descentNeedsPattern() override { add_pattern_blocks(false); }
    void descentTileAtLine() override { game_over(); }
    void hitTickTook(int units) override { addScore(units); }
    void hitTickBroke(BlockObject* tile) override;
    void pickupsCoinCollected(const engine::Vec2& worldPosition, float width) override;

    std::unique_ptr<FieldParts> parts_;
    Gameplayb2dDelegate* delegate_ = nullptr;
    bool is_gameover_ = false;
    bool is_started_ = false;
    bool is_paused_ = false;
    bool waitingFirstTap_ = true;
    int score_ = 0;
};

} // namespace plinkzar
