/*
 * Draws a DrawList into an SDL window and repaints as little as it can. Present turns each command
 * into four vertices and six indices in frame_, batched by texture and clip, while TextureFor
 * uploads pictures whose version changed. ChangedRegions then compares frame_ with shown_, the
 * last frame drawn, and leaves out changes that Hidden finds covered by later opaque pictures.
 * With no region left nothing is drawn; otherwise the regions are repainted and the two frames
 * swap, so shown_ keeps describing what is on display.
 */
#include "engine/render/SdlRenderer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace hx {

// The renderer belongs to the window, so it goes first.
SdlWindowHandle::~SdlWindowHandle() {
    if (renderer) SDL_DestroyRenderer(renderer);
    if (window) SDL_DestroyWindow(window);
}

SdlRenderer::SdlRenderer(std::shared_ptr<SdlWindowHandle> window) : window_(std::move(window)) {}

// Runs while window_ is still held, so the renderer is alive here. Destroying a renderer frees its
// textures too, so doing this afterwards would touch freed ones.
SdlRenderer::~SdlRenderer() {
    for (auto& [key, u] : uploaded_)
        if (u.texture) SDL_DestroyTexture(u.texture);
}

// Textures are cached by picture and greyscale flag, so one picture can have a coloured and a grey
// copy, each with its own version. Null comes back for an empty picture or a failed creation; SDL
// then draws the quad in its vertex colours alone.
SDL_Texture* SdlRenderer::TextureFor(const TextureStore& textures, TextureId id, bool grey) {
    Uploaded& u = uploaded_[{id, grey}];
    int version = textures.Version(id);
    if (u.texture && u.version == version) return u.texture;
    const Image& img = textures.Get(id);
    if (img.width <= 0 || img.height <= 0) return nullptr;
    // Updating cannot resize a texture, so a new size needs a new one. At the same size the
    // texture is rewritten in place and its pointer stays the same.
    if (u.texture) {
        int w = 0, h = 0;
        SDL_QueryTexture(u.texture, nullptr, nullptr, &w, &h);
        if (w != img.width || h != img.height) {
            SDL_DestroyTexture(u.texture);
            u.texture = nullptr;
        }
    }
    if (!u.texture) {
        // In this format red is the lowest byte and alpha the highest, the layout the masks below
        // and OpaqueTexels rely on.
        u.texture = SDL_CreateTexture(window_->renderer, SDL_PIXELFORMAT_ABGR8888,
                                      SDL_TEXTUREACCESS_STATIC, img.width, img.height);
        if (!u.texture) return nullptr;
        SDL_SetTextureBlendMode(u.texture, SDL_BLENDMODE_BLEND);
    }
    if (grey) {
        std::vector<uint32_t> g(img.pixels.size());
        for (size_t i = 0; i < g.size(); ++i) {
            uint32_t p = img.pixels[i];
            // The weights add up to 256, so the shift by 8 brings the sum back to 0..255: white
            // stays 255, and pure green gives 255 * 150 / 256 = 149. Alpha is carried over
            // unchanged.
            uint32_t l = ((p & 0xFF) * 77 + ((p >> 8) & 0xFF) * 150 + ((p >> 16) & 0xFF) * 29) >> 8;
            g[i] = (p & 0xFF000000u) | l | (l << 8) | (l << 16);
        }
        SDL_UpdateTexture(u.texture, nullptr, g.data(), img.width * 4);
    } else {
        SDL_UpdateTexture(u.texture, nullptr, img.pixels.data(), img.width * 4);
    }
    u.version = version;
    // An update in place leaves the pointer equal to last frame's, so ChangedRegions can learn of
    // the new pixels only from this list.
    uploadedThisFrame_.push_back(u.texture);
    return u.texture;
}

