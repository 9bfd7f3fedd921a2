#pragma once

#include "engine/core/Transform.h"
#include "engine/render/DrawList.h"
#include "engine/ui/UiRect.h"

namespace hx {

// Where a graphic puts its quads: local rect coordinates in, screen-space draw commands out.
// The canvas sets the transform, the inherited alpha, the clip rect and the sort keys for
// each graphic before asking it to populate.
class UiMesh {
public:
    UiMesh(DrawList& list, TextureStore* textures) : list_(&list), textures_(textures) {}

    void Begin(const Affine2& toScreen, float alpha, const ClipRect& clip, int layer, int order,
               bool greyscale);
    // Corners bottom-left, bottom-right, top-right, top-left; uv with v down.
    void AddQuad(TextureId texture, const Vec2 pos[4], const Vec2 uv[4], Color color);
    // A rect with a sub-rect of the texture (u0, v0 top-left to u1, v1 bottom-right).
    void AddRect(TextureId texture, const UiRect& local, Vec2 uvTopLeft, Vec2 uvBottomRight,
                 Color color);
    void AddTriangle(TextureId texture, const Vec2 pos[3], const Vec2 uv[3], Color color);

    TextureStore* textures() const { return textures_; }
    // Screen pixels per canvas unit, so texts can render at the pixel size they will show.
    float pixelScale() const { return pixelScale_; }
    void SetPixelScale(float s) { pixelScale_ = s; }
    int quadCount() const { return quads_; }

private:
    DrawList* list_;
    TextureStore* textures_;
    Affine2 toScreen_;
    float alpha_ = 1;
    ClipRect clip_;
    int layer_ = 0;
    int order_ = 0;
    bool greyscale_ = false;
    float pixelScale_ = 1;
    int quads_ = 0;
};

}  // namespace hx
