#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace hx {

SdlWindowHandle::~SdlWindowHandle() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
}

SdlRenderer::SdlRenderer(std::shared_ptr<SdlWindowHandle> window) : window_(std::move(window)) {}

SdlRenderer::~SdlRenderer() {
    for (auto& [key, u] : uploaded_)
        if (u.texture) SDL_DestroyTexture(u.texture);
}

SDL_Texture* SdlRenderer::TextureFor(const TextureStore& textures, TextureId id, bool grey) {
    Uploaded& u = uploaded_[{id, grey}];
    int version = textures.Version(id);
    if (u.texture && u.version == version) return u.texture;
    const Image& img = textures.Get(id);
    if (img.width <= 0 || img.height <= 0) return nullptr;
    if (u.texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(u.texture, nullptr, nullptr, &w, &h);
        if (w != img.width || h != img.height) {
            SDL_DestroyTexture(u.texture);
            u.texture = nullptr;
        }
    }
    if (!u.texture) {
        u.texture = SDL_CreateTexture(window_->renderer, SDL_PIXELFORMAT_ABGR8888,
                                      SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (!u.texture) return nullptr;
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    }
    if (grey) {
        std::vector<uint32_t> g(img.pixels.size());
        for (size_t i = 0; i < g.size(); ++i) {
            uint32_t p = img.pixels[i];
            uint32_t l = ((p & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + ((p >> 16) & 0xFF) * 29) >> 8;
            g[i] = (p & 0xFF000000u) | l | (l << 8) | (l << 16);
        }
        SDL_UpdateTexture(u.texture, nullptr, g.data(), img.width * 4);
    } else {
        SDL_UpdateTexture(u.texture, nullptr, img.pixels.data(), img.width * 4);
    }
    u.version = version;
    uploadedThisFrame_.push_back(u.texture);
    return u.texture;
}

namespace {

bool SameClip(const ClipRect& a, const ClipRect& b) {
    return a.enabled == b.enabled &&
           (!a.enabled || (a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h));
}

}  // namespace

bool SdlRenderer::ChangedRegion(int& x0, int& y0, int& x1, int& y1) const {
    const Frame& f = frame_;
    const Frame& s = shown_;
    if (f.width != s.width || f.height != s.height || f.background != s.background ||
        f.commandTextures.size() != s.commandTextures.size())
        return false;
    float minX = 1e30f, minY = 1e30f, maxX = -1e30f, maxY = -1e30f;
    auto grow = [&](const Frame& frame, size_t command) {
        for (size_t i = command * 4; i < command * 4 + 4; ++i) {
            const SDL_FPoint p = frame.vertices[i].position;
            minX = std::min(minX, p.x);
            minY = std::min(minY, p.y);
            maxX = std::max(maxX, p.x);
            maxY = std::max(maxY, p.y);
        }
    };
    for (size_t k = 0; k < f.commandTextures.size(); ++k) {
        SDL_Texture* t = f.commandTextures[k];
        const bool changed =
            t != s.commandTextures[k] || !SameClip(f.commandClips[k], s.commandClips[k]) ||
            std::find(uploadedThisFrame_.begin(), uploadedThisFrame_.end(), t) !=
                uploadedThisFrame_.end() ||
            std::memcmp(&f.vertices[k * 4], &s.vertices[k * 4], 4 * sizeof(SDL_Vertex)) != 0;
        if (!changed) continue;
        grow(f, k);
        grow(s, k);
    }
    x0 = y0 = x1 = y1 = 0;
    if (maxX < minX) return true;
    // A pixel or two of margin for edges sampled across the quad's border.
    x0 = std::clamp(static_cast<int>(std::floor(minX)) - 2, 0, f.width);
    y0 = std::clamp(static_cast<int>(std::floor(minY)) - 2, 0, f.height);
    x1 = std::clamp(static_cast<int>(std::ceil(maxX)) + 2, 0, f.width);
    y1 = std::clamp(static_cast<int>(std::ceil(maxY)) + 2, 0, f.height);
    if (x1 <= x0 || y1 <= y0) x0 = y0 = x1 = y1 = 0;
    return true;
}

void SdlRenderer::Present(const DrawList& list, const TextureStore& textures,
                          const Camera* camera) {
    SDL_Renderer* r = window_->renderer;
    if (!r) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    Color bg = camera ? camera->backgroundColor() : Color{0, 0, 0, 1};
    auto byte = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    const Uint8 bgR = static_cast<Uint8>(bg.r * 255), bgG = static_cast<Uint8>(bg.g * 255),
                bgB = static_cast<Uint8>(bg.b * 255);
    float scale = 1, cx = 0, cy = 0;
    if (camera) {
        scale = camera->PixelsPerUnit(h);
        Vec3 p = camera->transform().position();
        cx = p.x;
        cy = p.y;
    }

    // The frame as SDL calls, kept so that the next frame can tell whether anything changed.
    Frame& f = frame_;
    f.width = w;
    f.height = h;
    f.background = static_cast<uint32_t>(bgR) | static_cast<uint32_t>(bgG) << 8 |
                   static_cast<uint32_t>(bgB) << 16;
    f.batches.clear();
    f.vertices.clear();
    f.indices.clear();
    f.commandTextures.clear();
    f.commandClips.clear();
    uploadedThisFrame_.clear();
    size_t vertexCount = 0;
    for (const DrawCommand& c : list.commands()) {
        if (c.space == EDrawSpace::World && !camera) continue;
        SDL_Texture* t = TextureFor(textures, c.texture, c.greyscale);
        const Batch* last = f.batches.empty() ? nullptr : &f.batches.back();
        bool sameClip = last && c.clip.enabled == last->clip.enabled &&
                        (!c.clip.enabled || (c.clip.x == last->clip.x && c.clip.y == last->clip.y &&
                                             c.clip.w == last->clip.w && c.clip.h == last->clip.h));
        if (!last || t != last->texture || !sameClip) {
            Batch b;
            b.texture = t;
            b.clip = c.clip;
            b.firstVertex = vertexCount;
            b.firstIndex = f.indices.size();
            f.batches.push_back(b);
        }
        const int base = static_cast<int>(vertexCount - f.batches.back().firstVertex);
        for (const Vertex& v : c.v) {
            Vec2 p = v.position;
            if (c.space == EDrawSpace::World)
                p = {(p.x - cx) * scale + w * 0.5f, (p.y - cy) * scale + h * 0.5f};
            SDL_Vertex sv;
            sv.position = {p.x, static_cast<float>(h) - p.y};
            sv.color = {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)};
            sv.tex_coord = {v.uv.x, v.uv.y};
            f.vertices.push_back(sv);
            ++vertexCount;
        }
        for (int i : {0, 1, 2, 0, 2, 3}) f.indices.push_back(base + i);
        f.batches.back().indexCount += 6;
        f.commandTextures.push_back(t);
        f.commandClips.push_back(c.clip);
    }

    if (partialRedraws_ < 0) partialRedraws_ = rendererName() == "software" ? 1 : 0;
    int x0 = 0, y0 = 0, x1 = w, y1 = h;
    if (!window_->redraw && ChangedRegion(x0, y0, x1, y1)) {
        if (x1 <= x0 || y1 <= y0) {
            ++framesSkipped_;
            return;
        }
        if (!partialRedraws_) {
            x0 = y0 = 0;
            x1 = w;
            y1 = h;
        }
    } else {
        x0 = y0 = 0;
        x1 = w;
        y1 = h;
    }
    window_->redraw = false;
    ++framesDrawn_;
    if (x1 - x0 < w || y1 - y0 < h) ++framesPartly_;

    const SDL_Rect region{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderSetClipRect(r, &region);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r, bgR, bgG, bgB, 255);
    SDL_RenderFillRect(r, &region);
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    const SDL_Vertex* vertices = f.vertices.data();
    for (const Batch& b : f.batches) {
        SDL_Rect clip = region;
        if (b.clip.enabled) {
            const SDL_Rect own{static_cast<int>(b.clip.x),
                               static_cast<int>(h - b.clip.y - b.clip.h),
                               static_cast<int>(b.clip.w), static_cast<int>(b.clip.h)};
            if (!SDL_IntersectRect(&own, &region, &clip)) continue;
        }
        SDL_RenderSetClipRect(r, &clip);
        const size_t nextVertex = &b == &f.batches.back() ? vertexCount : (&b + 1)->firstVertex;
        SDL_RenderGeometry(r, b.texture, vertices + b.firstVertex,
                           static_cast<int>(nextVertex - b.firstVertex),
                           f.indices.data() + b.firstIndex, static_cast<int>(b.indexCount));
    }
    SDL_RenderPresent(r);
    std::swap(frame_, shown_);
}

std::string SdlRenderer::rendererName() const {
    SDL_RendererInfo info{};
    if (!window_->renderer || SDL_GetRendererInfo(window_->renderer, &info) != 0 || !info.name)
        return "";
    return info.name;
}

bool SdlRenderer::ReadPixels(Image& out) {
    SDL_Renderer* r = window_->renderer;
    int w = 0, h = 0;
    if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w * h));
    return SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, out.pixels.data(), w * 4) ==
           0;
}

}  // namespace hx
