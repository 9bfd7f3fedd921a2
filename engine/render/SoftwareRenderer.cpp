/*
 * Paints draw commands into a pixel image on the CPU. Present clears the image, moves world
 * commands into screen pixels and gives each band of rows the complete list in its order. DrawQuad
 * turns y downward, tries DrawAxisAligned and falls back on two DrawTriangle calls. Both paths
 * narrow their loops with ClipBounds, then colour a texel with Tint and lay it down with Blend.
 * The arithmetic is premultiplied while image_ holds straight alpha, so Blend converts on the way
 * in and out. Bands share image_ without a lock because their rows never overlap.
 */
#include "engine/render/SoftwareRenderer.h"

#include <algorithm>
#include <cmath>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace hx {

namespace {

struct Rgba {
    float r, g, b, a;  // premultiplied, 0..1
};

// Red sits in the lowest byte and alpha in the highest. k folds the alpha and the division by 255
// into one factor: a channel of 255 under alpha 128 becomes about 0.502, equal to the alpha.
inline Rgba Premul(uint32_t p) {
    float a = static_cast<float>(p >> 24) * (1.0f / 255.0f);
    float k = a * (1.0f / 255.0f);
    return {static_cast<float>(p & 0xFF) * k, static_cast<float>((p >> 8) & 0xFF) * k,
            static_cast<float>((p >> 16) & 0xFF) * k, a};
}

// Bilinear sample at texture coordinates (u, v in 0..1, v down), clamped at the edges,
// interpolated in premultiplied space so transparent texels leave no dark fringes.
inline Rgba Sample(const Image& tex, float u, float v) {
    if (tex.width == 1 && tex.height == 1) return Premul(tex.pixels[0]);
    // Texel centres lie at half positions, hence the 0.5: with width 4, u = 0.5 gives fx = 1.5, an
    // even mix of texels 1 and 2.
    float fx = u * static_cast<float>(tex.width) - 0.5f;
    float fy = v * static_cast<float>(tex.height) - 0.5f;
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    // x1 and y1 must be taken before x0 and y0 are clamped. At u = 0, x0 is -1 and x1 is 0, so
    // both end on texel 0; clamping first would blend half of texel 1 into the edge.
    int x1 = std::clamp(x0 + 1, 0, tex.width - 1), y1 = std::clamp(y0 + 1, 0, tex.height - 1);
    x0 = std::clamp(x0, 0, tex.width - 1);
    y0 = std::clamp(y0, 0, tex.height - 1);
    uint32_t p00 = tex.At(x0, y0), p10 = tex.At(x1, y0), p01 = tex.At(x0, y1), p11 = tex.At(x1, y1);
    if (((p00 | p10 | p01 | p11) >> 24) == 0) return {0, 0, 0, 0};  // a sprite's clear margin
    // The four weights sum to one, so equal texels need no interpolation.
    if (p00 == p10 && p00 == p01 && p00 == p11) return Premul(p00);
    Rgba a = Premul(p00), b = Premul(p10), c = Premul(p01), d = Premul(p11);
    float w00 = (1 - tx) * (1 - ty), w10 = tx * (1 - ty), w01 = (1 - tx) * ty, w11 = tx * ty;
    return {a.r * w00 + b.r * w10 + c.r * w01 + d.r * w11,
            a.g * w00 + b.g * w10 + c.g * w01 + d.g * w11,
            a.b * w00 + b.b * w10 + c.b * w01 + d.b * w11,
            a.a * w00 + b.a * w10 + c.a * w01 + d.a * w11};
}

// Clamps, then rounds to nearest: 0.5 becomes 128.
inline uint32_t ToByte(float v) {
    v = v <= 0 ? 0 : (v >= 1 ? 1 : v);
    return static_cast<uint32_t>(v * 255.0f + 0.5f);
}

// src premultiplied, already tinted; "over" onto a straight-alpha destination pixel.
inline void Blend(uint32_t& dst, Rgba s, bool grey) {
    if (s.a <= 0.0005f) return;
    if (grey) {
        float l = 0.299f * s.r + 0.587f * s.g + 0.114f * s.b;
        s.r = s.g = s.b = l;
    }
    float da = static_cast<float>(dst >> 24) * (1.0f / 255.0f);
    float inv = 1.0f - s.a;
    // k turns a straight destination byte into a premultiplied share of what the source leaves
    // uncovered. Half-transparent red (0.5, 0, 0, 0.5) over opaque white gives red 0.5 + 0.5 = 1
    // and green 0 + 0.5.
    float k = da * inv * (1.0f / 255.0f);
    float outA = s.a + da * inv;
    float r = s.r + static_cast<float>(dst & 0xFF) * k;
    float g = s.g + static_cast<float>((dst >> 8) & 0xFF) * k;
    float b = s.b + static_cast<float>((dst >> 16) & 0xFF) * k;
    // Back to straight alpha. Over a clear pixel the same red has outA 0.5, so its 0.5 is doubled
    // to full red. Near an alpha of 1 the division would change nothing visible and is skipped.
    if (outA > 0 && outA < 0.999f) {
        float u = 1.0f / outA;
        r *= u;
        g *= u;
        b *= u;
    }
    dst = ToByte(r) | (ToByte(g) << 8) | (ToByte(b) << 16) | (ToByte(outA) << 24);
}

// The texel is premultiplied but the tint is not, so the colour channels take the tint's alpha as
// well.
inline Rgba Tint(Rgba t, const Color& c) {
    return {t.r * c.r * c.a, t.g * c.g * c.a, t.b * c.b * c.a, t.a * c.a};
}

}  // namespace

