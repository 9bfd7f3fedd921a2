/*
 * Plays a clip once on an AudioSource of the component's own object, which is added at the first
 * sound if none is there. Without a SoundBase, or with an empty clip name, nothing plays.
 */
#include "game/ui/SoundParticle.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "game/ui/SoundBase.h"

namespace hexpop {

namespace {
void PlayOn(hx::Component& owner, const std::string& clip) {
    if (clip.empty()) return;
    auto* source = owner.GetComponent<hx::AudioSource>();
    if (!source) source = owner.gameObject().AddComponent<hx::AudioSource>();
    source->PlayOneShot(clip);
}
}  // namespace

void SoundParticle::Stop() {
    SoundBase* sound = SoundBase::instance();
    if (sound && !sound->swish.empty()) PlayOn(*this, sound->swish.front());
}

void SoundParticle::Hit() {
    if (SoundBase* sound = SoundBase::instance()) PlayOn(*this, sound->hit);
}

}  // namespace hexpop
