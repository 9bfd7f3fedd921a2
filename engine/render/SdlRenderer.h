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
struct SDL_Rect;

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
// the regions around the commands that changed are drawn (a breathing button costs its own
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
    // Pixels the last drawn frame drew (the window's, when drawn whole).
    long pixelsDrawn() const { return pixelsDrawn_; }

private:
    struct Uploaded {
        SDL_Texture* texture = nullptr;
        int version = -1;
    };
    // Around a command's or a batch's vertices, in window rows.
    struct Box {
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    };
    // One SDL_RenderGeometry call: a texture, a clip, a run of vertices and indices.
    struct Batch {
        SDL_Texture* texture = nullptr;
        ClipRect clip;
        size_t firstVertex = 0, firstIndex = 0, indexCount = 0, firstCommand = 0;
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;  // around its vertices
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
        std::vector<Box> commandBoxes;
    };
    // Where this frame's pixels differ from the shown one's, in window rows (y down): a few
    // rectangles apart; false when the whole window must be drawn, none when nothing
    // changed. A change beneath an opaque picture drawn after it (a window over a breathing
    // button) shows nowhere and is left out; a picture that came or went costs its place.
    bool ChangedRegions(const TextureStore& textures, std::vector<SDL_Rect>& out) const;
    static constexpr size_t kMaxRegions = 32;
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
    // An upright quad's corners to whole pixels.
    static void SnapUpright(SDL_Vertex* quad);

    std::shared_ptr<SdlWindowHandle> window_;
    std::map<std::pair<TextureId, bool>, Uploaded> uploaded_;
    std::vector<SDL_Texture*> uploadedThisFrame_;
    int partialRedraws_ = -1;  // the renderer keeps its pixels between frames (unknown: -1)
    Frame frame_, shown_;
    int framesDrawn_ = 0, framesPartly_ = 0, framesSkipped_ = 0;
    long pixelsDrawn_ = 0;
    std::vector<SDL_Rect> regions_;
    std::vector<int> indices_;  // a batch's quads over one region
};

}  // namespace hx
