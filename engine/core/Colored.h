#pragma once

#include "engine/core/Math.h"

namespace hx {

// Anything with a tint that fades and colour tweens can drive: sprites, images, texts,
// canvas groups (alpha only).
class IColored {
public:
    virtual ~IColored() = default;
    virtual Color GetColor() const = 0;
    virtual void SetColor(Color color) = 0;
};

}  // namespace hx
