/*
 * Plays sounds for an object through the current audio subsystem, and does nothing audible when
 * there is none. One-shots are sent off and not tracked, while the source's own clip runs on a
 * single remembered voice, whose gain is compared with the last one sent on each update.
 */
#include "engine/audio/AudioSource.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/RecordReader.h"

namespace hx {

void AudioSource::Configure(const RecordReader& values) {
    // Starts from the current name so that a recipe without "clip" keeps the clip and skips the
    // lookup.
    std::string name = clipName_;
    values.Field("clip", name)
        .Field("volume", volume)
        .Field("mute", mute)
        .Field("loop", loop)
        .Field("playOnAwake", playOnAwake)
        .Field("output", output);
    if (name != clipName_) SetClip(name);
}

void AudioSource::SetClip(const std::string& name) {
    // The name is kept even if the lookup fails, so enabling the source can try again.
    clipName_ = name;
    clip_ = nullptr;
    Audio* a = Audio::Current();
    if (!a || name.empty()) return;
    clip_ = a->FindClip(name);
    if (!clip_) Log::Warning("Audio clip not found: " + name);
}

void AudioSource::OnEnable() {
    // Must come before Play, which does nothing without a clip.
    if (!clip_ && !clipName_.empty()) SetClip(clipName_);
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() {
    Stop();
}

float AudioSource::Gain() const {
    Audio* a = Audio::Current();
    if (!a || mute) return 0;
    return volume * a->mixer().Gain(output);
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
    Audio* a = Audio::Current();
    // A muted one-shot is dropped for good; unmuting does not bring it back.
    if (!a || !clip || mute) return;
    a->PlayOneShot(*clip, volume * volumeScale, output);
}

void AudioSource::PlayOneShot(const std::string& clipName, float volumeScale) {
    Audio* a = Audio::Current();
    if (!a) return;
    const AudioClip* c = a->FindClip(clipName);
    if (!c) {
        Log::Warning("Audio clip not found: " + clipName);
        return;
    }
    PlayOneShot(c, volumeScale);
}

void AudioSource::Play() {
    Audio* a = Audio::Current();
    if (!a || !clip_) return;
    // The old voice is stopped first, because its id is about to be overwritten and it could no
    // longer be reached.
    Stop();
    // A muted source still runs its voice (at zero gain) so unmuting resumes the music.
    lastGain_ = Gain();
    voice_ = a->PlayVoice(*clip_, lastGain_, loop);
}

void AudioSource::Stop() {
    Audio* a = Audio::Current();
    if (a && voice_) a->backend().Stop(voice_);
    voice_ = 0;
}

bool AudioSource::isPlaying() const {
    Audio* a = Audio::Current();
    return a && voice_ && a->backend().IsPlaying(voice_);
}

void AudioSource::Update() {
    if (!voice_) return;
    Audio* a = Audio::Current();
    if (!a) return;
    float g = Gain();
    // Comparing the final gain catches changes of volume, mute, output and mixer alike, and spares
    // the backend a call when nothing changed.
    if (g != lastGain_) {  // mixer or volume changed: follow it at once
        a->backend().SetGain(voice_, g);
        lastGain_ = g;
    }
}

}  // namespace hx