namespace {

// Two disabled clips are equal whatever their rectangles hold.
bool SameClip(const ClipRect& a, const ClipRect& b) {
    return a.enabled == b.enabled &&
           (!a.enabled || (a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h));
}

// SDL's software renderer draws an upright quad as a copy of the picture between two of its
// corners, which mirrors but cannot turn it: a picture turned a quarter would come out
// mirrored. With one corner moved by a fraction of a pixel the quad is drawn as the two
// triangles it is.
void KeepQuarterTurn(SDL_Vertex* v) {
    // Along an edge of constant x an unturned picture keeps its u, and along one of constant y its
    // v. An edge from (0, 0) to (0, 10) on which u runs from 0 to 1 therefore belongs to a picture
    // turned a quarter.
    bool turned = false;
    for (int i = 0; i < 4; ++i) {
        const SDL_Vertex& a = v[i];
        const SDL_Vertex& b = v[(i + 1) % 4];
        const bool sameX = a.position.x == b.position.x, sameY = a.position.y == b.position.y;
        if (!sameX && !sameY) return;  // not upright: drawn as triangles anyway
        if ((sameX && a.tex_coord.x != b.tex_coord.x) || (sameY && a.tex_coord.y != b.tex_coord.y))
            turned = true;
    }
    // The shift also makes OpaqueQuad refuse the quad, as this corner no longer lies on the edge
    // it shared.
    if (turned) v[0].position.x += 1.0f / 64;
}

}  // namespace

// Tells whether command j of frame_ can cover what lies beneath it, and fills inner with the
// pixels it is sure to paint, its exact edges and the texture coordinates there. Only the shape
// and vertex alpha are judged here; the picture's own alpha is left to OpaqueTexels.
bool SdlRenderer::OpaqueQuad(size_t j, PixelBox& inner) const {
    const Frame& f = frame_;
    if (!f.commandTextures[j]) return false;
    const SDL_Vertex* v = &f.vertices[j * 4];
    // An upright rectangle, its picture unrotated and unmirrored across it, drawn untinted
    // in alpha.
    float minX = v[0].position.x, maxX = minX, minY = v[0].position.y, maxY = minY;
    for (int i = 0; i < 4; ++i) {
        if (v[i].color.a != 255) return false;
        minX = std::min(minX, v[i].position.x);
        maxX = std::max(maxX, v[i].position.x);
        minY = std::min(minY, v[i].position.y);
        maxY = std::max(maxY, v[i].position.y);
    }
    // The first pass notes one u for each vertical side and one v for each horizontal side; the
    // second demands that every corner agrees. In a turned picture the two corners of one side
    // differ, so one of them fails.
    float u0 = 0, u1 = 0, t0 = 0, t1 = 0;
    for (int i = 0; i < 4; ++i) {
        const SDL_FPoint p = v[i].position;
        if ((p.x != minX && p.x != maxX) || (p.y != minY && p.y != maxY)) return false;
        (p.x == minX ? u0 : u1) = v[i].tex_coord.x;
        (p.y == minY ? t0 : t1) = v[i].tex_coord.y;
    }
    for (int i = 0; i < 4; ++i)
        if (v[i].tex_coord.x != (v[i].position.x == minX ? u0 : u1) ||
            v[i].tex_coord.y != (v[i].position.y == minY ? t0 : t1))
            return false;
    // Mirrored pictures fall out here, which lets OpaqueTexels count on texture coordinates that
    // grow with the pixels.
    if (maxX - minX < 1 || maxY - minY < 1 || u1 <= u0 || t1 <= t0) return false;
    // The pixels it surely paints: up to a whole-pixel edge (where slices of a nine-slice
    // meet), a pixel short of an edge between pixels.
    auto first = [](float edge) { return edge == std::floor(edge) ? edge : std::ceil(edge) + 1; };
    // The box is half open. Edges at 10 and 20 give 10 to 20, while edges at 10.3 and 20.7 give 12
    // to 19.
    auto end = [](float edge) { return edge == std::floor(edge) ? edge : std::floor(edge) - 1; };
    inner = {first(minX), first(minY), end(maxX), end(maxY), minX, minY,
             maxX,        maxY,        u0,        t0,        u1,   t1};
    const ClipRect& clip = f.commandClips[j];
    if (clip.enabled) {
        // Drawn through a clip of whole pixels, cut from these.
        const float top = static_cast<float>(f.height) - clip.y - clip.h;
        // Clips count y up from the bottom, so with a height of 960 a clip at y 100, 200 high, has
        // its top at 660. The margins allow for Present cutting clips to whole numbers: x 10.5 and
        // width 20.9 are drawn as 10 to 30, and here only 12 to 29 is claimed.
        inner.x0 = std::max(inner.x0, std::ceil(clip.x) + 1);
        inner.y0 = std::max(inner.y0, std::ceil(top) + 1);
        inner.x1 = std::min(inner.x1, std::floor(clip.x + clip.w) - 2);
        inner.y1 = std::min(inner.y1, std::floor(top + clip.h) - 2);
    }
    return inner.x1 > inner.x0 && inner.y1 > inner.y0;
}

