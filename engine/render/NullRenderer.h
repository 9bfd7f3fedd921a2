#pragma once

#include "engine/render/Graphics.h"

namespace hx {

// Draws nothing: headless simulations. Graphics skips collecting frames for it.
class NullRenderer : public RenderBackend {
public:
    void Present(const DrawList&, const TextureStore&, const Camera*) override {}
    bool drawsFrames() const override { return false; }
    const char* name() const override { return "null"; }
};

}  // namespace hx
