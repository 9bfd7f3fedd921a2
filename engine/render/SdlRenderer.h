#pragma once

#include <map>
#include <memory>

#include "engine/render/Graphics.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace hx {

// The window and its renderer, shared by the window subsystem and the render backend so
// that neither outlives the other's use.
struct SdlWindowHandle {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    ~SdlWindowHandle();
};

// Draws the sorted list into the window with SDL_RenderGeometry. Textures are uploaded on
// first use and again when their version changes; runs of commands with one texture, clip
// and greyscale flag go out in one call.
class SdlRenderer : public RenderBackend {
public:
    explicit SdlRenderer(std::shared_ptr<SdlWindowHandle> window);
    ~SdlRenderer() override;
    void Present(const DrawList& list, const TextureStore& textures, const Camera* camera) override;
    bool ReadPixels(Image& out) override;
    const char* name() const override { return "sdl"; }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        int version = -1;
    };
    SDL_Texture* TextureFor(const TextureStore& textures, TextureId id, bool grey);

    std::shared_ptr<SdlWindowHandle> window_;
    std::map<std::pair<TextureId, bool>, Uploaded> uploaded_;
};

}  // namespace hx
