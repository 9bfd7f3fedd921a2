/*
 * Draws a sprite or a plain colour on a rect as textured quads and triangles. OnPopulateMesh looks
 * up the active sprite, turns its pixel rect into uv corners and hands both to the routine for the
 * image type. Simple and filled images take their rect from DrawingRect, which applies
 * preserveAspect, while sliced ones use the whole rect. Positions run bottom-up and v runs down,
 * so the helpers flip the vertical axis wherever the two meet.
 */
#include "engine/ui/UiImage.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/RecordReader.h"
#include "engine/render/Graphics.h"
#include "engine/ui/RectTransform.h"

HX_ENUM_NAMES(hx::UiImage::EType, {hx::UiImage::EType::Simple, "Simple"},
              {hx::UiImage::EType::Sliced, "Sliced"}, {hx::UiImage::EType::Filled, "Filled"});
HX_ENUM_NAMES(hx::UiImage::EFillMethod, {hx::UiImage::EFillMethod::Horizontal, "Horizontal"},
              {hx::UiImage::EFillMethod::Vertical, "Vertical"},
              {hx::UiImage::EFillMethod::Radial360, "Radial360"});

namespace hx {

namespace {

// Sprite pixel rect → uv corners (top-left, bottom-right; v down).
void SpriteUv(const Sprite& s, const TextureStore* store, Vec2& uv0, Vec2& uv1) {
    float w = 1, h = 1;
    if (store) {
        const hx::Image& tex = store->Get(s.texture);
        // A texture without a size counts as one pixel, which keeps the divisions below from
        // dividing by zero.
        w = tex.width > 0 ? static_cast<float>(tex.width) : 1;
        h = tex.height > 0 ? static_cast<float>(tex.height) : 1;
    }
    // Texture 0 takes the full uv range, whatever pixel rect the sprite has.
    if (s.texture == 0) {
        uv0 = {0, 0};
        uv1 = {1, 1};
        return;
    }
    // A sprite at x 32, 64 wide, in a texture 128 wide gets u from 0.25 to 0.75.
    uv0 = {s.x / w, s.y / h};
    uv1 = {(s.x + s.w) / w, (s.y + s.h) / h};
}

Vec2 LerpUv(Vec2 uv0, Vec2 uv1, const UiRect& r, Vec2 p) {
    // uv0 is the top-left; positions run bottom-up.
    float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    // At the bottom edge fy is 0 and v is uv1.y; at the top fy is 1 and v is uv0.y. A rect without
    // height gives 0 instead of a division by zero.
    float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv0.x + (uv1.x - uv0.x) * fx, uv1.y + (uv0.y - uv1.y) * fy};
}

}  // namespace

void UiImage::Configure(const RecordReader& values) {
    Graphic::Configure(values);
    values.Field("sprite", spriteName_);
    values.Field("imageType", type);
    values.Field("fillMethod", fillMethod);
    // Read into a local so that the value passes through the clamp to 0..1 in SetFillAmount.
    float amount = fillAmount_;
    values.Field("fillAmount", amount);
    SetFillAmount(amount);
    values.Field("fillOrigin", fillOrigin);
    values.Field("fillClockwise", fillClockwise);
    values.Field("preserveAspect", preserveAspect);
    values.Field("pixelsPerUnitMultiplier", pixelsPerUnitMultiplier);
}

void UiImage::SetSprite(const std::string& name) {
    spriteName_ = name;
    // Lets a new name be reported again if it is not found either.
    warned_ = false;
}

// Looks the name up on each call instead of keeping a pointer, so a changed name or override takes
// effect at the next call. Without a current Graphics the result is null, as for an unknown name.
const Sprite* UiImage::activeSprite() const {
    const std::string& name = overrideSprite_.empty() ? spriteName_ : overrideSprite_;
    if (name.empty()) return nullptr;
    Graphics* g = Graphics::Current();
    const Sprite* s = g ? g->FindSprite(name) : nullptr;
    if (!s && !warned_) {
        warned_ = true;
        Log::Warning("Image " + gameObject().name + ": sprite not found: " + name);
    }
    return s;
}

void UiImage::SetNativeSize() {
    const Sprite* s = activeSprite();
    RectTransform* rt = rectTransform();
    if (!s || !rt) return;
    rt->SetSizeWithCurrentAnchors(RectTransform::EAxis::Horizontal, preferredWidth());
    rt->SetSizeWithCurrentAnchors(RectTransform::EAxis::Vertical, preferredHeight());
}

float UiImage::preferredWidth() const {
    const Sprite* s = activeSprite();
    // Canvas units at 100 per sprite unit: 64 pixels at 50 pixels per unit give 128.
    return s ? s->w * 100.0f / s->pixelsPerUnit : 0;
}

float UiImage::preferredHeight() const {
    const Sprite* s = activeSprite();
    return s ? s->h * 100.0f / s->pixelsPerUnit : 0;
}

