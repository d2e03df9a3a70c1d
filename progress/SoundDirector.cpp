/*
 * Maps sound numbers to files and hands them to the audio engine, subject to two stored switches.
 * playSound() asks the effects switch first and then calls play(), which looks up the ready-made
 * path; play_circle_fill_sound() goes straight to play(). The switches are answered from kept
 * copies that are renewed when the store's change count differs. A setter writes the store and
 * then refreshes the volume, so the engine follows the stored value. preload() brings the engine's
 * volumes in line with the switches at launch.
 */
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

// The names and file names of the table, made once.
struct SoundFiles {
    std::string names[SoundDirector::kSoundCount];
    std::string paths[SoundDirector::kSoundCount];
    // Both arrays share the gSound index: number 7 gets the name "coin_2" and the path
    // "MP3/coin_2.mp3".
    SoundFiles() {
        for (int i = 0; i < SoundDirector::kSoundCount; ++i) {
            names[i] = kSoundNames[i];
            paths[i] = SoundDirector::fullSoundPath(names[i]);
        }
    }
};

const SoundFiles& soundFiles() {
    static const SoundFiles files;
    return files;
}

/// Makes one play call and traces it under the sound's name (a number
/// outside the table plays the nameless file, as it always did).
unsigned play(int sound, bool loop) {
    // Checked before the tables are indexed: 31 is the last entry, while 32 or -2 takes the
    // nameless path "MP3/.mp3".
    const bool known = sound >= 0 && sound < SoundDirector::kSoundCount;
    static const std::string nameless;
    static const std::string namelessPath = SoundDirector::fullSoundPath(nameless);
    const std::string& name = known ? soundFiles().names[sound] : nameless;
    const std::string& path = known ? soundFiles().paths[sound] : namelessPath;
    if (engine::Trace::enabled()) {
        engine::Trace::event("sound", {{"name", name}});
    }
    return engine::AudioEngine::getInstance().playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

// A switch as read from the store, with the store's change count then.
struct KeptSwitch {
    const char* key;
    bool on = false;
    uint64_t changes = 0;
    // False until the first read; the count alone could not tell, as the store's own count may
    // also be 0.
    bool known = false;
};

KeptSwitch g_music{SoundDirector::kMusicKey};
KeptSwitch g_effects{SoundDirector::kEffectsKey};

bool keptSwitch(KeptSwitch& kept) {
    auto& store = engine::KeyValueStore::getInstance();
    // The count covers the whole store, so a move from 5 to 6 through another key also causes one
    // new read; after that, calls at 6 use the kept value.
    if (!kept.known || store.getChangeCount() != kept.changes) {
        kept.on = SoundDirector::readSwitch(kept.key);
        kept.changes = store.getChangeCount();
        kept.known = true;
    }
    return kept.on;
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
    play(sound, loop);
}

void SoundDirector::play_circle_fill_sound() {
    circleFillId_ = play(SOUND_CIRCLE_FILL, true);
}

void SoundDirector::stop_circle_fill_sound() {
    engine::AudioEngine::getInstance().stopEffect(circleFillId_);
}

bool SoundDirector::is_music_enabled() {
    return keptSwitch(g_music);
}

bool SoundDirector::is_sound_effects_enabled() {
    return keptSwitch(g_effects);
}

bool SoundDirector::is_sound_enabled() {
    // With one switch on and one off this is false, so a sound button's
    // setSound(!is_sound_enabled()) turns both on.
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
    // Has to come first: refresh_music() reads the switch back from the store, and the other order
    // would apply the old volume.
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
    // An absent flag reads false. Without this step the absent switches would read false too and
    // the first launch would be silent; on later launches the player's choice stands.
    if (!readSwitch(kFirstLaunchKey)) {
        setSound(true);
        writeSwitch(kFirstLaunchKey, true);
    }
    auto& audio = engine::AudioEngine::getInstance();
    for (int sound = 0; sound < kPreloadScan; ++sound) {
        if (sound < kSoundCount) {
            audio.preloadEffect(soundFiles().paths[sound]);
        }
    }
    // Needed at every launch, as the setters that also refresh the volumes run here only on the
    // first.
    refresh_sound_effects();
    refresh_music();
}

void SoundDirector::preload_sounds() {
    getInstance()->preload();
}

bool SoundDirector::readSwitch(const char* key) {
    std::string value = engine::KeyValueStore::getInstance().getStringForKey(key, "false");
    // The match is exact: "TRUE" or "yes" reads false. writeSwitch() writes only the two words, so
    // "1" is accepted but not produced.
    return value == "true" || value == "1";
}

void SoundDirector::writeSwitch(const char* key, bool on) {
    engine::KeyValueStore::getInstance().setStringForKey(key, on ? "true" : "false");
}

} // namespace plinkzar
