#pragma once

#include <string>
#include <vector>

namespace hx {

// A sound in memory: mono PCM samples in -1..1 at sampleRate.
struct AudioClip {
    std::string name;
    int sampleRate = 44100;
    std::vector<float> samples;
    int version = 1;  // bumped when the samples change (backends re-upload)

    float length() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0;
    }
};

}  // namespace hx