UiRect UiImage::DrawingRect(const Sprite* s) const {
    RectTransform* rt = rectTransform();
    UiRect r = rt ? rt->rect() : UiRect{};
    // Leaves the rect as it is when either size is not positive, since the ratios below divide by
    // the heights.
    if (!preserveAspect || !s || s->w <= 0 || s->h <= 0 || r.width <= 0 || r.height <= 0) return r;
    float spriteRatio = s->w / s->h;
    float rectRatio = r.width / r.height;
    Vec2 pivot = rt->pivot();
    if (spriteRatio > rectRatio) {
        // The sprite is wider than the rect, so the width stays and the height shrinks. A 200 by
        // 100 sprite in a 100 by 100 rect becomes 50 high, and a pivot of 0.5 moves it up by 25,
        // half of the spare height.
        float h = r.width / spriteRatio;
        r.y += (r.height - h) * pivot.y;
        r.height = h;
    } else {
        float w = r.height * spriteRatio;
        r.x += (r.width - w) * pivot.x;
        r.width = w;
    }
    return r;
}

void UiImage::OnPopulateMesh(UiMesh& mesh) {
    const Sprite* s = activeSprite();
    TextureId tex = s ? s->texture : 0;
    Vec2 uv0{0, 0}, uv1{1, 1};
    if (s) SpriteUv(*s, mesh.textures(), uv0, uv1);
    switch (type) {
        case EType::Simple:
            PopulateSimple(mesh, s, tex, uv0, uv1);
            break;
        case EType::Sliced:
            // Without borders there is nothing to slice, so the image is drawn as Simple, which
            // also honours preserveAspect.
            if (s && (s->borderL > 0 || s->borderR > 0 || s->borderT > 0 || s->borderB > 0))
                PopulateSliced(mesh, *s, tex, uv0, uv1);
            else
                PopulateSimple(mesh, s, tex, uv0, uv1);
            break;
        case EType::Filled:
            PopulateFilled(mesh, s, tex, uv0, uv1);
            break;
    }
}

void UiImage::PopulateSimple(UiMesh& mesh, const Sprite* s, TextureId tex, Vec2 uv0, Vec2 uv1) {
    mesh.AddRect(tex, DrawingRect(s), uv0, uv1, drawColor());
}

void UiImage::PopulateSliced(UiMesh& mesh, const Sprite& s, TextureId tex, Vec2 uv0, Vec2 uv1) {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    UiRect r = rt->rect();
    // Borders in canvas units: pixels at 100 per unit, as the reference canvas.
    float unit = 100.0f / (s.pixelsPerUnit > 0 ? s.pixelsPerUnit : 100) / pixelsPerUnitMultiplier;
    // With 200 pixels per unit and a multiplier of 1, unit is 0.5 and a border of 20 pixels is 10
    // canvas units wide. A larger multiplier makes the borders thinner.
    float bl = s.borderL * unit, br = s.borderR * unit, bt = s.borderT * unit,
          bb = s.borderB * unit;
    // A rect smaller than its borders shrinks them in proportion.
    if (bl + br > r.width && bl + br > 0) {
        // Borders of 30 and 10 in a rect 20 wide get k = 0.5 and become 15 and 5, which leaves no
        // middle column.
        float k = r.width / (bl + br);
        bl *= k;
        br *= k;
    }
    if (bt + bb > r.height && bt + bb > 0) {
        float k = r.height / (bt + bb);
        bt *= k;
        bb *= k;
    }
    float xs[4] = {r.xMin(), r.xMin() + bl, r.xMax() - br, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + bb, r.yMax() - bt, r.yMax()};
    float du = uv1.x - uv0.x, dv = uv1.y - uv0.y;
    // The uv cuts use the unshrunk pixel borders, so borders reduced above show their whole art
    // squeezed rather than cropped.
    float us[4] = {uv0.x, uv0.x + du * (s.borderL / s.w), uv1.x - du * (s.borderR / s.w), uv1.x};
    // v runs down: the bottom row of the rect is the bottom of the sprite (uv1.y).
    float vs[4] = {uv1.y, uv1.y - dv * (s.borderB / s.h), uv0.y + dv * (s.borderT / s.h), uv0.y};
    Color c = drawColor();
    for (int iy = 0; iy < 3; ++iy)
        for (int ix = 0; ix < 3; ++ix) {
            UiRect cell = UiRect::MinMax({xs[ix], ys[iy]}, {xs[ix + 1], ys[iy + 1]});
            // Skips columns and rows that have no size, such as the middle ones after the borders
            // were shrunk to fit.
            if (cell.width <= 0 || cell.height <= 0) continue;
            mesh.AddRect(tex, cell, {us[ix], vs[iy + 1]}, {us[ix + 1], vs[iy]}, c);
        }
}

