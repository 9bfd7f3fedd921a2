/*
 * Draws the pictures of the level map in code: the grass tile, pins, scenery and the back button.
 * AddMapArt at the end is the way in and hands the drawing functions to the registrar under their
 * sprite names. Each drawing function makes its own canvas, paints it back to front and returns an
 * image. They share nothing but constants and pure helpers, so none relies on another having run.
 * Shapes are functions of a point, negative inside, and y grows downwards: adding to a shape's
 * value shrinks it, subtracting grows it.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/render/ArtCanvas.h"
#include "game/art/ArtRegistrar.h"

namespace hexpop {

namespace {

using hx::ArtCanvas;
using hx::Color;
using hx::Darker;
using hx::Image;
using hx::Lighter;
namespace Mathf = hx::Mathf;
using hx::Vec2;
using Shape = ArtCanvas::Shape;

// The map's sprites are sized for the UI (canvas units = pixels of the 1080-wide reference),
// so their pixels per unit only matter to world-space use.
constexpr float kPpu = 100.0f;

const Color kWhite{1, 1, 1, 1};
const Color kOutline{0.16f, 0.22f, 0.12f, 1};  // outlines of plants and stones
const Color kShadow{0.05f, 0.2f, 0.05f, 0.28f};

// Mixes two cell coordinates and a seed into 32 bits. Unsigned overflow wraps by definition and
// nothing random is read, so a cell has the same value in each run and the meadow looks the same
// every time. Changing a constant here repaints all of it.
uint32_t Hash(uint32_t x, uint32_t y, uint32_t seed) {
    uint32_t h = x * 374761393u + y * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    return h ^ (h >> 16);
}
// Maps the low 24 bits to 0..1, both ends included. A float holds 24-bit integers exactly, so the
// quotient can't exceed 1.
float Unit(uint32_t h) {
    return static_cast<float>(h & 0xFFFFFF) / static_cast<float>(0xFFFFFF);
}

// Smooth value noise that repeats every cellsX × cellsY cells over a w × h picture, so
// the tile it paints can be stacked without a seam.
float TiledNoise(Vec2 p, float w, float h, int cellsX, int cellsY, uint32_t seed) {
    float fx = p.x / w * static_cast<float>(cellsX), fy = p.y / h * static_cast<float>(cellsY);
    int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
    float tx = fx - static_cast<float>(x0), ty = fy - static_cast<float>(y0);
    // Smoothstep: its slope is 0 at both ends, so neighbouring cells meet without a crease. 0.25
    // becomes 0.15625.
    tx = tx * tx * (3 - 2 * tx);
    ty = ty * ty * (3 - 2 * ty);
    // Wrapping the corner makes the tile repeat: column 3 of 3 reads column 0, the value the next
    // copy starts with. The second remainder is for negative input, as -1 % 3 is -1 in C++ and has
    // to become 2. The cell counts must not be 0.
    auto at = [&](int x, int y) {
        x = ((x % cellsX) + cellsX) % cellsX;
        y = ((y % cellsY) + cellsY) % cellsY;
        return Unit(Hash(static_cast<uint32_t>(x), static_cast<uint32_t>(y), seed));
    };
    float a = Mathf::Lerp(at(x0, y0), at(x0 + 1, y0), tx);
    float b = Mathf::Lerp(at(x0, y0 + 1), at(x0 + 1, y0 + 1), tx);
    return Mathf::Lerp(a, b, ty);
}

// The meadow the road runs through: patches of lighter and darker grass, worn spots and a
// sprinkle of tiny flowers. The tile repeats upwards without a seam.
Image Ground() {
    const int w = 270, h = 480;
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Color dark{0.33f, 0.63f, 0.24f, 1}, light{0.56f, 0.83f, 0.33f, 1};
    const Color tuft{0.26f, 0.52f, 0.2f, 1};
    const Color petals[] = {{1, 1, 1, 1}, {1, 0.86f, 0.25f, 1}, {1, 0.6f, 0.75f, 1}};
    ArtCanvas cv(w, h);
    cv.Fill([](Vec2) { return -1000.0f; },
            [&](Vec2 p) {
                // Broad patches, smaller ones and fine grain. The weights add up to 1, so n stays
                // in 0..1.
                float n = 0.55f * TiledNoise(p, fw, fh, 3, 5, 1) +
                          0.3f * TiledNoise(p, fw, fh, 6, 10, 2) +
                          0.15f * TiledNoise(p, fw, fh, 18, 32, 3);
                // Summed noise gathers round the middle, so 0.2..0.8 is stretched over the full
                // range: 0.35 becomes 0.25, and 0.8 or more is plain light grass.
                n = Mathf::Clamp01((n - 0.2f) / 0.6f);
                Color c = Color::Lerp(dark, light, n);
                // Grass tufts and flowers, at most one per 15-pixel cell (18 × 32 cells: the tile
                // still repeats).
                const float cell = fw / 18;
                int cx = static_cast<int>(p.x / cell), cy = static_cast<int>(p.y / cell);
                uint32_t hsh = Hash(static_cast<uint32_t>(cx), static_cast<uint32_t>(cy), 7);
                // The centre lies between 0.2 and 0.8 of the cell, 3 to 12 pixels into its 15. A
                // pixel looks at its own cell alone, so a flower or tuft reaching further than 3
                // pixels sideways or up could be cut off at the border.
                Vec2 centre{(static_cast<float>(cx) + 0.2f + 0.6f * Unit(hsh)) * cell,
                            (static_cast<float>(cy) + 0.2f + 0.6f * Unit(hsh >> 7)) * cell};
                float d = Vec2::Distance(p, centre);
                uint32_t kind = (hsh >> 20) % 16;
                // Of the 16 kinds, 0 to 3 are flowers, 4 to 8 tufts and 9 to 15 bare grass. A
                // flower has strength 0.9 up to 1.2 pixels from its centre and fades to 0 at 2.2.
                // Kinds 0 and 3 both take the first petal colour, white.
                if (kind < 4) {
                    float a = Mathf::Clamp01(2.2f - d) * 0.9f;
                    c = Color::Lerp(c, petals[kind % 3], a);
                } else if (kind < 9) {
                    // A tuft: a short dark stroke leaning a little.
                    Vec2 q = p - centre;
                    // Zero along a line that shifts 0.3 pixels to the right for each pixel up. The
                    // stroke fades out 1.2 pixels beside that line and 3 pixels above or below the
                    // centre, so it stays within the cell.
                    float lean = q.x + q.y * 0.3f;
                    float a = Mathf::Clamp01(1.2f - std::fabs(lean)) *
                              Mathf::Clamp01(1 - std::fabs(q.y) / 3);
                    c = Color::Lerp(c, tuft, a * 0.7f);
                }
                return c;
            });
    return cv.ToImage();
}

// A plain white disc. The radius stops 1.5 pixels short of the half size to leave room for the
// edge: 64 pixels give a radius of 30.5.
Image Disc(int size) {
    ArtCanvas cv(size, size);
    float r = static_cast<float>(size) / 2;
    cv.Fill(ArtCanvas::Circle({r, r}, r - 1.5f), kWhite, 1.5f);
    return cv.ToImage();
}

// Call it before the other fills of a picture: it paints a translucent ellipse straight onto the
// canvas, and what is drawn next covers it.
void GroundShadow(ArtCanvas& cv, Vec2 centre, Vec2 radii) {
    cv.Fill(ArtCanvas::Ellipse(centre, radii), kShadow, 6);
}

// A level pin: a glossy disc with a white rim (open) or a grey stone with a lock (locked).
Image Pin(bool locked) {
    const int size = 170;
    ArtCanvas cv(size, size);
    Vec2 c{85, 80};
    float r = 70;
    GroundShadow(cv, c + Vec2{0, 24}, {70, 42});
    Color base = locked ? Color{0.58f, 0.62f, 0.7f, 1} : Color{0.95f, 0.3f, 0.55f, 1};
    Color rim = locked ? Color{0.85f, 0.87f, 0.9f, 1} : kWhite;
    // Concentric discs, largest first, so that a band of the one below stays visible: radius 74 is
    // the dark edge, 70 the rim, 61 a dark line and 58 the shaded face. The rim thus shows 9
    // pixels wide.
    cv.Fill(ArtCanvas::Circle(c, r + 4), Darker(base, 0.55f));
    cv.Fill(ArtCanvas::Circle(c, r), rim);
    cv.Fill(ArtCanvas::Circle(c, r - 9), Darker(base, 0.4f));
    cv.ShadeShape(ArtCanvas::Circle(c, r - 12), c + Vec2{-22, -30}, 110, base);
    // Gloss on the upper half.
    cv.Fill(ArtCanvas::Intersect(ArtCanvas::Circle(c, r - 16),
                                 ArtCanvas::Ellipse(c + Vec2{0, -26}, {44, 24})),
            ArtCanvas::Vertical(c.y - 50, Color{1, 1, 1, 0.55f}, c.y - 5, Color{1, 1, 1, 0.05f}),
            2);
    if (locked) {
        // Body and shackle are joined first and the keyhole is cut out of the result, so it goes
        // through both. The half-plane keeps the ring above y = 84, which is inside the body (71
        // to 113), so the cut ends of the shackle can't be seen.
        Shape lock = ArtCanvas::Subtract(
            ArtCanvas::Union(
                ArtCanvas::RoundedRect(c + Vec2{0, 12}, {26, 21}, 5),
                ArtCanvas::Intersect(ArtCanvas::Ring(ArtCanvas::Circle(c + Vec2{0, -8}, 16), 5.5f),
                                     [c](Vec2 p) { return p.y - c.y - 4; })),
            ArtCanvas::Capsule(c + Vec2{0, 8}, c + Vec2{0, 17}, 4.5f));
        cv.Fill(ArtCanvas::Offset(lock, {0, 4}), Color{0, 0, 0, 0.3f}, 3);
        cv.Fill(lock, Color{0.98f, 0.98f, 1, 1}, 1.2f);
    }
    return cv.ToImage();
}

// The ring that marks the newest open pin: gold with a soft glow, open in the middle.
Image Marker() {
    const int size = 220;
    ArtCanvas cv(size, size);
    Vec2 c{110, 110};
    cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle(c, 92), 14), Color{1, 0.9f, 0.35f, 0.45f}, 14);
    cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle(c, 92), 6), Color{0.7f, 0.42f, 0.05f, 1}, 1.5f);
    cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle(c, 92), 4), Color{1, 0.86f, 0.3f, 1}, 1.2f);
    for (int i = 0; i < 8; ++i) {
        // Eight sparkles 45 degrees apart: i = 2 is 90 degrees, which points straight down here,
        // to (110, 202). With a reach of 11 they end 103 from the centre, inside the half size of
        // 110.
        float a = static_cast<float>(i) * hx::kPi / 4;
        Vec2 at = c + Vec2{std::cos(a), std::sin(a)} * 92;
        cv.Fill(ArtCanvas::Star(at, 11, 4, 4, 0), Color{1, 1, 0.85f, 1}, 1.2f);
    }
    return cv.ToImage();
}

// The player's marker: a round portrait on a pointer, a cheerful bubble creature inside.
Image Avatar() {
    const int w = 180, h = 214;
    ArtCanvas cv(w, h);
    Vec2 c{90, 86};
    float r = 78;
    // The pointer's upper corners are 34 to the side and 64 below the centre, where the circle
    // still reaches about 44.6 to the side. They are hidden in the disc, so the outline has no
    // notch.
    Shape drop = ArtCanvas::Union(
        ArtCanvas::Circle(c, r),
        ArtCanvas::Polygon({c + Vec2{-34, r - 14}, c + Vec2{34, r - 14}, {90, 208}}));
    cv.Fill(ArtCanvas::Offset(drop, {0, 5}), Color{0, 0, 0, 0.3f}, 6);
    cv.Fill(drop, Color{0.55f, 0.33f, 0.05f, 1});
    // Adding 4 moves the drop's edge 4 pixels inwards, so the brown layer below remains as an
    // outline that follows the pointer too.
    cv.Fill(
        [&](Vec2 p) { return drop(p) + 4; },
        ArtCanvas::Vertical(c.y - r, Color{1, 0.9f, 0.45f, 1}, 208, Color{0.95f, 0.62f, 0.1f, 1}));
    cv.Fill(ArtCanvas::Circle(c, r - 12), Color{0.55f, 0.33f, 0.05f, 1});
    cv.Fill(ArtCanvas::Circle(c, r - 15),
            ArtCanvas::Vertical(c.y - r, Color{0.55f, 0.85f, 1, 1}, c.y + r,
                                Color{0.3f, 0.6f, 0.95f, 1}));
    // The creature: a violet ball with big eyes and a smile.
    Vec2 b = c + Vec2{0, 10};
    // Clips the creature to the portrait's window. The ball of radius 50 sits 10 below the centre
    // and so reaches 60 of the 63 pixels; the clip takes effect once the ball is made larger or
    // moved further.
    Shape inside = ArtCanvas::Circle(c, r - 15);
    cv.Fill(ArtCanvas::Intersect(inside, ArtCanvas::Circle(b, 50)), Color{0.3f, 0.12f, 0.45f, 1});
    cv.ShadeShape(ArtCanvas::Intersect(inside, ArtCanvas::Circle(b, 47)), b + Vec2{-16, -22}, 80,
                  Color{0.68f, 0.36f, 0.95f, 1});
    for (float side : {-1.0f, 1.0f}) {
        Vec2 eye = b + Vec2{side * 18, -8};
        cv.Fill(ArtCanvas::Ellipse(eye, {13, 16}), kWhite, 1.2f);
        cv.Fill(ArtCanvas::Circle(eye + Vec2{side * 2, 3}, 8), Color{0.12f, 0.08f, 0.2f, 1}, 1.2f);
        cv.Fill(ArtCanvas::Circle(eye + Vec2{side * 2 - 3, -1}, 3), kWhite, 1.2f);
        cv.Fill(ArtCanvas::Ellipse(b + Vec2{side * 32, 14}, {9, 5}), Color{1, 0.45f, 0.6f, 0.6f},
                3);
    }
    // The half-plane is negative below b.y + 12, so what is left of the ring is its bottom arc.
    Shape smile = ArtCanvas::Intersect(ArtCanvas::Ring(ArtCanvas::Circle(b + Vec2{0, 6}, 16), 3),
                                       [&](Vec2 p) { return b.y + 12 - p.y; });
    cv.Fill(smile, Color{0.2f, 0.06f, 0.25f, 1}, 1.2f);
    cv.Fill(ArtCanvas::Ellipse(c + Vec2{-26, -40}, {20, 10}), Color{1, 1, 1, 0.45f}, 4);
    return cv.ToImage();
}

// A round leafy tree with a few apples.
Image Tree() {
    ArtCanvas cv(170, 210);
    GroundShadow(cv, {85, 196}, {58, 12});
    // A dark trunk, then a narrower light one set to the left: 3 pixels of dark remain on the left
    // and 11 on the right, which reads as shade. The crown is painted later and covers the top.
    cv.Fill(ArtCanvas::RoundedRect({85, 160}, {13, 38}, 5), Color{0.35f, 0.2f, 0.1f, 1});
    cv.Fill(ArtCanvas::RoundedRect({81, 160}, {6, 34}, 4), Color{0.55f, 0.35f, 0.18f, 1});
    Shape crown = ArtCanvas::Union(
        ArtCanvas::Circle({85, 66}, 56),
        ArtCanvas::Union(ArtCanvas::Circle({46, 104}, 40), ArtCanvas::Circle({124, 104}, 40)));
    // The joined crown is grown and filled once, so the outline runs round the whole and not along
    // the seams between its circles.
    cv.Fill([&](Vec2 p) { return crown(p) - 3; }, kOutline);
    cv.ShadeShape(crown, {60, 40}, 150, Color{0.3f, 0.66f, 0.22f, 1});
    for (Vec2 leaf : {Vec2{64, 48}, Vec2{100, 40}, Vec2{40, 92}, Vec2{110, 86}})
        cv.Fill(ArtCanvas::Ellipse(leaf, {14, 8}), Color{0.65f, 0.9f, 0.4f, 0.55f}, 3);
    for (Vec2 apple : {Vec2{62, 110}, Vec2{116, 72}, Vec2{92, 122}}) {
        cv.Fill(ArtCanvas::Circle(apple, 8), Color{0.55f, 0.05f, 0.05f, 1});
        cv.ShadeShape(ArtCanvas::Circle(apple, 6.5f), apple + Vec2{-3, -3}, 10,
                      {0.95f, 0.2f, 0.15f, 1});
    }
    return cv.ToImage();
}

// A dark pine of three tiers.
Image Pine() {
    ArtCanvas cv(130, 220);
    GroundShadow(cv, {65, 206}, {44, 10});
    cv.Fill(ArtCanvas::RoundedRect({65, 186}, {9, 20}, 3), Color{0.38f, 0.22f, 0.1f, 1});
    const Color green{0.13f, 0.48f, 0.32f, 1};
    // Lowest tier first, so that the one above overlaps it.
    for (int tier = 2; tier >= 0; --tier) {
        float t = static_cast<float>(tier);
        // Tier 0 spans y 14 to 92 and tier 1 spans 58 to 132, so they overlap by 34 pixels and no
        // gap opens. Tier 2 reaches 62 to each side of 65, which with its 3-pixel outline just
        // fills the 130-pixel canvas; a wider one would be clipped.
        float top = 14 + t * 44, bottom = 92 + t * 40, half = 34 + t * 14;
        Shape s = ArtCanvas::Polygon({{65, top}, {65 + half, bottom}, {65 - half, bottom}});
        cv.Fill([&](Vec2 p) { return s(p) - 3; }, Color{0.06f, 0.22f, 0.14f, 1});
        cv.ShadeShape(s, {50, top + 20}, 110, green);
        // Lightens the left of the tier: the dividing line starts at x = 62 at the top and drifts
        // left by 1 pixel in 10 on the way down.
        cv.Fill(ArtCanvas::Intersect(s, [&](Vec2 p) { return p.x - 62 + (p.y - top) * 0.1f; }),
                Color{0.5f, 0.85f, 0.6f, 0.22f});
    }
    return cv.ToImage();
}

Image Bush() {
    ArtCanvas cv(140, 96);
    GroundShadow(cv, {70, 84}, {60, 9});
    Shape body = ArtCanvas::Union(
        ArtCanvas::Union(ArtCanvas::Circle({42, 56}, 30), ArtCanvas::Circle({98, 56}, 30)),
        ArtCanvas::Union(ArtCanvas::Circle({70, 40}, 34),
                         ArtCanvas::RoundedRect({70, 70}, {56, 14}, 12)));
    cv.Fill([&](Vec2 p) { return body(p) - 3; }, kOutline);
    cv.ShadeShape(body, {52, 22}, 110, Color{0.24f, 0.6f, 0.24f, 1});
    for (Vec2 f : {Vec2{40, 46}, Vec2{78, 28}, Vec2{104, 50}, Vec2{66, 62}}) {
        for (int i = 0; i < 5; ++i) {
            float a = static_cast<float>(i) * 2 * hx::kPi / 5;
            cv.Fill(ArtCanvas::Circle(f + Vec2{std::cos(a), std::sin(a)} * 4.5f, 3.8f),
                    Color{1, 0.7f, 0.82f, 1}, 1.2f);
        }
        cv.Fill(ArtCanvas::Circle(f, 2.8f), Color{1, 0.85f, 0.2f, 1}, 1.2f);
    }
    return cv.ToImage();
}

Image Flowers() {
    ArtCanvas cv(110, 80);
    const Color blade{0.2f, 0.5f, 0.16f, 1};
    for (int i = 0; i < 7; ++i) {
        // The index gives variety without random numbers: the lean cycles through -6, 0 and 6, and
        // the tip's height switches between 40 and 48. Blade 5 stands at x = 78 with its tip at
        // (84, 48).
        float x = 18 + static_cast<float>(i) * 12, lean = static_cast<float>(i % 3 - 1) * 6;
        cv.Fill(ArtCanvas::Polygon({{x - 3, 74}, {x + 3, 74}, {x + lean, 40 + (i % 2) * 8.0f}}),
                blade);
    }
    const struct {
        Vec2 at;
        Color petal;
    } blooms[] = {{{30, 34}, {1, 0.95f, 0.95f, 1}},
                  {{58, 22}, {1, 0.82f, 0.2f, 1}},
                  {{84, 36}, {0.85f, 0.45f, 1, 1}}};
    for (auto& b : blooms) {
        cv.Fill(ArtCanvas::Capsule(b.at, b.at + Vec2{0, 30}, 2), blade);
        for (int i = 0; i < 5; ++i) {
            // The quarter turn taken off points the first petal straight up.
            float a = static_cast<float>(i) * 2 * hx::kPi / 5 - hx::kPi / 2;
            Vec2 p = b.at + Vec2{std::cos(a), std::sin(a)} * 8;
            // Edge and petal are painted petal by petal. Neighbours overlap, so the next one's
            // dark edge falls on the last one and keeps them apart; with the edges filled first
            // they would merge.
            cv.Fill(ArtCanvas::Circle(p, 7), Darker(b.petal, 0.3f));
            cv.Fill(ArtCanvas::Circle(p, 5.8f), b.petal);
        }
        cv.Fill(ArtCanvas::Circle(b.at, 5), Color{0.95f, 0.6f, 0.1f, 1});
    }
    return cv.ToImage();
}

Image Rock() {
    ArtCanvas cv(120, 84);
    GroundShadow(cv, {60, 72}, {52, 10});
    Shape big = ArtCanvas::Polygon({{20, 70}, {26, 38}, {48, 18}, {76, 22}, {92, 44}, {96, 70}});
    Shape small = ArtCanvas::Polygon({{86, 72}, {90, 54}, {104, 48}, {114, 60}, {112, 72}});
    for (const Shape& s : {big, small}) {
        cv.Fill([&](Vec2 p) { return s(p) - 3; }, Color{0.25f, 0.26f, 0.3f, 1});
        cv.ShadeShape(s, {44, 26}, 90, Color{0.66f, 0.67f, 0.72f, 1});
    }
    cv.Fill(ArtCanvas::Ellipse({44, 34}, {12, 6}), Color{1, 1, 1, 0.35f}, 3);
    cv.Fill(ArtCanvas::Ellipse({40, 66}, {16, 5}), Color{0.4f, 0.7f, 0.3f, 0.8f}, 3);  // moss
    return cv.ToImage();
}

Image Mushroom() {
    ArtCanvas cv(80, 90);
    GroundShadow(cv, {40, 80}, {26, 6});
    cv.Fill(ArtCanvas::RoundedRect({40, 62}, {11, 18}, 7), Color{0.55f, 0.45f, 0.35f, 1});
    cv.Fill(ArtCanvas::RoundedRect({40, 62}, {8.5f, 16}, 6), Color{0.98f, 0.94f, 0.84f, 1});
    // Keeps the ellipse above y = 50, which gives the cap a flat underside. The stem begins at y =
    // 44, so the cap, painted after it, covers the joint.
    Shape cap = ArtCanvas::Intersect(ArtCanvas::Ellipse({40, 46}, {34, 32}),
                                     [](Vec2 p) { return p.y - 50; });
    cv.Fill([&](Vec2 p) { return cap(p) - 3; }, Color{0.45f, 0.05f, 0.05f, 1});
    cv.ShadeShape(cap, {30, 22}, 60, Color{0.92f, 0.18f, 0.15f, 1});
    for (Vec2 dot : {Vec2{26, 32}, Vec2{46, 24}, Vec2{58, 38}, Vec2{36, 44}})
        cv.Fill(ArtCanvas::Circle(dot, 5), Color{1, 0.97f, 0.92f, 1}, 1.2f);
    return cv.ToImage();
}

// A small pond with a sandy shore, ripples and lily pads.
Image Pond() {
    ArtCanvas cv(240, 140);
    Vec2 c{120, 70};
    cv.Fill(ArtCanvas::Ellipse(c, {114, 64}), Color{0.86f, 0.78f, 0.52f, 1}, 3);
    cv.Fill(
        ArtCanvas::Ellipse(c, {104, 55}),
        ArtCanvas::Vertical(16, Color{0.25f, 0.55f, 0.85f, 1}, 124, Color{0.4f, 0.78f, 0.95f, 1}),
        2);
    for (int i = 0; i < 3; ++i) {
        float s = 1 - static_cast<float>(i) * 0.25f;
        cv.Fill(ArtCanvas::Ring(ArtCanvas::Ellipse(c + Vec2{-20, -6}, Vec2{60, 24} * s), 1.5f),
                Color{1, 1, 1, 0.35f}, 1.5f);
    }
    for (Vec2 pad : {Vec2{170, 78}, Vec2{70, 92}, Vec2{150, 46}}) {
        // The notch is a thin triangle with its tip at the pad's centre. It reaches 18 to the
        // right, past the leaf's 16, so the cut is open at the rim.
        Shape leaf =
            ArtCanvas::Subtract(ArtCanvas::Ellipse(pad, {16, 10}),
                                ArtCanvas::Polygon({pad, pad + Vec2{18, -4}, pad + Vec2{18, 4}}));
        cv.Fill(leaf, Color{0.2f, 0.55f, 0.2f, 1}, 1.2f);
        cv.Fill(ArtCanvas::Offset(ArtCanvas::Ellipse({0, 0}, {10, 6}), pad + Vec2{-3, -2}),
                Color{0.5f, 0.85f, 0.4f, 0.5f}, 2);
    }
    cv.Fill(ArtCanvas::Circle({70, 88}, 4), Color{1, 0.6f, 0.8f, 1}, 1.2f);
    return cv.ToImage();
}

// The cottage at the start of the road.
Image House() {
    ArtCanvas cv(190, 180);
    GroundShadow(cv, {95, 166}, {84, 12});
    const Color wall{0.98f, 0.92f, 0.78f, 1}, roof{0.85f, 0.25f, 0.18f, 1};
    cv.Fill(ArtCanvas::RoundedRect({140, 50}, {10, 22}, 2),
            Color{0.5f, 0.3f, 0.25f, 1});  // chimney
    cv.Fill(ArtCanvas::RoundedRect({95, 120}, {64, 44}, 4), Color{0.45f, 0.32f, 0.2f, 1});
    cv.Fill(ArtCanvas::RoundedRect({95, 120}, {60, 41}, 3), wall);
    Shape top = ArtCanvas::Polygon({{95, 14}, {176, 84}, {14, 84}});
    cv.Fill([&](Vec2 p) { return top(p) - 3; }, Darker(roof, 0.5f));
    cv.ShadeShape(top, {70, 30}, 150, roof);
    // A row of tiles is 10 higher than the last and 12 shorter at both ends, close to the roof's
    // slope of 81 across for 70 up. Row 0 runs from x = 42 to 148 at y = 80, row 3 from 78 to 112
    // at y = 50.
    for (int i = 0; i < 4; ++i)
        cv.Fill(ArtCanvas::Capsule({34 + i * 12.0f + 8, 80.0f - i * 10},
                                   {156 - i * 12.0f - 8, 80.0f - i * 10}, 1.2f),
                Color{0.55f, 0.12f, 0.1f, 0.5f});
    cv.Fill(ArtCanvas::RoundedRect({70, 136}, {15, 26}, 6), Color{0.4f, 0.22f, 0.1f, 1});
    cv.Fill(ArtCanvas::RoundedRect({70, 136}, {11, 22}, 5), Color{0.65f, 0.4f, 0.2f, 1});
    cv.Fill(ArtCanvas::Circle({77, 138}, 2.5f), Color{1, 0.85f, 0.3f, 1});
    cv.Fill(ArtCanvas::RoundedRect({124, 112}, {19, 16}, 3), Color{0.45f, 0.32f, 0.2f, 1});
    cv.Fill(ArtCanvas::RoundedRect({124, 112}, {15, 12}, 2),
            ArtCanvas::Vertical(100, Color{0.75f, 0.92f, 1, 1}, 124, Color{0.4f, 0.7f, 0.95f, 1}));
    cv.Fill(ArtCanvas::Union(ArtCanvas::Capsule({124, 100}, {124, 124}, 1.5f),
                             ArtCanvas::Capsule({109, 112}, {139, 112}, 1.5f)),
            Color{0.45f, 0.32f, 0.2f, 1});
    return cv.ToImage();
}

// The castle at the end of the road: walls, three towers, pennants.
Image Castle() {
    ArtCanvas cv(320, 300);
    GroundShadow(cv, {160, 284}, {150, 16});
    const Color stone{0.78f, 0.78f, 0.84f, 1}, dark{0.3f, 0.3f, 0.38f, 1};
    const Color roof{0.35f, 0.35f, 0.85f, 1};
    auto block = [&](Vec2 c, Vec2 half) {
        cv.Fill(ArtCanvas::RoundedRect(c, half + Vec2{3, 3}, 4), dark);
        cv.ShadeShape(ArtCanvas::RoundedRect(c, half, 3), c + Vec2{-half.x * 0.6f, -half.y},
                      2.2f * std::max(half.x, half.y), stone);
        // Battlements along the top.
        for (float x = c.x - half.x + 8; x < c.x + half.x - 4; x += 22) {
            // A step of 22 and merlons 16 wide leave gaps of 6. For the wall below, x runs from 58
            // to 256, which makes ten of them, centred from 63 to 261.
            cv.Fill(ArtCanvas::RoundedRect({x + 5, c.y - half.y - 8}, {8, 9}, 2), dark);
            cv.Fill(ArtCanvas::RoundedRect({x + 5, c.y - half.y - 8}, {6, 7}, 2), stone);
        }
    };
    // Takes the middle of the tower's foot, not its centre, so the height can change while the
    // foot stays put. Base (56, 278) and height 150 put the centre at y = 203 and the top of the
    // stone at y = 128.
    auto tower = [&](Vec2 base, float half, float height) {
        Vec2 c{base.x, base.y - height / 2};
        cv.Fill(ArtCanvas::RoundedRect(c, {half + 3, height / 2 + 3}, 4), dark);
        cv.ShadeShape(ArtCanvas::RoundedRect(c, {half, height / 2}, 3),
                      c + Vec2{-half * 0.6f, -height / 2}, 2.4f * height, stone);
        float top = base.y - height;
        // The roof overhangs by 8 on both sides, begins 4 below the top of the stone so that no
        // gap shows, and rises 2.1 times the half width: 63 for a half width of 30.
        Shape cone = ArtCanvas::Polygon({{base.x, top - half * 2.1f},
                                         {base.x + half + 8, top + 4},
                                         {base.x - half - 8, top + 4}});
        cv.Fill([&](Vec2 p) { return cone(p) - 3; }, Darker(roof, 0.5f));
        cv.ShadeShape(cone, {base.x - half * 0.5f, top - half}, 3 * half, roof);
        Vec2 pole{base.x, top - half * 2.1f};
        cv.Fill(ArtCanvas::Capsule(pole, pole + Vec2{0, -26}, 1.8f), dark);
        cv.Fill(
            ArtCanvas::Polygon({pole + Vec2{1, -26}, pole + Vec2{24, -20}, pole + Vec2{1, -13}}),
            Color{0.95f, 0.2f, 0.2f, 1}, 1.2f);
        cv.Fill(ArtCanvas::RoundedRect({base.x, top + height * 0.35f}, {6, 11}, 6),
                Color{0.2f, 0.18f, 0.3f, 1});
    };
    // Back to front: the wall, the side towers over its ends, the middle tower, and after them the
    // gate over that tower's foot.
    block({160, 220}, {110, 58});
    tower({56, 278}, 30, 150);
    tower({264, 278}, 30, 150);
    tower({160, 230}, 36, 170);
    // The gate.
    cv.Fill(ArtCanvas::Union(ArtCanvas::RoundedRect({160, 258}, {28, 22}, 2),
                             ArtCanvas::Circle({160, 238}, 28)),
            dark);
    // The door shares the frame's bottom edge (y = 280) but is 5 narrower on both sides, so the
    // frame shows beside and above it and not below.
    cv.Fill(ArtCanvas::Union(ArtCanvas::RoundedRect({160, 260}, {23, 20}, 2),
                             ArtCanvas::Circle({160, 240}, 23)),
            Color{0.55f, 0.32f, 0.15f, 1});
    for (float x : {148.0f, 160.0f, 172.0f})
        cv.Fill(ArtCanvas::Capsule({x, 222}, {x, 278}, 1.5f), Color{0.35f, 0.2f, 0.1f, 0.8f});
    return cv.ToImage();
}

Image Cloud() {
    ArtCanvas cv(260, 130);
    Shape puff = ArtCanvas::Union(
        ArtCanvas::Union(ArtCanvas::Circle({70, 78}, 40), ArtCanvas::Circle({125, 58}, 50)),
        ArtCanvas::Union(ArtCanvas::Circle({185, 76}, 40),
                         ArtCanvas::RoundedRect({128, 96}, {100, 22}, 22)));
    cv.Fill(ArtCanvas::Offset(puff, {0, 6}), Color{0.55f, 0.65f, 0.8f, 0.35f}, 6);
    cv.Fill(puff, ArtCanvas::Vertical(10, kWhite, 120, Color{0.86f, 0.92f, 1, 1}), 2.5f);
    return cv.ToImage();
}

// The wooden sign at the end of the road (its words are a label over the board).
Image Sign() {
    ArtCanvas cv(300, 200);
    GroundShadow(cv, {150, 190}, {40, 8});
    const Color wood{0.72f, 0.48f, 0.25f, 1}, edge{0.38f, 0.22f, 0.1f, 1};
    cv.Fill(ArtCanvas::RoundedRect({150, 150}, {10, 42}, 3), edge);
    cv.Fill(ArtCanvas::RoundedRect({150, 150}, {7, 40}, 3), wood);
    cv.Fill(ArtCanvas::RoundedRect({150, 66}, {142, 58}, 14), edge);
    // The face is 6 smaller in both half sizes and sits 2 higher than the edge board. That leaves
    // 4 pixels of edge above and 8 below, which makes the board look thick.
    cv.Fill(ArtCanvas::RoundedRect({150, 64}, {136, 52}, 11),
            ArtCanvas::Vertical(12, Lighter(wood, 0.2f), 116, wood));
    for (float y : {42.0f, 66.0f, 90.0f})
        cv.Fill(ArtCanvas::Capsule({28, y}, {272, y}, 1.2f), Color{0.45f, 0.28f, 0.12f, 0.35f});
    for (Vec2 nail : {Vec2{24, 24}, Vec2{276, 24}, Vec2{24, 104}, Vec2{276, 104}})
        cv.Fill(ArtCanvas::Circle(nail, 4), Color{0.3f, 0.3f, 0.32f, 1});
    return cv.ToImage();
}

// The map's back button: a round blue button with an arrow pointing left.
Image BackIcon() {
    const int size = 96;
    ArtCanvas cv(size, size);
    Vec2 c{48, 47};
    float r = 44;
    const Color disc{0.25f, 0.55f, 0.95f, 1};
    cv.Fill(ArtCanvas::Circle(c + Vec2{0, 3}, r), Color{0, 0, 0, 0.35f}, 4);
    cv.Fill(ArtCanvas::Circle(c, r), Darker(disc, 0.5f));
    cv.Fill(ArtCanvas::Circle(c, r - 3),
            ArtCanvas::Vertical(c.y - r, Lighter(disc, 0.35f), c.y + r, disc));
    cv.Fill(
        ArtCanvas::Intersect(ArtCanvas::Circle(c, r - 6),
                             ArtCanvas::Ellipse(c + Vec2{0, -r * 0.45f}, {r * 0.8f, r * 0.45f})),
        Color{1, 1, 1, 0.3f}, 2);
    // The head spans x = 26 to 46 and the shaft 38 to 70: they overlap by 8, and the arrow as a
    // whole is centred on 48.
    Shape arrow = ArtCanvas::Union(
        ArtCanvas::Polygon({c + Vec2{-22, 0}, c + Vec2{-2, -18}, c + Vec2{-2, 18}}),
        ArtCanvas::RoundedRect(c + Vec2{6, 0}, {16, 7}, 3));
    cv.Fill(ArtCanvas::Offset(arrow, {0, 2.5f}), Color{0, 0, 0, 0.3f}, 2);
    cv.Fill(arrow, kWhite, 1.2f);
    return cv.ToImage();
}

// A firefly: a bright warm core in a yellow-green halo.
Image Firefly() {
    ArtCanvas cv(48, 48);
    // The wide halo comes first, then tighter and whiter layers over it. Its radius of 23 stays
    // inside the 24 from centre to edge, so the canvas does not cut it square.
    cv.Glow({24, 24}, 23, Color{1, 0.95f, 0.2f, 0.9f}, 1.3f);
    cv.Glow({24, 24}, 12, Color{1, 1, 0.6f, 1}, 0.9f);
    cv.Fill(ArtCanvas::Star({24, 24}, 14, 3, 4, 0), Color{1, 1, 0.9f, 1}, 1.2f);
    cv.Fill(ArtCanvas::Circle({24, 24}, 4.5f), kWhite, 1.5f);
    return cv.ToImage();
}

}  // namespace

// Disc and Pin take a parameter, so they are wrapped in lambdas that fix it; the other functions
// are passed as they are. A new picture needs a line here besides its function.
void AddMapArt(ArtRegistrar& reg) {
    reg.Add("map_ground", reg.Draw(Ground), kPpu);
    reg.Add("map_dot", reg.Draw([] { return Disc(64); }), kPpu);
    reg.Add("pin_open", reg.Draw([] { return Pin(false); }), kPpu);
    reg.Add("pin_locked", reg.Draw([] { return Pin(true); }), kPpu);
    reg.Add("pin_marker", reg.Draw(Marker), kPpu);
    reg.Add("map_avatar", reg.Draw(Avatar), kPpu, {0.5f, 0.0f});
    // Things that stand on the ground have their pivot at their foot.
    const Vec2 foot{0.5f, 0.06f};
    // The pivot is a fraction of the picture, with y counted up from the bottom: for the 210-pixel
    // tree, 0.06 is 12.6 pixels up, close to the middle of its ground shadow at y = 196.
    reg.Add("map_tree", reg.Draw(Tree), kPpu, foot);
    reg.Add("map_pine", reg.Draw(Pine), kPpu, foot);
    reg.Add("map_bush", reg.Draw(Bush), kPpu, foot);
    reg.Add("map_flowers", reg.Draw(Flowers), kPpu, foot);
    reg.Add("map_rock", reg.Draw(Rock), kPpu, foot);
    reg.Add("map_mushroom", reg.Draw(Mushroom), kPpu, foot);
    reg.Add("map_pond", reg.Draw(Pond), kPpu);
    reg.Add("map_house", reg.Draw(House), kPpu, foot);
    reg.Add("map_castle", reg.Draw(Castle), kPpu, foot);
    reg.Add("map_cloud", reg.Draw(Cloud), kPpu);
    reg.Add("map_sign", reg.Draw(Sign), kPpu, foot);
    // The button is 96 pixels wide, so this scale makes it one unit wide in the world.
    reg.Add("icon_back", reg.Draw(BackIcon), 96.0f);
    reg.Add("map_firefly", reg.Draw(Firefly), kPpu);
}

}  // namespace hexpop
