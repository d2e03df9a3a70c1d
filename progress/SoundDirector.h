// The one place that knows the game's sounds: the gSound table (each sound's
// name, and so its file "MP3/" + name + ".mp3"), the preload at launch, the
// player's sound switches and every play call the game makes.
//
// The switches are kept in plain form in the engine's key-value storage
// ("gamemusic", "gamesoundEffects", "sound_first_launch", each "true" or
// "false", absent reading as false). The two sound switches are read from
// the store once and kept, and read again whenever the store's change count
// moved, so a change made anywhere (the store written by another part, a
// reload, another writable folder) is seen at the next call. The player has
// one switch, stored as two keys. The game plays effects only; the music
// switch still sets the music volume.
//
// Each sound's file name is made once, so a play call builds no string; the
// trace line is built only while a trace is written.
//
// Muting works two ways: playSound() skips the play call while effects are
// off, and the effects volume is 0 then, which is what keeps the one looping
// effect (the continue offer's "circle_fill", started regardless of the
// switch) silent. Every play call is traced as "sound" with the sound name.
#pragma once

#include "engine/core/Ref.h"

#include <memory>
#include <string>

namespace plinkzar {

enum gSound : int {
    SOUND_NONE = -1,
    SOUND_BUTTON_CLICK = 0,
    SOUND_TILE_POP,
    SOUND_GUN_FIRE,
    SOUND_RELOAD_GUN,
    SOUND_COL_BALL,
    SOUND_COL_GROUND,
    SOUND_GAME_OVER,
    SOUND_COIN,
    SOUND_COL_TILE,
    SOUND_CIRCLE_FILL,
    SOUND_VIDEO_REWARD,
    SOUND_LOGO,
    SOUND_SEL_SKIN,
    SOUND_SEL_SKIN_NEG,
    SOUND_UNLOCK_SKIN,
    SOUND_POWERUP_FREEZE,
    SOUND_POWERUP_VALUE1,
    SOUND_POWERUP_MULTIPLE,
    SOUND_POWERUP_FIREBALL,
    SOUND_AMMO_GHOST,
    SOUND_AMMO_HEART,
    SOUND_AMMO_MOON,
    SOUND_AMMO_SMILEY,
    SOUND_AMMO_STAR,
    SOUND_AMMO_SUN,
    SOUND_AMMO_BASKETBALL,
    SOUND_AMMO_CAT,
    SOUND_FIREBALL_GUN_LOADED,
    SOUND_FIREBALL_COLLIDE,
    SOUND_FIREBALL_TOUCHES_GUN,
    SOUND_FIREBALL_SHOT,
    SOUND_FIREBALLS_LAND,
};

class SoundDirector : public engine::Ref {
public:
    static constexpr const char* kMusicKey = "gamemusic";
    static constexpr const char* kEffectsKey = "gamesoundEffects";
    static constexpr const char* kFirstLaunchKey = "sound_first_launch";
    /// Number of sounds in the table (0 .. kSoundCount - 1).
    static constexpr int kSoundCount = 32;

    /// The single director, created on the first call. Main thread only.
    static std::shared_ptr<SoundDirector> getInstance();
    ~SoundDirector() override;

    /// The sound name of a table entry ("coin_2"); "" outside 0..31.
    static std::string gSoundName(int sound);
    /// "MP3/" + name + ".mp3", a name for the engine's search paths.
    static std::string fullSoundPath(const std::string& name);

    /// Plays the sound as an effect (pitch 1, pan 0, gain 1) unless effects
    /// are off or sound is SOUND_NONE.
    static void playSound(int sound, bool loop = false);

    /// Starts the looping "circle_fill" whatever the effects switch says
    /// (the effects volume mutes it) and keeps its id for the stop.
    void play_circle_fill_sound();
    void stop_circle_fill_sound();

    static bool is_music_enabled();
    static bool is_sound_effects_enabled();
    /// True only when both switches are on.
    static bool is_sound_enabled();

    /// Music volume 0.5 when music is on, else 0.
    void refresh_music();
    /// Effects volume 1 when effects are on, else 0.
    void refresh_sound_effects();

    static void setBackgroundMusicOn(bool on);
    static void setSoundEffectsOn(bool on);
    /// Both switches; the sound buttons call setSound(!is_sound_enabled()).
    static void setSound(bool on);

    /// First launch: both switches on. Then every sound is preloaded and the
    /// volumes are set from the switches.
    void preload();
    static void preload_sounds();

    /// A plain switch of the key-value storage, kept as the switches above
    /// are: "true" (or "1") reads true, absent or any other text false.
    static bool readSwitch(const char* key);
    static void writeSwitch(const char* key, bool on);

protected:
    SoundDirector() = default;

private:
    unsigned circleFillId_ = 0;
};

} // namespace plinkzar