SoftwareRenderer::SoftwareRenderer(int width, int height) {
    Resize(width, height);
}

// Discards the old picture and starts opaque black. Sizes below 1 become 1, so the image always
// has a pixel.
void SoftwareRenderer::Resize(int width, int height) {
    image_.width = std::max(1, width);
    image_.height = std::max(1, height);
    image_.pixels.assign(static_cast<size_t>(image_.width * image_.height), 0xFF000000u);
}

void SoftwareRenderer::Clear(Color c) {
    uint32_t p = ToByte(c.r) | (ToByte(c.g) << 8) | (ToByte(c.b) << 16) | (ToByte(c.a) << 24);
    std::fill(image_.pixels.begin(), image_.pixels.end(), p);
}

bool SoftwareRenderer::ReadPixels(Image& out) {
    out = image_;
    return true;
}

void SoftwareRenderer::Present(const DrawList& list, const TextureStore& textures,
                               const Camera* camera) {
    Clear(camera ? camera->backgroundColor() : clearColor_);
    const float w = static_cast<float>(image_.width), h = static_cast<float>(image_.height);
    // World → screen pixels through the camera, for this image's size.
    float scale = 1, cx = 0, cy = 0;
    if (camera) {
        scale = camera->PixelsPerUnit(image_.height);
        Vec3 p = camera->transform().position();
        cx = p.x;
        cy = p.y;
    }
    // Commands are copied because their vertices are rewritten below; the caller's list stays as
    // it was. The textures are only pointed to and must stay in place until the threads are
    // joined.
    std::vector<std::pair<DrawCommand, const Image*>> screen;
    screen.reserve(list.commands().size());
    for (const DrawCommand& c : list.commands()) {
        if (c.space == EDrawSpace::World && !camera) continue;
        screen.emplace_back(c, &textures.Get(c.texture));
        if (c.space == EDrawSpace::World)
            for (Vertex& v : screen.back().first.v)
                v.position = {(v.position.x - cx) * scale + w * 0.5f,
                              (v.position.y - cy) * scale + h * 0.5f};
    }
    // Each pixel depends only on the commands over it, in order: bands of rows draw every
    // command on their own thread and give the same picture as one pass.
    const int rowsPerBand = 64;
    // One band per started 64 rows, at most 8 and at most one per hardware thread: 200 rows allow
    // 4. hardware_concurrency may answer 0, which counts as 1.
    const int bands =
        std::min<int>({(image_.height + rowsPerBand - 1) / rowsPerBand, 8,
                       static_cast<int>(std::max(1u, std::thread::hardware_concurrency()))});
    auto drawBand = [&](int band) {
        // Multiplying before dividing leaves no gap or overlap: 200 rows in 3 bands split at 66
        // and 133.
        const Band rows{image_.height * band / bands, image_.height * (band + 1) / bands};
        for (const auto& [command, texture] : screen) DrawQuad(command, *texture, rows);
    };
    std::vector<std::thread> threads;
    for (int band = 1; band < bands; ++band) threads.emplace_back(drawBand, band);
    drawBand(0);
    // The threads use screen and drawBand by reference, so they must finish before this function
    // returns.
    for (std::thread& t : threads) t.join();
}

