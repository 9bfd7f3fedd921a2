#pragma once

#include <string>

#include "engine/core/RecordReader.h"

namespace hexpop {

// Clip names of an object's sounds; empty plays nothing.
struct AudioProperties {
    std::string launchSound;
    std::string destroySound;
    std::string touchSound;
    std::string touchDirectlySound;
};

inline void ReadRecord(const hx::RecordReader& r, AudioProperties& a) {
    r.Field("launchSound", a.launchSound)
        .Field("destroySound", a.destroySound)
        .Field("touchSound", a.touchSound)
        .Field("touchDirectlySound", a.touchDirectlySound);
}

}  // namespace hexpop
