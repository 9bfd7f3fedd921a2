/*
 * Steps through the configured clips, one SoundBase call per PlaySound, wrapping at the end of the
 * list.
 */
#include "game/ui/UISoundSequence.h"

#include "engine/core/RecordReader.h"
#include "game/ui/SoundBase.h"

namespace hexpop {

void UISoundSequence::Configure(const hx::RecordReader& values) {
    values.Field("clips", clips);
}

void UISoundSequence::PlaySound() {
    if (clips.empty()) return;
    // clips is public and may have shrunk since the last call, leaving _index past its end.
    if (_index < 0 || _index >= static_cast<int>(clips.size())) _index = 0;
    if (SoundBase* sound = SoundBase::instance())
        sound->PlaySound(clips[static_cast<size_t>(_index)]);
    _index = (_index + 1) % static_cast<int>(clips.size());
}

}  // namespace hexpop