bool SdlRenderer::OpaqueTexels(const TextureStore& textures, size_t j, const PixelBox& quad,
                               const PixelBox& b) const {
    // Every texel the pixels' centres sample, with one to spare around them.
    const Image& img = textures.Get(frame_.commandImages[j]);
    if (img.width <= 0 || img.height <= 0) return false;
    // Maps a pixel position across the quad to a texel. With a quad from 100 to 200, u from 0 to
    // 0.5 and a picture 64 wide, the centre 150.5 gives u 0.2525 and texel 16.
    auto texel = [](float at, float from, float to, float c0, float c1, int size) {
        const float c = c0 + (at - from) / (to - from) * (c1 - c0);
        return static_cast<int>(std::floor(c * static_cast<float>(size)));
    };
    const int tx0 =
        std::max(0, texel(b.x0 + 0.5f, quad.left, quad.right, quad.u0, quad.u1, img.width) - 1);
    // x1 is exclusive, so the last pixel's centre lies half a pixel before it. The spare texel is
    // there because filtering mixes in neighbours.
    const int tx1 = std::min(
        img.width - 1, texel(b.x1 - 0.5f, quad.left, quad.right, quad.u0, quad.u1, img.width) + 1);
    const int ty0 =
        std::max(0, texel(b.y0 + 0.5f, quad.top, quad.bottom, quad.v0, quad.v1, img.height) - 1);
    const int ty1 =
        std::min(img.height - 1,
                 texel(b.y1 - 0.5f, quad.top, quad.bottom, quad.v0, quad.v1, img.height) + 1);
    // Alpha is the top byte, and a single texel below 255 rejects the whole box. The stored
    // picture serves for greyscale commands too, as their copy keeps its alpha.
    for (int ty = ty0; ty <= ty1; ++ty) {
        const uint32_t* row = img.pixels.data() + static_cast<size_t>(ty) * img.width;
        for (int tx = tx0; tx <= tx1; ++tx)
            if ((row[tx] >> 24) != 0xFF) return false;
    }
    return true;
}

// Keeps the parts of area not yet covered and cuts them by each later opaque quad; the command is
// hidden once nothing is left. quadKnown and quads remember OpaqueQuad's answers, so commands
// checked in the same frame share them.
bool SdlRenderer::Hidden(const TextureStore& textures, size_t k, PixelBox area,
                         std::vector<int>& quadKnown, std::vector<PixelBox>& quads) const {
    std::vector<PixelBox> left{area}, next;
    // Commands paint in list order, so only those after k can lie on top of it.
    for (size_t j = k + 1; j < frame_.commandTextures.size() && !left.empty(); ++j) {
        if (quadKnown[j] == 0) quadKnown[j] = OpaqueQuad(j, quads[j]) ? 1 : -1;
        if (quadKnown[j] < 0) continue;
        const PixelBox& q = quads[j];
        next.clear();
        for (const PixelBox& r : left) {
            PixelBox i = r;
            i.x0 = std::max(r.x0, q.x0);
            i.y0 = std::max(r.y0, q.y0);
            i.x1 = std::min(r.x1, q.x1);
            i.y1 = std::min(r.y1, q.y1);
            // A piece is cut only where the picture is opaque over the whole overlap; otherwise it
            // stays whole, even if part of it is covered.
            if (i.x1 <= i.x0 || i.y1 <= i.y0 || !OpaqueTexels(textures, j, q, i)) {
                next.push_back(r);
                continue;
            }
            // What is left of r around i: above, below, left and right of it.
            if (r.y0 < i.y0) next.push_back({r.x0, r.y0, r.x1, i.y0});
            // The pieces do not overlap: 0..10 square minus 2..8 square leaves two strips of 20
            // pixels above and below and two of 12 at the sides, 64 in all, which is 100 - 36.
            if (i.y1 < r.y1) next.push_back({r.x0, i.y1, r.x1, r.y1});
            if (r.x0 < i.x0) next.push_back({r.x0, i.y0, i.x0, i.y1});
            if (i.x1 < r.x1) next.push_back({i.x1, i.y0, r.x1, i.y1});
        }
        std::swap(left, next);
        // False only means that the area is drawn, so giving up early costs work but not
        // correctness.
        if (left.size() > 32) return false;  // a sieve of pieces: not worth following
    }
    return left.empty();
}

