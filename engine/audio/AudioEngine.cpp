/*
 * Plays sound effects on a fixed set of mixer channels and keeps a record of each under an id.
 * playEffect() resolves the path, fetches a decoded and perhaps resampled chunk from the cache,
 * claims a channel and records the effect; channelOwner_ maps a channel back to the id using it,
 * with 0 for a free one. Finished effects are not reported by the mixer but swept up by
 * pruneFinished(), which the methods that count, query or alter effects call first. Without a
 * device the same records are kept and just the mixer calls are left out.
 */
#include "engine/audio/AudioEngine.h"

#include "engine/audio/PitchShift.h"
#include "engine/core/Log.h"
#include "engine/files/FileUtils.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The finite test comes first because std::clamp would let a NaN through. An infinite value also
// gives the fallback, not the nearer limit.
float clampOr(float v, float lo, float hi, float fallback) {
    return std::isfinite(v) ? std::clamp(v, lo, hi) : fallback;
}

constexpr float kMinPitch = 0.25f;
constexpr float kMaxPitch = 4.0f;

} // namespace

AudioEngine::Sound::~Sound() {
    // A pitched chunk points into pcm rather than owning a copy. The destructor body runs before
    // the members are destroyed, so the chunk goes before its samples.
    if (chunk != nullptr) {
        Mix_FreeChunk(chunk);
    }
}

AudioEngine& AudioEngine::getInstance() {
    // Never destroyed: closing the device during static destruction could
    // run after SDL itself has shut down.
    static AudioEngine* instance = new AudioEngine();
    return *instance;
}

bool AudioEngine::init(bool silent) {
    // Besides closing an earlier device, this sizes channelOwner_, which is needed even when the
    // engine stays silent.
    shutdown();
    if (silent) {
        return false;
    }
    if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
            log("audio: no audio device (%s); sound is off", SDL_GetError());
            return false;
        }
        // Remembered so that the subsystem is closed here only if it was opened here.
        weInitedSdlAudio_ = true;
    }
    Mix_Init(MIX_INIT_MP3 | MIX_INIT_OGG);
    if (Mix_OpenAudioDevice(44100, AUDIO_S16SYS, 2, 1024, nullptr,
                            SDL_AUDIO_ALLOW_FREQUENCY_CHANGE | SDL_AUDIO_ALLOW_CHANNELS_CHANGE) !=
        0) {
        log("audio: no audio device (%s); sound is off", Mix_GetError());
        Mix_Quit();
        if (weInitedSdlAudio_) {
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            weInitedSdlAudio_ = false;
        }
        return false;
    }
    Mix_AllocateChannels(kChannels);
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    // The device may have opened with another rate or channel count than requested, and resampling
    // needs the layout the chunks really have.
    Mix_QuerySpec(&frequency, &format, &channels);
    deviceFormat_ = format;
    deviceChannels_ = channels;
    deviceOpen_ = true;
    // Applies a volume that was set while no device was open.
    Mix_VolumeMusic(static_cast<int>(std::lround(MIX_MAX_VOLUME * musicVolume_)));
    return true;
}

void AudioEngine::shutdown() {
    forgetAll();
    channelOwner_.assign(kChannels, 0);
    if (!deviceOpen_) {
        return;
    }
    Mix_HaltChannel(-1);
    // The chunks must be freed while the mixer is still open. They are also in this device's
    // format, so another device needs them decoded afresh.
    sounds_.clear();
    Mix_CloseAudio();
    Mix_Quit();
    if (weInitedSdlAudio_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        weInitedSdlAudio_ = false;
    }
    deviceOpen_ = false;
    reported_.clear();
}

unsigned AudioEngine::nextId() {
    // 0 marks a free channel in channelOwner_, so it is skipped when the counter wraps round.
    if (++lastId_ == 0) {
        ++lastId_;
    }
    return lastId_;
}

const std::string& AudioEngine::resolve(const std::string& path) {
    static const std::string none;
    const uint64_t generation = FileUtils::getInstance().getGeneration();
    // A new generation may map the same names to other files, so every cached path is dropped.
    // This also ends the life of references returned earlier; use one before calling resolve()
    // again.
    if (generation != resolvedIn_) {
        resolved_.clear();
        resolvedIn_ = generation;
    }
    auto it = resolved_.find(path);
    if (it != resolved_.end()) {
        return it->second;
    }
    std::string full = FileUtils::getInstance().fullPathForFilename(path);
    if (full.empty()) {
        // Not kept: a file that appears later is found.
        if (reported_.insert(path).second) {
            log("audio: no sound file '%s'", path.c_str());
        }
        return none;
    }
    return resolved_.emplace(path, std::move(full)).first->second;
}