// Only ever narrows the given bounds. They may come out empty or crossed, so callers test x0 >= x1
// and y0 >= y1 before drawing.
void SoftwareRenderer::ClipBounds(const DrawCommand& cmd, const Band& rows, int& x0, int& y0,
                                  int& x1, int& y1) const {
    // Bounds in image rows (y down), half-open.
    x0 = std::max(x0, 0);
    y0 = std::max(y0, rows.y0);
    x1 = std::min(x1, image_.width);
    y1 = std::min(y1, rows.y1);
    if (cmd.clip.enabled) {
        // A pixel belongs to the clip when its centre does: a left edge at 2.5 keeps pixel 2, one
        // at 2.6 starts at 3. Clips that touch therefore share no pixel.
        int cx0 = static_cast<int>(std::ceil(cmd.clip.x - 0.5f));
        int cx1 = static_cast<int>(std::ceil(cmd.clip.x + cmd.clip.w - 0.5f));
        // The clip measures y upward from the bottom. In an image 100 high, y = 10 with h = 20
        // covers rows 70 to 89.
        float top = static_cast<float>(image_.height) - (cmd.clip.y + cmd.clip.h);
        float bottom = static_cast<float>(image_.height) - cmd.clip.y;
        int cy0 = static_cast<int>(std::ceil(top - 0.5f));
        int cy1 = static_cast<int>(std::ceil(bottom - 0.5f));
        x0 = std::max(x0, cx0);
        x1 = std::min(x1, cx1);
        y0 = std::max(y0, cy0);
        y1 = std::min(y1, cy1);
    }
}

void SoftwareRenderer::DrawScreenQuad(const DrawCommand& command, const Image& texture) {
    DrawQuad(command, texture, Band{0, image_.height});
}

void SoftwareRenderer::DrawQuad(const DrawCommand& command, const Image& texture,
                                const Band& rows) {
    if (texture.width <= 0 || texture.height <= 0 || texture.pixels.empty()) return;
    // Into image space: y down.
    Vertex v[4];
    const float h = static_cast<float>(image_.height);
    for (int i = 0; i < 4; ++i) {
        v[i] = command.v[i];
        v[i].position.y = h - v[i].position.y;
    }
    // True means the quad is dealt with, even if nothing was visible; false means no pixel was
    // touched and the triangles must draw it.
    if (DrawAxisAligned(command, v, texture, rows)) return;
    DrawTriangle(v[0], v[1], v[2], texture, command, rows);
    DrawTriangle(v[0], v[2], v[3], texture, command, rows);
}

// Unrotated quads with one colour (most sprites, panels, text glyphs): rows without
// barycentric set-up.
bool SoftwareRenderer::DrawAxisAligned(const DrawCommand& cmd, const Vertex* v, const Image& tex,
                                       const Band& rows) {
    const float eps = 1e-3f;
    bool aligned = std::fabs(v[0].position.y - v[1].position.y) < eps &&
                   std::fabs(v[2].position.y - v[3].position.y) < eps &&
                   std::fabs(v[0].position.x - v[3].position.x) < eps &&
                   std::fabs(v[1].position.x - v[2].position.x) < eps;
    if (!aligned) return false;
    const Color& c = v[0].color;
    for (int i = 1; i < 4; ++i)
        if (!(v[i].color == c)) return false;
    if (c.a <= 0) return true;
    float xa = v[0].position.x, xb = v[1].position.x;
    float ya = v[3].position.y, yb = v[0].position.y;  // v3 is the top: smaller row
    float ua = v[0].uv.x, ub = v[1].uv.x, va = v[3].uv.y, vb = v[0].uv.y;
    // A mirrored quad has its edges reversed. Swapping the texture coordinates along with the
    // positions keeps the picture mirrored while the loops still run upward.
    if (xa > xb) {
        std::swap(xa, xb);
        std::swap(ua, ub);
    }
    if (ya > yb) {
        std::swap(ya, yb);
        std::swap(va, vb);
    }
    // Also keeps the divisions for du and dv away from zero.
    if (xb - xa < eps || yb - ya < eps) return true;
    // Pixel centres inside [xa, xb) × [ya, yb).
    int x0 = static_cast<int>(std::ceil(xa - 0.5f)), x1 = static_cast<int>(std::ceil(xb - 0.5f));
    int y0 = static_cast<int>(std::ceil(ya - 0.5f)), y1 = static_cast<int>(std::ceil(yb - 0.5f));
    ClipBounds(cmd, rows, x0, y0, x1, y1);
    if (x0 >= x1 || y0 >= y1) return true;
    float du = (ub - ua) / (xb - xa), dv = (vb - va) / (yb - ya);
    bool solid = tex.width == 1 && tex.height == 1;
    Rgba flat = Tint(Premul(tex.pixels[0]), c);
    for (int y = y0; y < y1; ++y) {
        float vv = va + (static_cast<float>(y) + 0.5f - ya) * dv;
        uint32_t* row = &image_.pixels[static_cast<size_t>(y * image_.width)];
        // Measured from the quad's own edge, not the clipped one, so clipping never shifts the
        // picture. A quad from 10 to 14 with u from 0 to 1 steps by 0.25 and starts at 0.125.
        float uu = ua + (static_cast<float>(x0) + 0.5f - xa) * du;
        for (int x = x0; x < x1; ++x, uu += du) {
            Rgba s = solid ? flat : Tint(Sample(tex, uu, vv), c);
            Blend(row[x], s, cmd.greyscale);
        }
    }
    return true;
}

