/*
 * Turns shapes in a graphic's local coordinates into screen-space draw commands. Begin sets the
 * transform, alpha, clip and sort keys, which hold for all shapes added until the next Begin.
 * Rects and triangles are both reduced to four corners and go through AddQuad, the one place that
 * applies this state and appends to the draw list.
 */
#include "engine/ui/UiMesh.h"

namespace hx {

void UiMesh::Begin(const Affine2& toScreen, float alpha, const ClipRect& clip, int layer, int order,
                   bool greyscale) {
    toScreen_ = toScreen;
    alpha_ = alpha;
    clip_ = clip;
    layer_ = layer;
    order_ = order;
    greyscale_ = greyscale;
}

void UiMesh::AddQuad(TextureId texture, const Vec2 pos[4], const Vec2 uv[4], Color color) {
    color.a *= alpha_;
    // Quads with no alpha left are dropped and do not count in quadCount.
    if (color.a <= 0) return;
    DrawCommand cmd;
    cmd.texture = texture;
    cmd.space = EDrawSpace::Screen;
    cmd.layer = layer_;
    cmd.order = order_;
    cmd.clip = clip_;
    cmd.greyscale = greyscale_;
    for (int i = 0; i < 4; ++i) cmd.v[i] = Vertex{toScreen_.Apply(pos[i]), uv[i], color};
    list_->Add(cmd);
    ++quads_;
}

void UiMesh::AddRect(TextureId texture, const UiRect& r, Vec2 uv0, Vec2 uv1, Color color) {
    if (r.width == 0 || r.height == 0) return;
    const Vec2 pos[4] = {
        {r.xMin(), r.yMin()}, {r.xMax(), r.yMin()}, {r.xMax(), r.yMax()}, {r.xMin(), r.yMax()}};
    // Corners start at the bottom left, where v is largest, so the first two take uv1.y.
    const Vec2 uv[4] = {{uv0.x, uv1.y}, {uv1.x, uv1.y}, {uv1.x, uv0.y}, {uv0.x, uv0.y}};
    AddQuad(texture, pos, uv, color);
}

void UiMesh::AddTriangle(TextureId texture, const Vec2 pos[3], const Vec2 uv[3], Color color) {
    // A quad whose last corner repeats the first: the second triangle has no area.
    const Vec2 p[4] = {pos[0], pos[1], pos[2], pos[0]};
    const Vec2 t[4] = {uv[0], uv[1], uv[2], uv[0]};
    AddQuad(texture, p, t, color);
}

}  // namespace hx