void AudioEngine::keep(unsigned id, const std::string& path, bool loop, float pitch, float pan,
                       float gain, int channel) {
    if (spare_.empty()) {
        effects_[id] = Effect{EffectState{path, loop, pitch, pan, gain, false}, channel};
        return;
    }
    // Reuses a map node taken out by forget(), which saves allocating one per sound. The node
    // still holds the old effect's values, so a field added to Effect must be set here too.
    auto node = std::move(spare_.back());
    spare_.pop_back();
    node.key() = id;
    Effect& e = node.mapped();
    e.state.path.assign(path); // into the kept string's room
    e.state.loop = loop;
    e.state.pitch = pitch;
    e.state.pan = pan;
    e.state.gain = gain;
    e.state.paused = false;
    e.channel = channel;
    effects_.insert(std::move(node));
}

void AudioEngine::forget(std::map<unsigned, Effect>::iterator it) const {
    auto node = effects_.extract(it);
    // The limit keeps the store of spare nodes from growing; beyond it the node is simply
    // destroyed.
    if (spare_.size() < 2 * kChannels) {
        spare_.push_back(std::move(node));
    }
}

void AudioEngine::forgetAll() const {
    while (!effects_.empty()) {
        forget(effects_.begin());
    }
}

// Caches by path, and by path plus pitch for resampled copies. A failed decode is cached as well:
// the entry stays with a null chunk, and the file is not tried again until shutdown() empties the
// cache.
Mix_Chunk* AudioEngine::chunkFor(const std::string& fullPath, float pitch) {
    auto& base = sounds_[fullPath];
    if (!base) {
        base = std::make_unique<Sound>();
        std::vector<uint8_t> data = FileUtils::getInstance().getDataFromFile(fullPath);
        if (!data.empty()) {
            // The samples are decoded into the chunk's own buffer, so data may go out of scope
            // afterwards.
            base->chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(data.data(), int(data.size())), 1);
        }
        if (base->chunk == nullptr && reported_.insert(fullPath).second) {
            log("audio: cannot decode '%s' (%s)", fullPath.c_str(),
                data.empty() ? "unreadable" : Mix_GetError());
        }
    }
    // Pitches are kept to 1/1000, so nearby requests share one copy.
    long milli = std::lround(pitch * 1000.0f);
    // A pitch of 1.0004 rounds to 1000 and plays the base sound; 1.2504 rounds to 1250 and is
    // resampled at 1.25.
    if (base->chunk == nullptr || milli == 1000) {
        return base->chunk;
    }
    // base is used again below, so sounds_ must be a container whose references survive an
    // insertion.
    auto& pitched = sounds_[fullPath + "\n@" + std::to_string(milli)];
    if (!pitched) {
        pitched = std::make_unique<Sound>();
        pitched->pcm = resampleForPitch(base->chunk->abuf, base->chunk->alen, deviceFormat_,
                                        deviceChannels_, float(milli) / 1000.0f);
        if (!pitched->pcm.empty()) {
            pitched->chunk = Mix_QuickLoad_RAW(pitched->pcm.data(), Uint32(pitched->pcm.size()));
        }
    }
    // If resampling gave nothing, the sound plays at its normal pitch rather than not at all.
    return pitched->chunk != nullptr ? pitched->chunk : base->chunk;
}

void AudioEngine::pruneFinished() const {
    if (!deviceOpen_) {
        return; // silent effects have no clock: they end when stopped or replaced
    }
    auto& owners = channelOwner_;
    for (auto it = effects_.begin(); it != effects_.end();) {
        int ch = it->second.channel;
        // Mix_Playing also counts paused channels, so a paused effect keeps its record.
        if (owners[ch] == it->first && Mix_Playing(ch) != 0) {
            ++it;
            continue;
        }
        if (owners[ch] == it->first) {
            owners[ch] = 0;
        }
        // Taken before forget() removes the node from the map, after which the iterator cannot be
        // advanced.
        auto next = std::next(it);
        forget(it);
        it = next;
    }
}

int AudioEngine::claimChannel() {
    for (int ch = 0; ch < kChannels; ++ch) {
        if (channelOwner_[ch] == 0) {
            return ch;
        }
    }
    if (effects_.empty()) { // cannot happen: a busy channel has an effect
        channelOwner_.assign(kChannels, 0);
        return 0;
    }
    // All busy: take the oldest one-shot, or the oldest loop when all loop.
    auto victim = std::find_if(effects_.begin(), effects_.end(),
                               [](const auto& e) { return !e.second.state.loop; });
    if (victim == effects_.end()) {
        victim = effects_.begin();
    }
    int ch = victim->second.channel;
    if (deviceOpen_) {
        Mix_HaltChannel(ch);
    }
    forget(victim);
    // The channel is handed back as free; the caller enters the new owner once playing has
    // succeeded.
    channelOwner_[ch] = 0;
    return ch;
}

int AudioEngine::channelVolume(float gain) const {
    // Of the mixer's full 128, a gain of 0.5 at an effects volume of 0.5 leaves 32.
    return static_cast<int>(std::lround(MIX_MAX_VOLUME * gain * effectsVolume_));
}

