#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/Graphics.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Vertex;

namespace hx {

// The window and its renderer, shared by the window subsystem and the render backend so
// that neither outlives the other's use.
struct SdlWindowHandle {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // The window system lost what was shown (exposed, resized, restored): the next frame is
    // drawn even if nothing in it changed.
    bool redraw = true;
    ~SdlWindowHandle();
};

// Draws the sorted list into the window with SDL_RenderGeometry. Textures are uploaded on
// first use and again when their version changes; runs of commands with one texture, clip
// and greyscale flag go out in one call. A frame that would draw exactly what the last one
// drew is not drawn again; on SDL's software renderer, whose window keeps its pixels, only
// the region around the commands that changed is drawn (a breathing button costs its own
// rectangle, not the screen, and nothing while a window stands over it).
class SdlRenderer : public RenderBackend {
public:
    explicit SdlRenderer(std::shared_ptr<SdlWindowHandle> window);
    ~SdlRenderer() override;
    void Present(const DrawList& list, const TextureStore& textures, const Camera* camera) override;
    bool ReadPixels(Image& out) override;
    const char* name() const override { return "sdl"; }
    // SDL's name of the renderer drawing the window ("software", "opengl", ...).
    std::string rendererName() const;
    // Frames drawn (of which only a region: framesDrawnPartly), and frames left as they were.
    int framesDrawn() const { return framesDrawn_; }
    int framesDrawnPartly() const { return framesPartly_; }
    int framesSkipped() const { return framesSkipped_; }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        int version = -1;
    };
    // One SDL_RenderGeometry call: a texture, a clip, a run of vertices and indices.
    struct Batch {
        SDL_Texture* texture = nullptr;
        ClipRect clip;
        size_t firstVertex = 0, firstIndex = 0, indexCount = 0;
    };
    // Everything one frame sends to SDL; two equal frames show the same pixels.
    struct Frame {
        int width = 0, height = 0;
        uint32_t background = 0;
        std::vector<Batch> batches;
        std::vector<SDL_Vertex> vertices;  // four a command
        std::vector<int> indices;
        std::vector<SDL_Texture*> commandTextures;
        std::vector<TextureId> commandImages;
        std::vector<ClipRect> commandClips;
    };
    // Where this frame's pixels differ from the shown one's, in window rows (y down); false
    // when the whole window must be drawn. An empty rectangle: nothing changed. A change
    // beneath an opaque picture drawn after it (a window over a breathing button) shows
    // nowhere and is left out.
    bool ChangedRegion(const TextureStore& textures, int& x0, int& y0, int& x1, int& y1) const;
    // Whole pixels [x0, x1) × [y0, y1) in window rows; for a quad also its edges and the
    // texture coordinates at them.
    struct PixelBox {
        float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        float left = 0, top = 0, right = 0, bottom = 0;
        float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
    };
    // Whether command j of this frame is an upright quad drawn opaque where its picture is;
    // inner: the pixels it surely paints.
    bool OpaqueQuad(size_t j, PixelBox& inner) const;
    // Whether the picture of quad j is opaque at every pixel of b.
    bool OpaqueTexels(const TextureStore& textures, size_t j, const PixelBox& quad,
                      const PixelBox& b) const;
    // Whether the pixels of area are all painted over opaquely by commands after k.
    bool Hidden(const TextureStore& textures, size_t k, PixelBox area, std::vector<int>& quadKnown,
                std::vector<PixelBox>& quads) const;
    SDL_Texture* TextureFor(const TextureStore& textures, TextureId id, bool grey);

    std::shared_ptr<SdlWindowHandle> window_;
    std::map<std::pair<TextureId, bool>, Uploaded> uploaded_;
    std::vector<SDL_Texture*> uploadedThisFrame_;
    int partialRedraws_ = -1;  // the renderer keeps its pixels between frames (unknown: -1)
    Frame frame_, shown_;
    int framesDrawn_ = 0, framesPartly_ = 0, framesSkipped_ = 0;
};

}  // namespace hx