// Compares frame_ with shown_. True means out lists the rectangles to repaint, with none when the
// picture is the same; false means the size or background differs and everything has to be drawn.
bool SdlRenderer::ChangedRegions(const TextureStore& textures, std::vector<SDL_Rect>& out) const {
    const Frame& f = frame_;
    const Frame& s = shown_;
    out.clear();
    if (f.width != s.width || f.height != s.height || f.background != s.background) return false;
    // Commands are matched by place; when some came or went (a sparkle), the ones before the
    // first and after the last difference still match, and those between are new or gone.
    const size_t n = f.commandTextures.size(), m = s.commandTextures.size();
    // With equal counts every command is compared with the one at its place. Otherwise textures
    // alone pair them: going from A B C to A X B C gives prefix 1 and suffix 2, so only X is new.
    size_t prefix = n, suffix = 0;
    if (n != m) {
        prefix = 0;
        while (prefix < n && prefix < m && f.commandTextures[prefix] == s.commandTextures[prefix])
            ++prefix;
        // The bounds keep a command from counting in both prefix and suffix. Going from A A to A
        // gives prefix 1 and suffix 0, so the second A is gone.
        while (suffix < n - prefix && suffix < m - prefix &&
               f.commandTextures[n - 1 - suffix] == s.commandTextures[m - 1 - suffix])
            ++suffix;
    }
    // Which commands are opaque upright quads, found as needed (0: not looked at yet).
    std::vector<int> quadKnown(n, 0);
    std::vector<PixelBox> quads(n);
    std::vector<PixelBox> boxes;
    constexpr size_t kNone = static_cast<size_t>(-1);
    // A command now at k (or gone: kNone) that was at old (or new: kNone).
    auto look = [&](size_t k, size_t old) {
        // Pairing looked at textures at most, so clip, fresh uploads and vertices are compared
        // here. The vertices are compared bit by bit: the smallest move or tint counts as a
        // change.
        if (k != kNone && old != kNone) {
            SDL_Texture* t = f.commandTextures[k];
            const bool changed =
                t != s.commandTextures[old] || !SameClip(f.commandClips[k], s.commandClips[old]) ||
                std::find(uploadedThisFrame_.begin(), uploadedThisFrame_.end(), t) !=
                    uploadedThisFrame_.end() ||
                std::memcmp(&f.vertices[k * 4], &s.vertices[old * 4], 4 * sizeof(SDL_Vertex)) != 0;
            if (!changed) return;
        }
        // Where the command was and is now.
        float ax0 = 1e30f, ay0 = 1e30f, ax1 = -1e30f, ay1 = -1e30f;
        // The bounds start inside out, so the first corner sets them. Taking in the old place as
        // well makes sure a moved picture is wiped from where it was.
        auto grow = [&](const Frame& frame, size_t at) {
            for (size_t i = at * 4; i < at * 4 + 4; ++i) {
                const SDL_FPoint p = frame.vertices[i].position;
                ax0 = std::min(ax0, p.x);
                ay0 = std::min(ay0, p.y);
                ax1 = std::max(ax1, p.x);
                ay1 = std::max(ay1, p.y);
            }
        };
        if (k != kNone) grow(f, k);
        if (old != kNone) grow(s, old);
        ax0 = std::floor(ax0);
        ay0 = std::floor(ay0);
        ax1 = std::ceil(ax1);
        ay1 = std::ceil(ay1);
        // Hidden beneath later opaque pictures (each unchanged, or itself in the region): its
        // pixels are the same either way.
        if (k != kNone && Hidden(textures, k, {ax0, ay0, ax1, ay1}, quadKnown, quads)) return;
        // A pixel or two of margin for edges sampled across the quad's border.
        PixelBox box{std::clamp(ax0 - 2, 0.0f, static_cast<float>(f.width)),
                     std::clamp(ay0 - 2, 0.0f, static_cast<float>(f.height)),
                     std::clamp(ax1 + 2, 0.0f, static_cast<float>(f.width)),
                     std::clamp(ay1 + 2, 0.0f, static_cast<float>(f.height))};
        // A quad fully outside the window clamps to nothing: in a width of 540, one from 600 to
        // 650 becomes 540 to 540 and is dropped.
        if (box.x1 > box.x0 && box.y1 > box.y0) boxes.push_back(box);
    };
    for (size_t k = 0; k < prefix; ++k) look(k, k);
    for (size_t k = prefix; k < n - suffix; ++k) look(k, kNone);
    for (size_t old = prefix; old < m - suffix; ++old) look(kNone, old);
    for (size_t j = 0; j < suffix; ++j) look(n - 1 - j, m - 1 - j);
    // Changes apart from each other are drawn apart (sparkles over a map); boxes whose joint
    // box costs little more than both apart are drawn as one.
    auto area = [](const PixelBox& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); };
    // Two 10 by 10 boxes side by side have a joint area of 200, within 1.25 * 200 = 250, and
    // merge; with a gap of 10 the joint area is 300 and they stay apart. Each merge restarts the
    // search, as the larger box may now suit others, and removes one box, so the loop ends.
    for (bool merged = true; merged;) {
        merged = false;
        for (size_t i = 0; i < boxes.size() && !merged; ++i)
            for (size_t j = i + 1; j < boxes.size() && !merged; ++j) {
                const PixelBox& a = boxes[i];
                const PixelBox& b = boxes[j];
                const PixelBox joint{std::min(a.x0, b.x0), std::min(a.y0, b.y0),
                                     std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
                // Overlapping boxes may stay apart: their overlap is only drawn twice.
                if (area(joint) > (area(a) + area(b)) * 1.25f) continue;
                boxes[i] = joint;
                // j is greater than i, so erasing it does not move the joint box.
                boxes.erase(boxes.begin() + static_cast<std::ptrdiff_t>(j));
                merged = true;
            }
    }
    // Each region costs another pass over the batches, so too many become the one box around them
    // all.
    if (boxes.size() > kMaxRegions) {
        PixelBox all = boxes.front();
        for (const PixelBox& b : boxes)
            all = {std::min(all.x0, b.x0), std::min(all.y0, b.y0), std::max(all.x1, b.x1),
                   std::max(all.y1, b.y1)};
        boxes.assign(1, all);
    }
    for (const PixelBox& b : boxes)
        out.push_back({static_cast<int>(b.x0), static_cast<int>(b.y0),
                       static_cast<int>(b.x1 - b.x0), static_cast<int>(b.y1 - b.y0)});
    return true;
}

