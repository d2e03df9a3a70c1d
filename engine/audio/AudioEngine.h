// The audio player: sound effects on SDL2_mixer channels, plus the volume and
// pause state of background music.
//
// Every effect that plays gets an id (never 0, never reused in a process)
// that stays valid for stopEffect() after the sound has ended. Effects are
// decoded once per file and kept; a pitch other than 1 is a resampled copy,
// made once per file and pitch (see PitchShift.h). 32 effects sound at once;
// a further one takes the channel of the oldest one-shot (or, when all loop,
// of the oldest loop), as a phone's mixer would.
//
// The silent backend is used after init(true), when no audio device can be
// opened, and before init() is called at all. It opens nothing and makes no
// sound, but keeps the same bookkeeping: ids, which effects play (a one-shot
// "plays" until it is stopped or its channel is taken, as it has no clock),
// paused or not, and the volumes. So headless runs and tests see the same
// behaviour as a player would, without a device.
//
// A file that cannot be found or decoded is logged once (naming the file);
// playing it still returns a valid id, and nothing plays. The play observer
// sees every play call with its arguments as given, including those calls.
//
// A play call allocates nothing once the game has played a while: the file
// a name resolves to is kept (while FileUtils' search paths stay the same),
// and the records of ended effects are kept to hold the next ones.
//
// Main thread only (the mixer's own thread never calls back into this class).
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk; // SDL_mixer's decoded sound

namespace engine {

class AudioEngine {
public:
    /// What an effect was started with, and whether it is paused.
    struct EffectState {
        std::string path;
        bool loop = false;
        float pitch = 1.0f;
        float pan = 0.0f;
        float gain = 1.0f;
        bool paused = false;
    };
    using PlayObserver =
        std::function<void(const std::string& path, bool loop, float pitch, float pan, float gain)>;

    /// Number of effects that can sound at once.
    static constexpr int kChannels = 32;

    /// The one instance; never destroyed (call shutdown() to close the device).
    static AudioEngine& getInstance();

    /// Opens the audio device, or the silent backend when `silent` is true or
    /// no device can be opened (logged). Returns true when a device is open.
    /// Calling it again closes what was open first.
    bool init(bool silent);
    /// Stops everything, frees the decoded sounds and closes the device; the
    /// engine is silent afterwards. Volumes are kept.
    void shutdown();
    /// True while no device is open.
    bool isSilent() const { return !deviceOpen_; }

    /// Decodes the file (a name resolved through FileUtils) ahead of its
    /// first play.
    void preloadEffect(const std::string& path);
    /// Plays an effect. pitch: 1 is as recorded, 2 an octave up (clamped to
    /// 0.25..4); pan: -1 left, 0 centre, 1 right; gain: 0..1, multiplied by
    /// the effects volume. Returns the effect's id (never 0).
    unsigned playEffect(const std::string& path, bool loop = false, float pitch = 1.0f,
                        float pan = 0.0f, float gain = 1.0f);
    /// Stops one effect; an id that has ended or was never given is ignored.
    void stopEffect(unsigned id);
    void stopAllEffects();
    /// Pauses every effect that plays now; effects started later play.
    void pauseAllEffects();
    void resumeAllEffects();

    /// 0..1 (clamped); applies to playing effects at once.
    void setEffectsVolume(float volume);
    float getEffectsVolume() const { return effectsVolume_; }
    /// 0..1 (clamped).
    void setBackgroundMusicVolume(float volume);
    float getBackgroundMusicVolume() const { return musicVolume_; }
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    bool isBackgroundMusicPaused() const { return musicPaused_; }

    /// State of an effect that still plays (or is paused); nullopt once it
    /// has ended or was stopped.
    std::optional<EffectState> getEffectState(unsigned id) const;
    bool isEffectPlaying(unsigned id) const { return getEffectState(id).has_value(); }
    /// Effects that play or are paused.
    size_t getPlayingEffectCount() const;

    /// Test and trace hook: called on every playEffect call (nullptr: none).
    void setPlayObserver(PlayObserver observer) { observer_ = std::move(observer); }

    AudioEngine(const AudioEngine&) = delete;
    AudioEngine& operator=(const AudioEngine&) = delete;

private:
    struct Effect {
        EffectState state;
        int channel = -1; // mixer channel (device open) or slot (silent)
    };
    /// A decoded sound; `pcm` owns the samples of resampled copies.
    struct Sound {
        Mix_Chunk* chunk = nullptr;
        std::vector<uint8_t> pcm;
        ~Sound();
    };

    AudioEngine() = default;
    unsigned nextId();
    /// Resolved path of a name, or "" (logged once) when there is no file.
    const std::string& resolve(const std::string& path);
    /// Records an effect under id, in a record kept from an ended one.
    void keep(unsigned id, const std::string& path, bool loop, float pitch, float pan, float gain,
              int channel);
    /// Takes the effect out, keeping its record for a later one.
    void forget(std::map<unsigned, Effect>::iterator it) const;
    void forgetAll() const;
    Mix_Chunk* chunkFor(const std::string& fullPath, float pitch);
    /// Removes effects whose sound has ended.
    void pruneFinished() const;
    int claimChannel();
    int channelVolume(float gain) const;
    void applyPanning(int channel, float pan);

    bool deviceOpen_ = false;
    bool weInitedSdlAudio_ = false;
    int deviceFormat_ = 0;
    int deviceChannels_ = 2;
    unsigned lastId_ = 0;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
    bool musicPaused_ = false;
    mutable std::map<unsigned, Effect> effects_;
    /// Records of ended effects, reused by the next ones.
    mutable std::vector<std::map<unsigned, Effect>::node_type> spare_;
    /// Names resolved to files, while FileUtils' generation is resolvedIn_.
    std::unordered_map<std::string, std::string> resolved_;
    uint64_t resolvedIn_ = 0;
    /// Id of the effect on each channel (0: free).
    mutable std::vector<unsigned> channelOwner_ = std::vector<unsigned>(kChannels, 0);
    std::map<std::string, std::unique_ptr<Sound>> sounds_;
    std::set<std::string> reported_;
    PlayObserver observer_;
};

} // namespace engine
