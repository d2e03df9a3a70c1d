// The playing field of one round, and its face: a physics layer that runs
// the round's loop at a fixed 1/60 s per frame, turns a touch into a
// volley, ends the volley and reloads the gun, keeps the score, and ends the
// round when a tile reaches the game-over line. The game scene creates it,
// is its delegate, pauses it and asks it to continue after a video.
//
// The field holds the round's state (started, paused, over, waiting for the
// first tap, the score) and wires its parts; the work is theirs. Where each
// behaviour of the field lives:
//   FieldGeometry     the lengths everything is built with
//   FieldBodies       the Box2D bodies and the one collision rule
//   FieldBounds       walls, arc, floor and the arc path
//   Volley            lead ball, following balls and their replay, landing,
//                     flight rules and gravity boost
//   Gun               the gun's swing, firing pulse, reload and fire box
//   BallSkin          the shop's skin on the balls and the firing sound
//   BallsCount        the balls the gun holds and their label
//   TapToShootHint    the hint until the first touch
//   Board             tiles and pickups: building, listing, removing
//   PatternFeed       the pattern sequence and the placing of patterns
//   Descent           the tiles' descent, new patterns, reaching the line
//   GameoverLine      the line and its blinking
//   HitTick           hits on tiles and their count-down, every 4th frame
//   Pickups           what collecting each pickup does
//   FreezePowerup, MultiplePowerup, FireballPowerup   the three powerups
//   Bursts            the particle bursts
//   FieldContactSides the sorting of a contact's two sides
// This class keeps the loop (update), firing (onTouchBegan), the contact
// handler, landing, game over and continue; the other operations named
// after the field's behaviours hand on to the part that does them.
//
// Everything is on the main thread. Pointers to nodes are non-owning: the
// field's children live as long as they stay attached to it. The parts are
// made in init and live as long as the field.
#pragma once

#include "gameplay/BallsCount.h"
#include "gameplay/Board.h"
#include "gameplay/Bursts.h"
#include "gameplay/Descent.h"
#include "gameplay/FieldBodies.h"
#include "gameplay/FieldBounds.h"
#include "gameplay/FieldGeometry.h"
#include "gameplay/FireballPowerup.h"
#include "gameplay/FreezePowerup.h"
#include "gameplay/GameoverLine.h"
#include "gameplay/Gameplayb2dDelegate.h"
#include "gameplay/Gun.h"
#include "gameplay/HitTick.h"
#include "gameplay/KVPhysicsLayer.h"
#include "gameplay/MultiplePowerup.h"
#include "gameplay/PatternFeed.h"
#include "gameplay/Pickups.h"
#include "gameplay/TapToShootHint.h"
#include "gameplay/Volley.h"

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

    // --- geometry (Wc, Hc: container size; W, H: the layer's size) --------
    const FieldGeometry& getGeometry() const { return geometry_; }
    float getBallWidth() const { return geometry_.getBallWidth(); }
    float getBallSpeed() const { return geometry_.getBallSpeed(); }
    float getArcRadius() const { return geometry_.getArcRadius(); }
    float get_blocks_line_height() const { return geometry_.get_blocks_line_height(); }
    b2Vec2 getNormalGravity() const { return geometry_.getNormalGravity(); }
    float get_defauls_blocks_move_speed() const {
        return geometry_.get_defauls_blocks_move_speed();
    }
    float get_gameover_line_pos_y() const { return geometry_.get_gameover_line_pos_y(); }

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
    void add_score(int amount);
    int getBallsCount() const { return ballsCount_->getCount(); }
    void setBallsCount(int n) { ballsCount_->setCount(n); }

    // --- contacts -------------------------------------------------------------
    void collisionContactDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 point,
                                  KVPhysicsContact contact) override;
    void collisionContactDidEnd(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 point,
                                KVPhysicsContact contact) override;

    // --- the parts' operations, by the names of the field's behaviours -------
    void add_side_walls() { bounds_->add_side_walls(); }
    void add_bottom_arc();
    engine::Vec2 getArcCenter() const { return bounds_->getArcCenter(); }
    Ball* add_ball(engine::Vec2 position, bool withBody) {
        return volley_->add_ball(position, withBody);
    }
    Ball* add_gun_ball(engine::Vec2 position) { return gun_->add_gun_ball(position); }
    void update_ball_in_arc(float dt) { gun_->update_ball_in_arc(dt, getArcCenter()); }
    void refresh_ball_skin();
    void refresh_ballscount_label(int n) { ballsCount_->refresh_ballscount_label(n); }

    BlockObject* addBlock(engine::Vec2 position, BLOCK_TYPE type, int value) {
        return board_->addBlock(position, type, value);
    }
    void removeFieldObjectFromList(BlockObject* object) {
        board_->removeFieldObjectFromList(object);
    }
    void add_pattern_blocks(bool intro) {
        feed_->add_pattern_blocks(intro, ballsCount_->getCount(), score_);
    }
    void update_move_blocks(float dt);
    void do_gameover_line_effect(bool danger, int type) {
        line_->do_gameover_line_effect(danger, type, is_gameover_);
    }

    void didHitObject(BlockObject* tile, KVPhysicsSprite* ball) {
        HitTick::didHitObject(tile, ball, volley_->getVolleyBalls());
    }
    void update_hit_blocks(float dt) { hits_->update_hit_blocks(dt); }
    void do_tile_hit_effect(engine::Vec2, BlockObject*) {}
    void do_powerup_freeze() { freeze_->do_powerup_freeze(); }
    void do_powerup_multiple(engine::Vec2 position) { multiple_->do_powerup_multiple(position); }
    void do_powerup_fireball() { fireball_->do_powerup_fireball(); }
    void disable_powerup_fireball() { fireball_->disable_powerup_fireball(); }
    void activate_fireball_gun(bool on) { fireball_->activate_fireball_gun(on); }
    void do_effect_block_explode(engine::Vec2 position, BlockObject* tile) {
        bursts_->do_effect_block_explode(position, tile, fireball_->isFireballVolley());
    }
    void do_ball_collect_effect_block_explode(engine::Vec2 position, BlockObject* pickup) {
        bursts_->do_ball_collect_effect_block_explode(position, pickup);
    }
    void do_coin_collect_effect_block_explode(engine::Vec2 position, BlockObject* coin) {
        bursts_->do_coin_collect_effect_block_explode(position, coin);
    }
    void do_powerup_collect_effect(engine::Vec2 position) {
        bursts_->do_powerup_collect_effect(position);
    }
    void do_floor_wall_hit_explode(engine::Vec2 position) {
        bursts_->do_floor_wall_hit_explode(position, fireball_->isFireballVolley());
    }

    // --- the parts, for the scene and the tests ---------------------------------
    FieldBodies& getBodies() const { return *bodies_; }
    FieldBounds& getBounds() const { return *bounds_; }
    Volley& getVolley() const { return *volley_; }
    Gun& getGun() const { return *gun_; }
    BallsCount& getBallsCountLabel() const { return *ballsCount_; }
    TapToShootHint& getTapToShootHint() const { return *hint_; }
    Board& getBoard() const { return *board_; }
    PatternFeed& getPatternFeed() const { return *feed_; }
    GameoverLine& getGameoverLine() const { return *line_; }
    FreezePowerup& getFreeze() const { return *freeze_; }
    FireballPowerup& getFireball() const { return *fireball_; }

    Gameplayb2d() = default;

