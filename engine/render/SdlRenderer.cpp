/*
 * Draws the command list into an SDL window, going from y-up engine pixels to y-down SDL pixels.
 * Each command is matched to a cached GPU texture, and its quad joins the current batch until the
 * texture or clip changes. Only neighbouring commands are merged, so the order of the list is
 * kept. Cached textures belong to the SDL renderer in the shared window handle, which therefore
 * has to outlive them.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace hx {

// The renderer goes before the window it draws into. Either pointer may be null when opening the
// window stopped halfway.
SdlWindowHandle::~SdlWindowHandle() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
}

SdlRenderer::SdlRenderer(std::shared_ptr<SdlWindowHandle> window) : window_(std::move(window)) {}

SdlRenderer::~SdlRenderer() {
    // This body runs before window_ is released, so the SDL renderer that owns these textures
    // still exists.
    for (auto& [key, u] : uploaded_)
        if (u.texture) SDL_DestroyTexture(u.texture);
}

SDL_Texture* SdlRenderer::TextureFor(const TextureStore& textures, TextureId id, bool grey) {
    // The grey flag is part of the key, so one image can have a colour and a grey texture side by
    // side. A new entry starts with a null texture and version -1.
    Uploaded& u = uploaded_[{id, grey}];
    int version = textures.Version(id);
    if (u.texture && u.version == version) return u.texture;
    const Image& img = textures.Get(id);
    if (img.width <= 0 || img.height <= 0) return nullptr;
    // An SDL texture cannot change size: with equal dimensions only the pixels are replaced,
    // otherwise the texture is created anew.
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
            // The weights add up to 256, so the shift keeps white at 255; pure red gives 255 * 77
            // >> 8 = 76. Alpha is carried over unchanged below.
            uint32_t l = ((p & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + ((p >> 16) & 0xFF) * 29) >> 8;
            g[i] = (p & 0xFF000000u) | l | (l << 8) | (l << 16);
        }
        SDL_UpdateTexture(u.texture, nullptr, g.data(), img.width * 4);
    } else {
        SDL_UpdateTexture(u.texture, nullptr, img.pixels.data(), img.width * 4);
    }
    u.version = version;
    return u.texture;
}

void SdlRenderer::Present(const DrawList& list, const TextureStore& textures,
                          const Camera* camera) {
    SDL_Renderer* r = window_->renderer;
    if (!r) return;
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(r, &w, &h);
    Color bg = camera ? camera->backgroundColor() : Color{0, 0, 0, 1};
    // The last batch of the previous frame may have left its clip rectangle set.
    SDL_RenderSetClipRect(r, nullptr);
    SDL_SetRenderDrawColor(r, static_cast<Uint8>(bg.r * 255), static_cast<Uint8>(bg.g * 255),
                           static_cast<Uint8>(bg.b * 255), 255);
    SDL_RenderClear(r);
    float scale = 1, cx = 0, cy = 0;
    if (camera) {
        scale = camera->PixelsPerUnit(h);
        Vec3 p = camera->transform().position();
        cx = p.x;
        cy = p.y;
    }
    std::vector<SDL_Vertex> verts;
    std::vector<int> indices;
    SDL_Texture* batchTexture = nullptr;
    ClipRect batchClip;
    // Draws the pending quads with the batch's texture and clip, so it must run before either is
    // replaced. With nothing pending it draws nothing, which covers the first command.
    auto flush = [&] {
        if (!verts.empty()) {
            if (batchClip.enabled) {
                // The clip's y is its bottom edge, while SDL wants the top: with h = 960, y = 100
                // and height 200 the top is 960 - 100 - 200 = 660.
                SDL_Rect rc{static_cast<int>(batchClip.x),
                            static_cast<int>(h - batchClip.y - batchClip.h),
                            static_cast<int>(batchClip.w), static_cast<int>(batchClip.h)};
                SDL_RenderSetClipRect(r, &rc);
            } else {
                SDL_RenderSetClipRect(r, nullptr);
            }
            SDL_RenderGeometry(r, batchTexture, verts.data(), static_cast<int>(verts.size()),
                               indices.data(), static_cast<int>(indices.size()));
        }
        verts.clear();
        indices.clear();
    };
    auto byte = [](float v) { return static_cast<Uint8>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    for (const DrawCommand& c : list.commands()) {
        if (c.space == EDrawSpace::World && !camera) continue;
        SDL_Texture* t = TextureFor(textures, c.texture, c.greyscale);
        // Two disabled clips count as equal whatever their coordinates hold.
        bool sameClip = c.clip.enabled == batchClip.enabled &&
                        (!c.clip.enabled || (c.clip.x == batchClip.x && c.clip.y == batchClip.y &&
                                             c.clip.w == batchClip.w && c.clip.h == batchClip.h));
        if (t != batchTexture || !sameClip) {
            flush();
            batchTexture = t;
            batchClip = c.clip;
        }
        int base = static_cast<int>(verts.size());
        for (const Vertex& v : c.v) {
            Vec2 p = v.position;
            if (c.space == EDrawSpace::World)
                p = {(p.x - cx) * scale + w * 0.5f, (p.y - cy) * scale + h * 0.5f};
            SDL_Vertex sv;
            // For a 540 x 960 output, scale 96 and a camera at the origin, world point (1, 2)
            // becomes (366, 672) and lands at SDL y = 288.
            sv.position = {p.x, static_cast<float>(h) - p.y};
            sv.color = {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)};
            sv.tex_coord = {v.uv.x, v.uv.y};
            verts.push_back(sv);
        }
        // Two triangles share the diagonal 0-2; for the second quad of a batch base is 4, giving 4
        // 5 6 and 4 6 7.
        for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
    }
    // No later command triggers a flush for the last batch.
    flush();
    SDL_RenderPresent(r);
}

bool SdlRenderer::ReadPixels(Image& out) {
    SDL_Renderer* r = window_->renderer;
    int w = 0, h = 0;
    if (!r || SDL_GetRendererOutputSize(r, &w, &h) != 0 || w <= 0 || h <= 0) return false;
    out.width = w;
    out.height = h;
    out.pixels.resize(static_cast<size_t>(w * h));
    // The row pitch is in bytes, four per pixel. By this point out has been resized, even if the
    // read fails.
    return SDL_RenderReadPixels(r, nullptr, SDL_PIXELFORMAT_ABGR8888, out.pixels.data(), w * 4) ==
           0;
}

}  // namespace hx
