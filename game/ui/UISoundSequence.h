#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace hexpop {

// Clips played one per call in turn, from the first again after the last (a counter that
// rises in pitch as it ticks).
class UISoundSequence : public hx::Component {
public:
    std::vector<std::string> clips;

    void Configure(const hx::RecordReader& values) override;
    void PlaySound();
    int index() const { return _index; }

private:
    int _index = 0;
};

}  // namespace hexpop
