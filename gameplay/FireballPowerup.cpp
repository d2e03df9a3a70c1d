/*
 * Lights and puts out the lead ball's fire and carries the powerup over from one volley to the
 * next. Taking the pickup burns the current volley at once and leaves armed_ set; startVolley
 * spends that mark at the next firing. The flame and the tiles' sensor state change together.
 */
#include "gameplay/FireballPowerup.h"

#include "gameplay/Ball.h"
#include "gameplay/Board.h"
#include "gameplay/Gun.h"
#include "gameplay/Volley.h"

#include "progress/SoundDirector.h"

namespace plinkzar {

void FireballPowerup::do_powerup_fireball() {
    SoundDirector::playSound(SOUND_POWERUP_FIREBALL);
    Ball* lead = volley_.getLeadBall();
    // A lead ball that already burns keeps its tail, so a second pickup adds none.
    if (lead && !lead->getFireballAnimation() && !lead->getTail()) {
        lead->add_fireball_tail(true);
    }
    // Balls now pass through every tile on the field; tiles made from now on
    // stay solid.
    board_.setTileSensors(true);
    if (lead) {
        lead->setIsPowerupFireball(true);
    }
}

void FireballPowerup::disable_powerup_fireball() {
    if (Ball* lead = volley_.getLeadBall()) {
        lead->removeFireballTail();
    }
    board_.setTileSensors(false);
}

void FireballPowerup::activate_fireball_gun(bool on) {
    armed_ = on;
    gun_.showFireBox(on);
}

void FireballPowerup::collect(Ball* ball) {
    // Set directly, without showFireBox: the box waits for the reload.
    armed_ = true;
    volleyBurns_ = true;
    ball->setIsPowerupFireball(true);
    do_powerup_fireball();
    SoundDirector::playSound(SOUND_FIREBALL_COLLIDE);
}

void FireballPowerup::startVolley() {
    // Cleared first, so that an unarmed firing drops the previous volley's mark.
    volleyBurns_ = false;
    if (armed_) {
        do_powerup_fireball();
        activate_fireball_gun(false);
        SoundDirector::playSound(SOUND_FIREBALL_COLLIDE);
        volleyBurns_ = true;
    }
}

void FireballPowerup::putOut(Ball* ball) {
    if (ball && ball->getIsPowerupFireball()) {
        ball->setIsPowerupFireball(false);
        disable_powerup_fireball();
    }
}

} // namespace plinkzar
