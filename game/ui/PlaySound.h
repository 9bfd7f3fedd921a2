#pragma once

#include <string>

#include "engine/core/Component.h"

namespace hexpop {

// A clip an object plays through the sound player when it is enabled, after delay seconds
// (playOnAwake off: only when Play is called).
class PlaySound : public hx::Component {
public:
    std::string clip;
    bool playOnAwake = true;
    float delay = 0;

    void Configure(const hx::RecordReader& values) override;
    void OnEnable() override;
    void Play();
};

}  // namespace hexpop