void AudioEngine::applyPanning(int channel, float pan) {
    // Balance: the far side fades out, the near side stays at full level.
    // Centre (255, 255) removes the panning effect from the channel.
    auto left = static_cast<Uint8>(std::lround(255.0f * (pan > 0 ? 1.0f - pan : 1.0f)));
    // A pan of 0.5 gives left 128 and right 255; a pan of -1 gives left 255 and right 0.
    auto right = static_cast<Uint8>(std::lround(255.0f * (pan < 0 ? 1.0f + pan : 1.0f)));
    Mix_SetPanning(channel, left, right);
}

void AudioEngine::preloadEffect(const std::string& path) {
    const std::string& full = resolve(path);
    if (!full.empty() && deviceOpen_) {
        chunkFor(full, 1.0f);
    }
}

unsigned AudioEngine::playEffect(const std::string& path, bool loop, float pitch, float pan,
                                 float gain) {
    // The observer gets the arguments as passed, before clamping, and is called even when the file
    // is missing or the engine is silent.
    if (observer_) {
        observer_(path, loop, pitch, pan, gain);
    }
    const unsigned id = nextId();
    // Zero, negative and NaN pitches fail the comparison and play at normal pitch, while 0.1 is
    // raised to kMinPitch.
    const float p = pitch > 0 ? clampOr(pitch, kMinPitch, kMaxPitch, 1.0f) : 1.0f;
    const float pn = clampOr(pan, -1.0f, 1.0f, 0.0f);
    const float g = clampOr(gain, 0.0f, 1.0f, 0.0f);
    const std::string& full = resolve(path);
    if (full.empty()) {
        // The id is valid to hold although nothing plays: stopEffect() ignores it and
        // getEffectState() returns nothing.
        return id;
    }
    // Frees the channels of finished effects first, so that claimChannel() does not cut off a
    // sound still playing.
    pruneFinished();
    Mix_Chunk* chunk = nullptr;
    if (deviceOpen_) {
        chunk = chunkFor(full, p);
        if (chunk == nullptr) {
            return id;
        }
    }
    int ch = claimChannel();
    if (deviceOpen_) {
        // Set before playing, so the first samples already have the right level and balance.
        Mix_Volume(ch, channelVolume(g));
        applyPanning(ch, pn);
        if (Mix_PlayChannel(ch, chunk, loop ? -1 : 0) < 0) {
            return id;
        }
    }
    channelOwner_[ch] = id;
    keep(id, path, loop, p, pn, g, ch);
    return id;
}

void AudioEngine::stopEffect(unsigned id) {
    auto it = effects_.find(id);
    if (it == effects_.end()) {
        return;
    }
    int ch = it->second.channel;
    // Halts the channel only while this effect still owns it; otherwise another effect's sound
    // would be cut.
    if (channelOwner_[ch] == id) {
        if (deviceOpen_) {
            Mix_HaltChannel(ch);
        }
        channelOwner_[ch] = 0;
    }
    forget(it);
}

void AudioEngine::stopAllEffects() {
    if (deviceOpen_) {
        Mix_HaltChannel(-1);
    }
    forgetAll();
    channelOwner_.assign(kChannels, 0);
}

void AudioEngine::pauseAllEffects() {
    // Finished effects are dropped first, so only live ones are marked. An effect played after
    // this call starts unpaused.
    pruneFinished();
    for (auto& [id, effect] : effects_) {
        if (deviceOpen_) {
            Mix_Pause(effect.channel);
        }
        effect.state.paused = true;
    }
}

void AudioEngine::resumeAllEffects() {
    pruneFinished();
    for (auto& [id, effect] : effects_) {
        if (deviceOpen_) {
            Mix_Resume(effect.channel);
        }
        effect.state.paused = false;
    }
}

void AudioEngine::setEffectsVolume(float volume) {
    effectsVolume_ = clampOr(volume, 0.0f, 1.0f, 0.0f);
    if (!deviceOpen_) {
        return;
    }
    pruneFinished();
    for (const auto& [id, effect] : effects_) {
        // Each effect's own gain is stored unscaled, so repeated volume changes do not build up.
        Mix_Volume(effect.channel, channelVolume(effect.state.gain));
    }
}

void AudioEngine::setBackgroundMusicVolume(float volume) {
    musicVolume_ = clampOr(volume, 0.0f, 1.0f, 0.0f);
    if (deviceOpen_) {
        Mix_VolumeMusic(static_cast<int>(std::lround(MIX_MAX_VOLUME * musicVolume_)));
    }
}

void AudioEngine::pauseBackgroundMusic() {
    musicPaused_ = true;
    if (deviceOpen_) {
        Mix_PauseMusic();
    }
}

void AudioEngine::resumeBackgroundMusic() {
    musicPaused_ = false;
    if (deviceOpen_) {
        Mix_ResumeMusic();
    }
}

std::optional<AudioEngine::EffectState> AudioEngine::getEffectState(unsigned id) const {
    // A finished effect would otherwise still be reported here as playing until some other call
    // swept it up.
    pruneFinished();
    auto it = effects_.find(id);
    if (it == effects_.end()) {
        return std::nullopt;
    }
    return it->second.state;
}

size_t AudioEngine::getPlayingEffectCount() const {
    pruneFinished();
    return effects_.size();
}

} // namespace engine
