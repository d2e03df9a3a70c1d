// The playing field of one round: a physics layer holding the gun, the
// balls, the walls, the bottom arc and floor, and the tiles and pickups
// (field objects). It runs the round's loop at a fixed 1/60 s per frame,
// turns a touch into a volley, ends the volley and reloads the gun, keeps
// the score and ends the round when a tile reaches the game-over line.
//
// A volley: only its first ball, the lead ball, is simulated. Each frame the
// lead ball's position is appended to `leadPath`; following ball i replays
// that path 5 x i frames behind. When the lead ball comes down on the floor
// or the arc its path index is fixed as the landing index, and each
// following ball lands when its replay reaches it. When all have landed the
// gun reloads.
//
// The field's code is spread over several sources by concern:
//   Gameplayb2d.cpp          set-up, the loop, firing, landing, game over,
//                            continue, the contact dispatch
//   Gameplayb2dGun.cpp       balls, gun, arc and floor
//   Gameplayb2dPatterns.cpp  tiles, patterns and the descent
//   Gameplayb2dHits.cpp      hits, pickups, powerups and bursts
//
// Everything is on the main thread. Pointers to nodes are non-owning: the
// field's children live as long as they stay attached to it.
#pragma once

#include "gameplay/Ball.h"
#include "gameplay/Gameplayb2dDelegate.h"
#include "gameplay/KVPhysicsLayer.h"
#include "gameplay/KVPhysicsSprite.h"

#include "engine/core/Types.h"

#include <string>
#include <vector>

namespace engine {
class Label;
class SkeletonAnimation;
class Sprite;
struct Touch;
} // namespace engine

class BlockObject;
// Defined with the field objects (BlockObject.h) with this underlying type.
enum BLOCK_TYPE : int;

/// Tags of the field's physics sprites; the contact handler reads only the
/// tag. Pickups are tagged with their BLOCK_TYPE (6 to 11).
enum FIELD_TAG : int {
    FIELD_TAG_FINISHED = 0,
    FIELD_TAG_WALL = 1,
    FIELD_TAG_FLOOR = 2,
    FIELD_TAG_BALL = 3,
    FIELD_TAG_TILE = 4,
    FIELD_TAG_ARC = 5,
    FIELD_TAG_PICKUP_BALL = 6,
    FIELD_TAG_PICKUP_COIN = 7,
    FIELD_TAG_PICKUP_FREEZE = 8,
    FIELD_TAG_PICKUP_MULTIPLE = 9,
    FIELD_TAG_PICKUP_VALUE_1 = 10,
    FIELD_TAG_PICKUP_FIREBALL = 11,
};

/// The two sides of one ball contact sorted by what they are. Sides that
/// are finished, already losing their body, or of an unknown tag are left
/// out. At most one ball and one other side are set in practice.
struct FieldContactSides {
    Ball* ball = nullptr;
    KVPhysicsSprite* floor = nullptr;
    KVPhysicsSprite* arc = nullptr;
    KVPhysicsSprite* tile = nullptr;
    KVPhysicsSprite* ballPickup = nullptr;
    KVPhysicsSprite* coin = nullptr;
    KVPhysicsSprite* freeze = nullptr;
    KVPhysicsSprite* multiple = nullptr;
    KVPhysicsSprite* fireball = nullptr;
};

class Gameplayb2d : public KVPhysicsLayer {
public:
    /// The fixed time step of the round, whatever the real frame time.
    static constexpr float kFrameTime = 1.0f / 60.0f;
    /// Frames between two balls of a volley.
    static constexpr int kFollowerLag = 5;
    /// leadPath is trimmed by kPathTrim entries once it exceeds kPathMax.
    static constexpr int kPathMax = 1000;
    static constexpr int kPathTrim = 500;
    static constexpr float kGravityBoostDelay = 1.5f;
    static constexpr float kGravityBoost = 20.0f;
    static constexpr float kSpeedUpFactor = 1.05f;
    static constexpr int kSpeedUpHits = 3;
    static constexpr int kStartBalls = 3;
    static constexpr float kGameoverDelay = 2.1f;
    static constexpr const char* kFontFile = "fonts/GIDOLE-REGULAR.OTF";

