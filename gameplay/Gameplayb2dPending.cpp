// Placeholders for the field's tile, pattern and hit operations, so that the
// library links while those are written; each goes once its real one lands
// in Gameplayb2dPatterns.cpp or Gameplayb2dHits.cpp.
#include "gameplay/Gameplayb2d.h"

// Gameplayb2dPatterns.cpp
BlockObject* Gameplayb2d::addBlock(engine::Vec2, BLOCK_TYPE, int) {
    return nullptr;
}
void Gameplayb2d::add_pattern_blocks(bool) {}
void Gameplayb2d::update_move_blocks(float) {}
void Gameplayb2d::do_gameover_line_effect(bool, int) {}
void Gameplayb2d::do_field_objects_gameover_effect() {}
void Gameplayb2d::remove_all_field_objects() {
    fieldObjects.clear();
}

// Gameplayb2dHits.cpp
void Gameplayb2d::contact_collect_coin(KVPhysicsSprite*, Ball*) {}
void Gameplayb2d::contact_powerup_ball_landed(Ball*, b2Vec2) {}
void Gameplayb2d::contact_collect_ball_pickup(KVPhysicsSprite*, Ball*) {}
void Gameplayb2d::contact_collect_freeze(KVPhysicsSprite*, Ball*) {}
void Gameplayb2d::contact_collect_fireball(KVPhysicsSprite*, Ball*) {}
void Gameplayb2d::contact_collect_multiple(KVPhysicsSprite*, Ball*) {}
void Gameplayb2d::contact_hit_tile(KVPhysicsSprite*, Ball*) {}
void Gameplayb2d::didHitObject(BlockObject*, KVPhysicsSprite*) {}
void Gameplayb2d::update_hit_blocks(float) {}
void Gameplayb2d::do_tile_hit_effect(engine::Vec2, BlockObject*) {}
void Gameplayb2d::do_powerup_freeze() {}
void Gameplayb2d::do_powerup_multiple(engine::Vec2) {}
void Gameplayb2d::do_powerup_fireball() {}
void Gameplayb2d::disable_powerup_fireball() {}
void Gameplayb2d::activate_fireball_gun(bool on) {
    fireballArmed = on;
}
void Gameplayb2d::do_effect_block_explode(engine::Vec2, BlockObject*) {}
void Gameplayb2d::do_ball_collect_effect_block_explode(engine::Vec2, BlockObject*) {}
void Gameplayb2d::do_coin_collect_effect_block_explode(engine::Vec2, BlockObject*) {}
void Gameplayb2d::do_powerup_collect_effect(engine::Vec2) {}
void Gameplayb2d::do_floor_wall_hit_explode(engine::Vec2) {}
