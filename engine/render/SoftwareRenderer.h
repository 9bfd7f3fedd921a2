#pragma once

#include "engine/render/Graphics.h"

namespace hx {

// Rasterises the sorted draw list into an RGBA image on the CPU: textured, tinted,
// alpha-blended, rotated quads with bilinear sampling, clip rects and greyscale. Needs no
// window and no display: headless screenshots and golden-image tests use it. A frame is
// drawn in bands of rows on several threads.
class SoftwareRenderer : public RenderBackend {
public:
    SoftwareRenderer(int width, int height);

    void Resize(int width, int height);
    int width() const { return image_.width; }
    int height() const { return image_.height; }
    // The clear colour when there is no camera (a camera clears to its background colour).
    void SetClearColor(Color c) { clearColor_ = c; }

    void Present(const DrawList& list, const TextureStore& textures, const Camera* camera) override;
    bool ReadPixels(Image& out) override;
    const char* name() const override { return "software"; }
    const Image& image() const { return image_; }

    // Low-level: clears, then draws one command (positions already in screen pixels, origin
    // bottom-left). Present is Clear plus DrawScreenQuad for every command.
    void Clear(Color c);
    void DrawScreenQuad(const DrawCommand& command, const Image& texture);

private:
    struct Band {
        int y0, y1;  // image rows drawn, half-open
    };
    void DrawQuad(const DrawCommand& command, const Image& texture, const Band& rows);
    void DrawTriangle(const Vertex& a, const Vertex& b, const Vertex& c, const Image& tex,
                      const DrawCommand& cmd, const Band& rows);
    bool DrawAxisAligned(const DrawCommand& cmd, const Vertex* v, const Image& tex,
                         const Band& rows);
    void ClipBounds(const DrawCommand& cmd, const Band& rows, int& x0, int& y0, int& x1,
                    int& y1) const;

    Image image_;
    Color clearColor_{0, 0, 0, 1};
};

}  // namespace hx