private:
    void fire_volley();
    void follower_landed();
    void end_volley_and_reload();
    /// A ball came down on the floor or the arc.
    void ball_came_down(Ball* ball, b2Vec2 point);
    /// The lead ball in flight came down; false for a second contact.
    bool lead_ball_landed(Ball* ball, b2Vec2 point);
    void ball_hit_tile(KVPhysicsSprite* tile, Ball* ball);

    void descent_needs_pattern() override { add_pattern_blocks(false); }
    void descent_tile_at_line() override { game_over(); }
    void hit_tick_took(int units) override { add_score(units); }
    void hit_tick_broke(BlockObject* tile) override;
    void pickups_coin_collected(const engine::Vec2& worldPosition, float width) override;

    Gameplayb2dDelegate* delegate_ = nullptr;
    bool is_gameover_ = false;
    bool is_started_ = false;
    bool is_paused_ = false;
    bool waitingFirstTap_ = true;
    int score_ = 0;

    FieldGeometry geometry_;
    std::unique_ptr<FieldBodies> bodies_;
    std::unique_ptr<FieldBounds> bounds_;
    std::unique_ptr<Bursts> bursts_;
    std::unique_ptr<Board> board_;
    std::unique_ptr<GameoverLine> line_;
    std::unique_ptr<PatternFeed> feed_;
    std::unique_ptr<Descent> descent_;
    std::unique_ptr<HitTick> hits_;
    std::unique_ptr<Volley> volley_;
    std::unique_ptr<Gun> gun_;
    std::unique_ptr<BallsCount> ballsCount_;
    std::unique_ptr<TapToShootHint> hint_;
    std::unique_ptr<FreezePowerup> freeze_;
    std::unique_ptr<MultiplePowerup> multiple_;
    std::unique_ptr<FireballPowerup> fireball_;
    std::unique_ptr<Pickups> pickups_;
};

} // namespace plinkzar
