/*
 * Plays in-memory clips through SDL_mixer. A clip is converted to the device format when first
 * played and cached by its address, then started on a free mixer channel. The voice id handed out
 * is the channel number plus one, so 0 means nothing was started. channelChunk_ keeps the chunk
 * each channel was given, and the voice calls compare it with what the mixer reports before they
 * touch the channel.
 */
#include "engine/audio/SdlAudioBackend.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace hx {

std::unique_ptr<SdlAudioBackend> SdlAudioBackend::Open(std::string* why) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        if (why) *why = SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        if (why) *why = Mix_GetError();
        // No object exists yet whose destructor would undo the SDL_InitSubSystem above.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    std::unique_ptr<SdlAudioBackend> b(new SdlAudioBackend());
    // The device may open with another rate or channel count than requested; ChunkFor converts to
    // the values read here.
    Mix_QuerySpec(&b->frequency_, &b->format_, &b->channels_);
    b->channelChunk_.assign(static_cast<size_t>(Mix_AllocateChannels(32)), nullptr);
    b->channelLoops_.assign(b->channelChunk_.size(), false);
    return b;
}

SdlAudioBackend::~SdlAudioBackend() {
    // Playback stops before the chunks it reads are freed, and the mixer closes last.
    Mix_HaltChannel(-1);
    for (auto& [clip, c] : chunks_)
        if (c.chunk) Mix_FreeChunk(c.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* SdlAudioBackend::ChunkFor(const AudioClip& clip) {
    Converted& c = chunks_[&clip];
    if (c.chunk && c.version == clip.version) return c.chunk;
    if (c.chunk) {
        Mix_FreeChunk(c.chunk);
        c.chunk = nullptr;
    }
    // Resample linearly to the device rate and write signed 16-bit samples to every channel.
    double step = static_cast<double>(clip.sampleRate) / frequency_;
    // A 22050 Hz clip on a 44100 Hz device has step 0.5, so 1000 samples become 2000 frames.
    size_t frames = clip.samples.empty()
                        ? 0
                        : static_cast<size_t>(static_cast<double>(clip.samples.size()) / step);
    c.bytes.assign(frames * static_cast<size_t>(channels_) * 2, 0);
    auto* out = reinterpret_cast<int16_t*>(c.bytes.data());
    for (size_t i = 0; i < frames; ++i) {
        double pos = static_cast<double>(i) * step;
        size_t j = static_cast<size_t>(pos);
        float t = static_cast<float>(pos - static_cast<double>(j));
        float a = clip.samples[std::min(j, clip.samples.size() - 1)];
        // The last frames can point past the end: frame 1999 at step 0.5 is position 999.5, whose
        // right neighbour 1000 is held at sample 999.
        float b = clip.samples[std::min(j + 1, clip.samples.size() - 1)];
        float v = std::clamp(a + (b - a) * t, -1.0f, 1.0f);
        auto s = static_cast<int16_t>(std::lround(v * 32767.0f));
        for (int ch = 0; ch < channels_; ++ch)
            out[i * static_cast<size_t>(channels_) + static_cast<size_t>(ch)] = s;
    }
    // The chunk points into c.bytes without copying, so the bytes must not change while it lives;
    // that is why the old chunk is freed before they are refilled.
    c.chunk = Mix_QuickLoad_RAW(c.bytes.data(), static_cast<Uint32>(c.bytes.size()));
    c.version = clip.version;
    return c.chunk;
}

int SdlAudioBackend::Play(const AudioClip& clip, float gain, bool loop) {
    if (clip.samples.empty()) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return 0;
    // The chunk stays at full volume so that the channel volume alone carries the gain: 0.5
    // becomes 64 of 128, and gains above 1 are cut to 1.
    Mix_VolumeChunk(chunk, MIX_MAX_VOLUME);
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return 0;  // every channel busy: the sound is dropped
    Mix_Volume(channel,
               static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
    if (static_cast<size_t>(channel) < channelChunk_.size()) {
        channelChunk_[static_cast<size_t>(channel)] = chunk;
        channelLoops_[static_cast<size_t>(channel)] = loop;
    }
    return channel + 1;
}

// Expects clip.version to be bumped already, since ChunkFor returns the old chunk while the
// versions match. Playing channels are halted first because ChunkFor frees what they read, and
// they then restart from the beginning.
void SdlAudioBackend::ClipChanged(const AudioClip& clip) {
    auto it = chunks_.find(&clip);
    if (it == chunks_.end() || !it->second.chunk) return;  // converted when first played
    Mix_Chunk* old = it->second.chunk;
    std::vector<int> playing;
    for (size_t ch = 0; ch < channelChunk_.size(); ++ch) {
        if (channelChunk_[ch] != old) continue;
        const int channel = static_cast<int>(ch);
        if (Mix_Playing(channel) && Mix_GetChunk(channel) == old) {
            playing.push_back(channel);
            Mix_HaltChannel(channel);
        }
        // Cleared for finished channels too, so no entry keeps a pointer to the freed chunk.
        channelChunk_[ch] = nullptr;
    }
    Mix_Chunk* chunk = ChunkFor(clip);
    if (!chunk) return;
    // The same channel keeps the voice's id and its volume.
    for (int channel : playing) {
        const size_t ch = static_cast<size_t>(channel);
        if (Mix_PlayChannel(channel, chunk, channelLoops_[ch] ? -1 : 0) == channel)
            channelChunk_[ch] = chunk;
    }
}

void SdlAudioBackend::Stop(int voice) {
    if (IsPlaying(voice)) Mix_HaltChannel(voice - 1);
}

void SdlAudioBackend::SetGain(int voice, float gain) {
    if (IsPlaying(voice))
        Mix_Volume(voice - 1,
                   static_cast<int>(std::lround(std::clamp(gain, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
}

// Voice 0 maps to channel -1 and counts as not playing, which lets Stop and SetGain take it
// without a check of their own.
bool SdlAudioBackend::IsPlaying(int voice) const {
    int ch = voice - 1;
    if (ch < 0 || static_cast<size_t>(ch) >= channelChunk_.size()) return false;
    return Mix_Playing(ch) != 0 && Mix_GetChunk(ch) == channelChunk_[static_cast<size_t>(ch)];
}

}  // namespace hx
