#include "progress/SoundDirector.h"

#include "engine/audio/AudioEngine.h"
#include "engine/core/Trace.h"
#include "engine/storage/KeyValueStore.h"

namespace plinkzar {

namespace {

// The file names of the sounds, in gSound order.
const char* const kSoundNames[SoundDirector::kSoundCount] = {
    "button_click_0",
    "tile_pop_3",
    "gun_fire",
    "reload_gun",
    "col_ball_n",
    "col_ground",
    "game_over",
    "coin_2",
    "col_tile",
    "circle_fill",
    "video_reward",
    "logo",
    "sel_skin",
    "sel_skin_neg",
    "unlock_skin",
    "powerup_freeze",
    "powerup_value1",
    "powerup_multiple",
    "powerup_fireball",
    "gunfire/ghost_ammo",
    "gunfire/heart_ammo",
    "gunfire/moon_ammo",
    "gunfire/pink_smiley_ammo",
    "gunfire/star_ammo",
    "gunfire/sun_ammo",
    "gunfire/basketball_ammo",
    "gunfire/yellow_cat_ammo",
    "fireball_powerup/gun_laded_with_fire_(small_explosion)",
    "fireball_powerup/col_fire_ball_with_tail",
    "fireball_powerup/fire_power_up_touches_gun",
    "fireball_powerup/fireball_shot",
    "fireball_powerup/fireballs_land_(optional)",
};

// Sound numbers tried by the preload; those past the table have no name.
constexpr int kPreloadScan = 500;

constexpr float kMusicOnVolume = 0.5f;
constexpr float kEffectsOnVolume = 1.0f;

/// Makes one play call and traces it under the sound's name.
unsigned play(const std::string& name, bool loop) {
    engine::Trace::event("sound", {{"name", name}});
    return engine::AudioEngine::getInstance().playEffect(SoundDirector::fullSoundPath(name), loop,
                                                         1.0f, 0.0f, 1.0f);
}

} // namespace

std::shared_ptr<SoundDirector> SoundDirector::getInstance() {
    static std::shared_ptr<SoundDirector> instance(new SoundDirector());
    return instance;
}

SoundDirector::~SoundDirector() = default;

std::string SoundDirector::gSoundName(int sound) {
    if (sound < 0 || sound >= kSoundCount) {
        return {};
    }
    return kSoundNames[sound];
}

std::string SoundDirector::fullSoundPath(const std::string& name) {
    return "MP3/" + name + ".mp3";
}

void SoundDirector::playSound(int sound, bool loop) {
    if (sound == SOUND_NONE || !is_sound_effects_enabled()) {
        return;
    }
    play(gSoundName(sound), loop);
}

void SoundDirector::play_circle_fill_sound() {
    circleFillId_ = play(gSoundName(SOUND_CIRCLE_FILL), true);
}

void SoundDirector::stop_circle_fill_sound() {
    engine::AudioEngine::getInstance().stopEffect(circleFillId_);
}

bool SoundDirector::is_music_enabled() {
    return readSwitch(kMusicKey);
}

bool SoundDirector::is_sound_effects_enabled() {
    return readSwitch(kEffectsKey);
}

bool SoundDirector::is_sound_enabled() {
    return is_music_enabled() && is_sound_effects_enabled();
}

void SoundDirector::refresh_music() {
    engine::AudioEngine::getInstance().setBackgroundMusicVolume(is_music_enabled() ? kMusicOnVolume
                                                                                   : 0.0f);
}

void SoundDirector::refresh_sound_effects() {
    engine::AudioEngine::getInstance().setEffectsVolume(
        is_sound_effects_enabled() ? kEffectsOnVolume : 0.0f);
}

void SoundDirector::setBackgroundMusicOn(bool on) {
    writeSwitch(kMusicKey, on);
    getInstance()->refresh_music();
}

void SoundDirector::setSoundEffectsOn(bool on) {
    writeSwitch(kEffectsKey, on);
    getInstance()->refresh_sound_effects();
}

void SoundDirector::setSound(bool on) {
    setBackgroundMusicOn(on);
    setSoundEffectsOn(on);
}

void SoundDirector::preload() {
    if (!readSwitch(kFirstLaunchKey)) {
        setSound(true);
        writeSwitch(kFirstLaunchKey, true);
    }
    auto& audio = engine::AudioEngine::getInstance();
    for (int sound = 0; sound < kPreloadScan; ++sound) {
        std::string name = gSoundName(sound);
        if (!name.empty()) {
            audio.preloadEffect(fullSoundPath(name));
        }
    }
    refresh_sound_effects();
    refresh_music();
}

void SoundDirector::preload_sounds() {
    getInstance()->preload();
}

bool SoundDirector::readSwitch(const char* key) {
    std::string value = engine::KeyValueStore::getInstance().getStringForKey(key, "false");
    return value == "true" || value == "1";
}

void SoundDirector::writeSwitch(const char* key, bool on) {
    engine::KeyValueStore::getInstance().setStringForKey(key, on ? "true" : "false");
}

} // namespace plinkzar