void UiImage::PopulateFilled(UiMesh& mesh, const Sprite* s, TextureId tex, Vec2 uv0, Vec2 uv1) {
    if (fillAmount_ <= 0) return;
    UiRect r = DrawingRect(s);
    Color c = drawColor();
    if (fillMethod == EFillMethod::Horizontal || fillMethod == EFillMethod::Vertical) {
        UiRect part = r;
        if (fillMethod == EFillMethod::Horizontal) {
            // The part is cut from the rect and its uv is taken relative to the whole rect, so
            // filling reveals the sprite instead of squashing it. At 0.25 from the right, a rect
            // 200 wide draws its last 50 units with the last quarter of the sprite.
            part.width = r.width * fillAmount_;
            if (fillOrigin == 1) part.x = r.xMax() - part.width;
        } else {
            part.height = r.height * fillAmount_;
            if (fillOrigin == 1) part.y = r.yMax() - part.height;
        }
        Vec2 a = LerpUv(uv0, uv1, r, {part.xMin(), part.yMax()});
        Vec2 b = LerpUv(uv0, uv1, r, {part.xMax(), part.yMin()});
        mesh.AddRect(tex, part, a, b, c);
        return;
    }
    // Radial360: a fan of triangles from the centre, one per stretch of the border between
    // corners, sweeping fillAmount of a full turn from the origin side.
    Vec2 centre = r.center();
    float startAngle = 0;  // degrees, counter-clockwise from +x
    switch (fillOrigin) {
        case 0:
            startAngle = 270;
            break;
        case 1:
            startAngle = 0;
            break;
        case 2:
            startAngle = 90;
            break;
        // Any origin other than 0, 1 or 2 starts from the left.
        default:
            startAngle = 180;
            break;
    }
    // Angles grow counter-clockwise, so a clockwise fill has a negative sweep: 0.25 from the
    // bottom runs from 270 to 180 degrees.
    float sweep = 360.0f * fillAmount_ * (fillClockwise ? -1.0f : 1.0f);
    auto boundary = [&](float deg) {
        float rad = deg * kDeg2Rad;
        Vec2 d{std::cos(rad), std::sin(rad)};
        float hx = r.width * 0.5f, hy = r.height * 0.5f;
        // Distance along the ray to the vertical sides, and below to the horizontal ones; the
        // nearer hit is on the border. A ray parallel to a pair of sides gets a huge distance, so
        // the other pair decides.
        float tx = std::fabs(d.x) > 1e-6f ? hx / std::fabs(d.x) : 1e30f;
        float ty = std::fabs(d.y) > 1e-6f ? hy / std::fabs(d.y) : 1e30f;
        return centre + d * std::min(tx, ty);
    };
    // Corner directions split the sweep so that each piece ends on one edge.
    float cornerAngles[4];
    // Corners in the order top right, top left, bottom left, bottom right. Their angles depend on
    // the rect's proportions and are 45 degrees off the axes only for a square.
    for (int i = 0; i < 4; ++i) {
        Vec2 corner{i == 0 || i == 3 ? r.xMax() : r.xMin(), i < 2 ? r.yMax() : r.yMin()};
        cornerAngles[i] = std::atan2(corner.y - centre.y, corner.x - centre.x) * kRad2Deg;
    }
    // Cuts are positive offsets from the start angle along the sweep, whichever way it turns; dir
    // restores the sign when the points are computed.
    std::vector<float> cuts{0.0f};
    for (float ca : cornerAngles) {
        float rel = ca - startAngle;
        // Into the sweep's direction, 0..360.
        if (sweep < 0) rel = -rel;
        // fmod keeps the sign of its input, so 360 is added and the remainder taken again: -45
        // becomes 315.
        rel = std::fmod(std::fmod(rel, 360.0f) + 360.0f, 360.0f);
        if (rel > 0 && rel < std::fabs(sweep)) cuts.push_back(rel);
    }
    cuts.push_back(std::fabs(sweep));
    // Corners were added in their own order, and the fan needs neighbouring cuts. A square filled
    // 0.5 clockwise from the bottom has cuts 0, 45, 135 and 180, which make three triangles.
    std::sort(cuts.begin(), cuts.end());
    float dir = sweep < 0 ? -1.0f : 1.0f;
    for (size_t i = 0; i + 1 < cuts.size(); ++i) {
        if (cuts[i + 1] - cuts[i] < 1e-4f) continue;
        Vec2 p0 = boundary(startAngle + dir * cuts[i]);
        Vec2 p1 = boundary(startAngle + dir * cuts[i + 1]);
        const Vec2 pos[3] = {centre, p0, p1};
        const Vec2 uv[3] = {LerpUv(uv0, uv1, r, centre), LerpUv(uv0, uv1, r, p0),
                            LerpUv(uv0, uv1, r, p1)};
        mesh.AddTriangle(tex, pos, uv, c);
    }
}

}  // namespace hx