// Accepts only quads whose corners 0 and 3, and 1 and 2, share an x while 0 and 1, and 2 and 3,
// share a y. Turned by a quarter, the corners pair the other way and the quad stays as it is.
void SdlRenderer::SnapUpright(SDL_Vertex* v) {
    const bool upright = v[0].position.x == v[3].position.x && v[1].position.x == v[2].position.x &&
                         v[0].position.y == v[1].position.y && v[2].position.y == v[3].position.y;
    if (!upright) return;
    // Each edge on its own: the slices of a nine-slice still meet.
    for (int i = 0; i < 4; ++i) {
        // Edges at the same position round alike: slices meeting at 15.5 both move to 16.
        v[i].position.x = std::round(v[i].position.x);
        v[i].position.y = std::round(v[i].position.y);
    }
}

void SdlRenderer::Present(const DrawList& list, const TextureStore& textures,
                          const Camera* camera) {
    SDL_Renderer* r = window_->renderer;
    if (!r) return;
    int w = 0, h = 0;
    // The size in pixels, which on a high-DPI display can exceed the window's own size.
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

    // Negative means not decided yet. Only the software renderer repaints parts, since SDL does
    // not promise that a renderer's back buffer survives a present.
    if (partialRedraws_ < 0) partialRedraws_ = rendererName() == "software" ? 1 : 0;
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
    f.commandImages.clear();
    f.commandClips.clear();
    f.commandBoxes.clear();
    // Has to be emptied before the loop below, where TextureFor fills it.
    uploadedThisFrame_.clear();
    size_t vertexCount = 0;
    for (const DrawCommand& c : list.commands()) {
        // Skipped commands leave no entry, so place k in the frame's lists counts drawn commands,
        // and the vertices of k start at k * 4.
        if (c.space == EDrawSpace::World && !camera) continue;
        SDL_Texture* t = TextureFor(textures, c.texture, c.greyscale);
        // Only the latest batch may grow. Joining an earlier one with the same texture would
        // change the order of painting.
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
            b.firstCommand = f.commandBoxes.size();
            f.batches.push_back(b);
        }
        // Taken after the push, which may move the batches and leave last dangling.
        Batch& batch = f.batches.back();
        // Indices count from the batch's first vertex, because SDL is handed the vertices from
        // there on.
        const int base = static_cast<int>(vertexCount - f.batches.back().firstVertex);
        Box& box = f.commandBoxes.emplace_back();
        const size_t first = f.vertices.size();
        for (const Vertex& v : c.v) {
            // The camera's position lands in the middle of the window: at 100 pixels per unit,
            // camera x 1 and width 540, a point at x 2 comes to 370.
            Vec2 p = v.position;
            if (c.space == EDrawSpace::World)
                p = {(p.x - cx) * scale + w * 0.5f, (p.y - cy) * scale + h * 0.5f};
            SDL_Vertex sv;
            // SDL counts y downwards, so at a height of 960 a y of 100 becomes 860.
            sv.position = {p.x, static_cast<float>(h) - p.y};
            sv.color = {byte(v.color.r), byte(v.color.g), byte(v.color.b), byte(v.color.a)};
            sv.tex_coord = {v.uv.x, v.uv.y};
            f.vertices.push_back(sv);
        }
        // SDL's software renderer draws an upright quad as a copy to whole pixels: snapped to
        // them here, a picture drifting by a fraction of a pixel is the same frame.
        if (partialRedraws_ > 0) SnapUpright(&f.vertices[first]);
        // Has to follow the snapping, which would round the tiny shift away. The boxes below are
        // measured after both, from the corners as they are drawn.
        KeepQuarterTurn(&f.vertices[first]);
        for (size_t i = first; i < first + 4; ++i) {
            const SDL_Vertex& sv = f.vertices[i];
            ++vertexCount;
            box.x0 = std::min(box.x0, sv.position.x);
            box.y0 = std::min(box.y0, sv.position.y);
            box.x1 = std::max(box.x1, sv.position.x);
            box.y1 = std::max(box.y1, sv.position.y);
            batch.x0 = std::min(batch.x0, sv.position.x);
            batch.y0 = std::min(batch.y0, sv.position.y);
            batch.x1 = std::max(batch.x1, sv.position.x);
            batch.y1 = std::max(batch.y1, sv.position.y);
        }
        // Two triangles sharing the diagonal from 0 to 2. The third quad of a batch has base 8 and
        // adds 8, 9, 10, 8, 10, 11. The region loop relies on six indices for each command.
        for (int i : {0, 1, 2, 0, 2, 3}) f.indices.push_back(base + i);
        f.batches.back().indexCount += 6;
        f.commandTextures.push_back(t);
        f.commandImages.push_back(c.texture);
        f.commandClips.push_back(c.clip);
    }

    std::vector<SDL_Rect>& regions = regions_;
    const SDL_Rect whole{0, 0, w, h};
    // A pending redraw skips the comparison, as the window's content can no longer be trusted to
    // match shown_.
    if (!window_->redraw && ChangedRegions(textures, regions)) {
        // Returning before the swap leaves shown_ as the frame on display; frame_ is simply
        // refilled by the next call.
        if (regions.empty()) {
            ++framesSkipped_;
            return;
        }
        if (!partialRedraws_) regions.assign(1, whole);
    } else {
        regions.assign(1, whole);
    }
    window_->redraw = false;
    ++framesDrawn_;
    pixelsDrawn_ = 0;
    for (const SDL_Rect& region : regions) pixelsDrawn_ += static_cast<long>(region.w) * region.h;
    if (pixelsDrawn_ < static_cast<long>(w) * h) ++framesPartly_;

    const SDL_Vertex* vertices = f.vertices.data();
    for (const SDL_Rect& region : regions) {
        // Blending is off for the background, so it replaces the old pixels instead of mixing with
        // them. The quads then go on top in their usual order, cut to the region.
        SDL_RenderSetClipRect(r, &region);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(r, bgR, bgG, bgB, 255);
        SDL_RenderFillRect(r, &region);
        SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
        for (const Batch& b : f.batches) {
            // Whatever lies outside the region draws nothing in it.
            if (b.x1 + 1 < static_cast<float>(region.x) ||
                b.x0 - 1 > static_cast<float>(region.x + region.w) ||
                b.y1 + 1 < static_cast<float>(region.y) ||
                b.y0 - 1 > static_cast<float>(region.y + region.h))
                continue;
            SDL_Rect clip = region;
            if (b.clip.enabled) {
                // The same flip as for the vertices: the clip's top edge is the height minus its y
                // and its own height.
                const SDL_Rect own{static_cast<int>(b.clip.x),
                                   static_cast<int>(h - b.clip.y - b.clip.h),
                                   static_cast<int>(b.clip.w), static_cast<int>(b.clip.h)};
                // A batch whose clip misses the region has nothing to draw in it.
                if (!SDL_IntersectRect(&own, &region, &clip)) continue;
            }
            // Only the quads over the region: SDL's software renderer pays a quad's whole
            // picture when it reaches past the window, however little of it is drawn.
            indices_.clear();
            const size_t commands = b.indexCount / 6;
            for (size_t c = 0; c < commands; ++c) {
                const Box& q = f.commandBoxes[b.firstCommand + c];
                if (q.x1 + 1 < static_cast<float>(clip.x) ||
                    q.x0 - 1 > static_cast<float>(clip.x + clip.w) ||
                    q.y1 + 1 < static_cast<float>(clip.y) ||
                    q.y0 - 1 > static_cast<float>(clip.y + clip.h))
                    continue;
                // Only indices are picked out; the batch's vertices stay where they are, so the
                // copied numbers remain valid.
                const int* from = f.indices.data() + b.firstIndex + c * 6;
                indices_.insert(indices_.end(), from, from + 6);
            }
            if (indices_.empty()) continue;
            SDL_RenderSetClipRect(r, &clip);
            // A batch's vertices end where the next one's begin, and the last batch ends at the
            // total.
            const size_t nextVertex = &b == &f.batches.back() ? vertexCount : (&b + 1)->firstVertex;
            SDL_RenderGeometry(r, b.texture, vertices + b.firstVertex,
                               static_cast<int>(nextVertex - b.firstVertex), indices_.data(),
                               static_cast<int>(indices_.size()));
        }
    }
    SDL_RenderPresent(r);
    // Reached only after drawing, so shown_ becomes what the window now holds. The older frame's
    // buffers are reused for the next one.
    std::swap(frame_, shown_);
}

std::string SdlRenderer::rendererName() const {
    SDL_RendererInfo info{};
    if (!window_->renderer || SDL_GetRendererInfo(window_->renderer, &info) != 0 || !info.name)
        return "";
    return info.name;
}

// Copies the renderer's pixels into out, in the layout the textures use. Without a renderer or a
// usable size out is left alone, but a failed read comes after it has been resized.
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