void SoftwareRenderer::DrawTriangle(const Vertex& a0, const Vertex& b0, const Vertex& c0,
                                    const Image& tex, const DrawCommand& cmd, const Band& rows) {
    const Vertex* a = &a0;
    const Vertex* b = &b0;
    const Vertex* c = &c0;
    auto edge = [](Vec2 p, Vec2 q, float x, float y) {
        return (q.x - p.x) * (y - p.y) - (q.y - p.y) * (x - p.x);
    };
    float area = edge(a->position, b->position, c->position.x, c->position.y);
    if (std::fabs(area) < 1e-6f) return;
    // Either winding is accepted: swapping two corners makes the area positive, so inside points
    // have no negative edge value. Swapping whole vertices keeps colours and texture coordinates
    // with their positions.
    if (area < 0) {
        std::swap(b, c);
        area = -area;
    }
    Vec2 pa = a->position, pb = b->position, pc = c->position;
    int x0 = static_cast<int>(std::floor(std::min({pa.x, pb.x, pc.x})));
    int x1 = static_cast<int>(std::ceil(std::max({pa.x, pb.x, pc.x}))) + 1;
    int y0 = static_cast<int>(std::floor(std::min({pa.y, pb.y, pc.y})));
    int y1 = static_cast<int>(std::ceil(std::max({pa.y, pb.y, pc.y}))) + 1;
    ClipBounds(cmd, rows, x0, y0, x1, y1);
    if (x0 >= x1 || y0 >= y1) return;
    // Top-left fill rule (y down, positive area): shared edges are drawn exactly once.
    auto topLeft = [](Vec2 p, Vec2 q) {
        Vec2 d = q - p;
        return (d.y == 0 && d.x < 0) || d.y > 0;
    };
    bool tl0 = topLeft(pb, pc), tl1 = topLeft(pc, pa), tl2 = topLeft(pa, pb);
    float inv = 1.0f / area;
    bool solid = tex.width == 1 && tex.height == 1;
    for (int y = y0; y < y1; ++y) {
        float py = static_cast<float>(y) + 0.5f;
        uint32_t* row = &image_.pixels[static_cast<size_t>(y * image_.width)];
        for (int x = x0; x < x1; ++x) {
            float px = static_cast<float>(x) + 0.5f;
            // Each value belongs to the corner opposite its edge, and the three sum to area. For
            // corners (0,0), (4,0), (0,4) the centre (0.5, 0.5) gives 12, 2 and 2 of 16: weights
            // 0.75, 0.125 and 0.125.
            float w0 = edge(pb, pc, px, py), w1 = edge(pc, pa, px, py), w2 = edge(pa, pb, px, py);
            if (w0 < 0 || w1 < 0 || w2 < 0) continue;
            if ((w0 == 0 && !tl0) || (w1 == 0 && !tl1) || (w2 == 0 && !tl2)) continue;
            float l0 = w0 * inv, l1 = w1 * inv, l2 = w2 * inv;
            Color col{a->color.r * l0 + b->color.r * l1 + c->color.r * l2,
                      a->color.g * l0 + b->color.g * l1 + c->color.g * l2,
                      a->color.b * l0 + b->color.b * l1 + c->color.b * l2,
                      a->color.a * l0 + b->color.a * l1 + c->color.a * l2};
            Rgba t = solid ? Premul(tex.pixels[0])
                           : Sample(tex, a->uv.x * l0 + b->uv.x * l1 + c->uv.x * l2,
                                    a->uv.y * l0 + b->uv.y * l1 + c->uv.y * l2);
            Blend(row[x], Tint(t, col), cmd.greyscale);
        }
    }
}

}  // namespace hx