    /// A prepared-to-build field (call game_prepare next); null on failure.
    static Gameplayb2d* create();
    bool init() override;
    ~Gameplayb2d() override;

    // --- geometry (Wc, Hc: container size; W, H: the layer's size) --------
    float getBallWidth();                  ///< Wc x 0.04 points
    float getBallSpeed();                  ///< Wc x 0.0275 m/s of world time
    float getArcRadius();                  ///< Wc x 0.45: the arc's diameter
    float get_blocks_line_height();        ///< Wc / 7: one grid cell
    b2Vec2 getNormalGravity();             ///< (0, -Hc x 0.00025) m/s^2
    float get_defauls_blocks_move_speed(); ///< H x 0.000243 points per frame
    float get_gameover_line_pos_y();       ///< H x 0.275

    // --- round ------------------------------------------------------------
    /// Builds the field: gravity, lead ball, gun, walls, arc, labels, line.
    void game_prepare();
    /// Starts the round and places the first two patterns.
    void game_start();
    /// The round loop; dt is ignored (the step is always kFrameTime).
    void update(float dt) override;
    /// Fires a volley when allowed; always claims the touch.
    bool onTouchBegan(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    /// The gun is ready and no volley is out: a touch now fires.
    bool isReadyToFire() const;
    void game_over();
    void continue_gameplay();
    void reset_gun_after_continue();

    Gameplayb2dDelegate* getDelegate() const { return delegate; }
    /// Non-owning; the delegate must outlive the field or clear itself.
    void setDelegate(Gameplayb2dDelegate* d) { delegate = d; }
    bool getIs_started() const { return is_started; }
    bool getIs_gameover() const { return is_gameover; }
    bool getIs_paused() const { return is_paused; }
    /// The whole loop stops while paused, physics and gun included.
    void setIs_paused(bool paused) { is_paused = paused; }
    void removeFieldObjectFromList(BlockObject* object);
    void refresh_ballscount_label(int n);
    void add_side_walls();

    /// Adds to the score, traces it and tells the delegate (amount > 0).
    void add_score(int amount);
    virtual int getScore() const { return score; }
    virtual void setScore(int s) { score = s; }

    // --- contacts -----------------------------------------------------------
    void collisionContactDidBegin(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 point,
                                  KVPhysicsContact contact) override;
    void collisionContactDidEnd(KVPhysicsSprite* a, KVPhysicsSprite* b, b2Vec2 point,
                                KVPhysicsContact contact) override;
    /// Sorts the sides of a contact by tag (see FieldContactSides).
    static FieldContactSides sort_contact_sides(KVPhysicsSprite* a, KVPhysicsSprite* b);
    /// A ball that is not a powerup ball came down on floor or arc (point
    /// in metres). False when it is not the lead ball in flight (a second
    /// contact of the same landing), which then changes nothing.
    bool lead_ball_landed(Ball* ball, b2Vec2 point);
    /// The lead ball touched a tile: start the flight timer and speed up.
    void lead_ball_hit_tile(Ball* ball);

    // Per-kind contact handling (Gameplayb2dHits.cpp).
    void contact_collect_coin(KVPhysicsSprite* coin, Ball* ball);
    void contact_powerup_ball_landed(Ball* ball, b2Vec2 point);
    void contact_collect_ball_pickup(KVPhysicsSprite* pickup, Ball* ball);
    void contact_collect_freeze(KVPhysicsSprite* pickup, Ball* ball);
    void contact_collect_fireball(KVPhysicsSprite* pickup, Ball* ball);
    void contact_collect_multiple(KVPhysicsSprite* pickup, Ball* ball);
    void contact_hit_tile(KVPhysicsSprite* tile, Ball* ball);

    // --- balls and gun (Gameplayb2dGun.cpp) ---------------------------------
    Ball* add_ball(engine::Vec2 position, bool withBody);
    Ball* add_gun_ball(engine::Vec2 position);
    void add_bottom_arc();
    void update_ball_in_arc(float dt);
    void refresh_ball_skin();
    /// The selected ball skin's picture and tint, applied to a sprite.
    void apply_ball_skin(engine::Sprite* sprite);
    /// A ball's dynamic body: a circle of that diameter (points) at position,
    /// bouncing without friction off walls, floor, arc and tiles.
    b2Body* add_ball_body(KVPhysicsSprite* ball, const engine::Vec2& position, float diameter);
    /// A static body at the sprite's position with one frictionless fixture
    /// of shape that the balls bounce off (walls, floor, arc).
    b2Body* add_static_body(KVPhysicsSprite* sprite, const b2Shape& shape, float restitution);
    /// The sound (gSound) of a volley fired with the selected skin.
    static int fire_sound(int selectedItem);
    /// The arc circle's centre in the field's coordinates.
    engine::Vec2 getArcCenter() const;

    // --- tiles and patterns (Gameplayb2dPatterns.cpp) -----------------------
    BlockObject* addBlock(engine::Vec2 position, BLOCK_TYPE type, int value);
    void add_pattern_blocks(bool intro);
    void update_move_blocks(float dt);
    void do_gameover_line_effect(bool danger, int type);
    /// Game over: every object close enough to the line plays its effect.
    void do_field_objects_gameover_effect();
    /// Continue: removeBodyAndSprite on every object, list emptied.
    void remove_all_field_objects();

    // --- hits, coins and powerups (Gameplayb2dHits.cpp) ---------------------
    void didHitObject(BlockObject* tile, KVPhysicsSprite* ball);
    void update_hit_blocks(float dt);
    void do_tile_hit_effect(engine::Vec2 position, BlockObject* tile);
    void do_powerup_freeze();
    void do_powerup_multiple(engine::Vec2 position);
    void do_powerup_fireball();
    void disable_powerup_fireball();
    void activate_fireball_gun(bool on);
    void do_effect_block_explode(engine::Vec2 position, BlockObject* tile);
    void do_ball_collect_effect_block_explode(engine::Vec2 position, BlockObject* pickup);
    void do_coin_collect_effect_block_explode(engine::Vec2 position, BlockObject* coin);
    void do_powerup_collect_effect(engine::Vec2 position);
    void do_floor_wall_hit_explode(engine::Vec2 position);

    // --- fields -----------------------------------------------------------
    Gameplayb2dDelegate* delegate = nullptr;
    bool is_gameover = false;
    bool is_started = false;
    bool is_paused = false;
    int score = 0;
    engine::Label* ballsCountLabel = nullptr;
    engine::Sprite* ballsCountIcon = nullptr;
    KVPhysicsSprite* arcCircle = nullptr;
    KVPhysicsSprite* floorRect = nullptr;
    Ball* leadBall = nullptr;
    Ball* gunBall = nullptr;
    engine::Sprite* gameoverLine = nullptr;
    engine::Label* tapToShootLabel = nullptr;
    engine::Sprite* freezeOverlay = nullptr;
    engine::Sprite* gunHolder = nullptr;
    engine::SkeletonAnimation* fireballBox = nullptr;
    int patternsAdded = 0;
    int objectsCreated = 0;
    int patternIndex = -1;
    float hitTickTimer = 0;
    int ballsCount = 0;
    engine::Vec2 landingPoint;
    float flightTimer = 0;
    int tileHitsThisVolley = 1;
    float hitSoundCooldown = 0;
    bool waitingFirstTap = true;
    int volleyBalls = 0;
    bool fireballArmed = false;
    bool fireballVolley = false;
    int patternSequenceLimit = 44;
    bool flightTimerRunning = false;
    bool powerupAfterContinue = false;
    bool easierAfterContinue = false;
    float freezeTime = 0;
    /// The lead ball first, then the following balls in firing order.
    std::vector<Ball*> balls;
    /// Tiles and pickups, in creation order. Non-owning.
    std::vector<BlockObject*> fieldObjects;
    /// The lead ball's position, one entry per frame.
    std::vector<engine::Vec2> leadPath;
    std::vector<int> patternSequence;

    Gameplayb2d() = default;

private:
    void replay_following_balls();
    void end_volley_and_reload();
    void trim_lead_path();
    void play_gun_reload();
    void fire_volley();
    void remove_following_balls();
    void set_ballscount_opacity(uint8_t opacity);
};
