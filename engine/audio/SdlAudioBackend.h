#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioBackend.h"

struct Mix_Chunk;

namespace hx {

// SDL_mixer on the audio device. Clips are converted to the device format on first play.
class SdlAudioBackend : public AudioBackend {
public:
    // Null (after logging why) when no device can be opened.
    static std::unique_ptr<SdlAudioBackend> Open(std::string* why);
    ~SdlAudioBackend() override;

    int Play(const AudioClip& clip, float gain, bool loop) override;
    void Stop(int voice) override;
    void SetGain(int voice, float gain) override;
    bool IsPlaying(int voice) const override;
    void ClipChanged(const AudioClip& clip) override;
    const char* name() const override { return "sdl_mixer"; }

private:
    SdlAudioBackend() = default;
    struct Converted {
        int version = 0;
        std::vector<uint8_t> bytes;
        Mix_Chunk* chunk = nullptr;
    };
    Mix_Chunk* ChunkFor(const AudioClip& clip);

    int frequency_ = 44100;
    int channels_ = 2;
    uint16_t format_ = 0;
    std::map<const AudioClip*, Converted> chunks_;
    std::vector<Mix_Chunk*> channelChunk_;  // which chunk each mixer channel was started with
    std::vector<bool> channelLoops_;
};

}  // namespace hx
