/*
 * Paints the game's built-in pictures in code and hands each to the graphics layer as a texture
 * and a sprite. Build fills a registrar with jobs (name, scale, pivot, painter), and the painters
 * run later, when Paint is called. RecipeKey hashes the job list together with the palette and the
 * build; that key names the cache file and is checked again inside it. RegisterGameArt ties this
 * together: given a cache folder it loads the set, or paints and saves it; without one it keeps a
 * few painted palettes in memory behind a mutex.
 */
#include "game/art/GameArt.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <random>
#include <thread>

#include <cmath>

#include "engine/render/ArtCanvas.h"
#include "engine/render/Graphics.h"
#include "game/art/ArtRegistrar.h"

namespace hexpop {

namespace {

using hx::ArtCanvas;
using hx::Color;
using hx::Darker;
using hx::Image;
using hx::Lighter;
using hx::Vec2;
using Shape = ArtCanvas::Shape;

// Balls, covers, labels and holders share this square canvas and one scale, so a cover or badge
// drawn at a ball's position lines up with it without any offset.
constexpr int kBall = 128;
constexpr int kIcon = 96;
constexpr float kIconPpu = 96.0f / 1.0f;  // icons are one unit across in the world

using Registrar = ArtRegistrar;

// Canvas coordinates start at the top left and y grows downwards, so kC + Vec2{0, -20} lies above
// the centre. Sprite pivots count y from the bottom instead, which matters when a pivot is taken
// from painted coordinates.
const Vec2 kC{kBall / 2.0f, kBall / 2.0f};
// 62.5 px, which leaves 1.5 px of canvas around the ball for its smoothed edge. Covers and rings
// are sized from it, so changing it moves them along with the ball.
const float kR = kBall / 2.0f - 1.5f;

const Color kWhite{1, 1, 1, 1};
const Color kInk{0.16f, 0.12f, 0.22f, 1};  // outlines of icons and creatures
const Color kGold{1.0f, 0.78f, 0.18f, 1};

Image Ball(Color c) {
    ArtCanvas cv(kBall, kBall);
    cv.ShadedBall(kC, kR, c);
    return cv.ToImage();
}

// A rainbow ball: hue turning around the centre under the usual shading.
Image RainbowBall(bool stripes) {
    ArtCanvas cv(kBall, kBall);
    cv.Fill(ArtCanvas::Circle(kC, kR), Color{0.25f, 0.1f, 0.35f, 1});
    // The colour is worked out per pixel. This disc is 2.5 px smaller than the dark one beneath,
    // so the dark colour stays visible as an outline.
    cv.Fill(ArtCanvas::Circle(kC, kR - 2.5f), [&](Vec2 p) {
        Vec2 d = p - kC;
        float a = std::atan2(d.y, d.x) * hx::kRad2Deg;
        // With stripes the hue grows along a slanted line instead of around the centre: 90 px to
        // the right is 360 degrees, a full turn. Inside this disc the value runs from about -268
        // to 268, and atan2 gives -180 to 180, so Hsv is handed negative hues in both modes.
        if (stripes) a = d.x * 4.0f + d.y * 2.0f;
        // The distance is squared below, so darkening gathers near the rim: halfway out it is 0.35
        // * 0.25, about 0.09, and at the disc's edge (60 of 62.5 px) about 0.32.
        float t = hx::Mathf::Clamp01(d.Magnitude() / kR);
        return Darker(hx::Hsv(a, 0.85f, 1.0f), 0.35f * t * t);
    });
    ArtCanvas::Shape body = ArtCanvas::Circle(kC, kR - 2.5f);
    cv.Fill(ArtCanvas::Ellipse(kC + Vec2{-0.3f * kR, -0.45f * kR}, {0.42f * kR, 0.26f * kR}),
            ArtCanvas::Vertical(kC.y - 0.72f * kR, Color{1, 1, 1, 0.9f}, kC.y - 0.2f * kR,
                                Color{1, 1, 1, 0.05f}),
            2.0f);
    cv.Fill(ArtCanvas::Circle(kC + Vec2{-0.5f * kR, -0.22f * kR}, 0.08f * kR),
            Color{1, 1, 1, 0.85f}, 1.5f);
    (void)body;
    return cv.ToImage();
}

// Adds the glossy spot at the upper left of a ball of radius r. The ellipse spans 0.69 r to 0.21 r
// above the centre and the gradient runs from 0.7 r to 0.2 r, so the white fades out just as the
// spot ends. It must be painted after whatever it should shine on.
void Highlight(ArtCanvas& cv, Vec2 c, float r, float alpha = 0.8f) {
    cv.Fill(ArtCanvas::Ellipse(c + Vec2{-0.3f * r, -0.45f * r}, {0.4f * r, 0.24f * r}),
            ArtCanvas::Vertical(c.y - 0.7f * r, Color{1, 1, 1, alpha}, c.y - 0.2f * r,
                                Color{1, 1, 1, 0.03f}),
            2.0f);
}

Image Collapsar() {
    ArtCanvas cv(kBall, kBall);
    cv.ShadedBall(kC, kR, Color{0.22f, 0.1f, 0.35f, 1});
    for (int i = 0; i < 3; ++i) {
        // Radii are 0.72, 0.52 and 0.32 of the ball while opacity rises through 0.55, 0.70 and
        // 0.85, so the rings brighten inwards. The dark glow comes after them and sinks the
        // middle.
        float r = kR * (0.72f - 0.2f * static_cast<float>(i));
        cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle(kC, r), 2.2f),
                Color{0.75f, 0.45f, 1.0f, 0.55f + 0.15f * static_cast<float>(i)}, 1.5f);
    }
    cv.Glow(kC, kR * 0.35f, Color{0.05f, 0, 0.1f, 1}, 1.2f);
    Highlight(cv, kC, kR, 0.5f);
    return cv.ToImage();
}

// A ring with a faint glow and no body, on the same canvas size and scale as the ball pictures, so
// that it can be laid around one.
Image CollapsarCircle() {
    ArtCanvas cv(kBall, kBall);
    cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle(kC, kR - 6), 4.0f), Color{0.8f, 0.5f, 1.0f, 0.9f},
            3.0f);
    cv.Glow(kC, kR, Color{0.6f, 0.3f, 1.0f, 0.35f}, 3.0f);
    return cv.ToImage();
}

Image Sharp() {
    ArtCanvas cv(kBall, kBall);
    Color steel{0.62f, 0.66f, 0.72f, 1};
    Shape spikes = ArtCanvas::Star(kC, kR, kR * 0.68f, 10);
    // The dark star is painted first and a slightly smaller lit one over it, which leaves a thin
    // outline along the spikes. The hub comes last; at 0.66 of the radius it stops just short of
    // the valleys at 0.68.
    cv.Fill(spikes, Darker(steel, 0.55f));
    cv.ShadeShape(ArtCanvas::Star(kC, kR - 3, kR * 0.68f - 2, 10), kC + Vec2{-20, -22}, kR * 1.6f,
                  steel);
    cv.ShadedBall(kC, kR * 0.66f, Color{0.45f, 0.48f, 0.55f, 1}, 2.0f);
    return cv.ToImage();
}

Image Undestroyable() {
    ArtCanvas cv(kBall, kBall);
    Color stone{0.5f, 0.5f, 0.54f, 1};
    cv.ShadedBall(kC, kR, stone, 3.0f);
    // Bolted steel band across the stone.
    cv.Fill(ArtCanvas::RoundedRect(kC, {kR * 0.92f, 9}, 4), Darker(stone, 0.5f));
    // This band is 2.5 px lower in half height than the dark one under it, and that difference is
    // the band's outline along its long sides. RoundedRect takes half sizes, so the band is 13 px
    // high.
    cv.Fill(ArtCanvas::RoundedRect(kC, {kR * 0.9f, 6.5f}, 3),
            ArtCanvas::Vertical(kC.y - 6, Color{0.85f, 0.86f, 0.9f, 1}, kC.y + 6,
                                Color{0.45f, 0.46f, 0.5f, 1}));
    // The positions are fractions of the radius: -34, 0 and 34 px from the centre, all within the
    // band's half width of 56 px.
    for (float x : {-0.55f, 0.0f, 0.55f})
        cv.ShadedBall(kC + Vec2{x * kR, 0}, 4.5f, Color{0.75f, 0.75f, 0.8f, 1}, 1.0f);
    return cv.ToImage();
}

Image CenterBall() {
    ArtCanvas cv(kBall, kBall);
    cv.ShadedBall(kC, kR, kGold);
    cv.Fill(ArtCanvas::Star(kC, kR * 0.5f, kR * 0.22f, 5), Color{1, 0.97f, 0.8f, 0.95f}, 1.2f);
    cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle(kC, kR * 0.72f), 2.0f),
            Color{0.7f, 0.45f, 0.05f, 0.8f});
    return cv.ToImage();
}

// Bomb body with a fuse and a spark; extra rings for the power-up, arrows for the direct bomb.
Image Bomb(int kind) {
    ArtCanvas cv(kBall, kBall);
    // The body sits 6 px below the middle and is 8 px smaller than a ball, which makes room for
    // the neck and fuse above it.
    Vec2 c = kC + Vec2{0, 6};
    float r = kR - 8;
    // Neck and fuse come before the body so that the shaded ball covers their lower ends. The
    // spark is painted last, over the tip of the fuse.
    cv.Fill(ArtCanvas::RoundedRect(c + Vec2{10, -r + 2}, {11, 9}, 3), Color{0.2f, 0.2f, 0.24f, 1});
    cv.Fill(ArtCanvas::Capsule(c + Vec2{12, -r - 4}, c + Vec2{24, -r - 16}, 3.2f),
            Color{0.72f, 0.55f, 0.3f, 1});
    // Kind 1 gets a red body and two gold rings, kind 2 the dark body with four arrows, and any
    // other value the plain dark bomb.
    Color body = kind == 1 ? Color{0.72f, 0.1f, 0.12f, 1} : Color{0.2f, 0.22f, 0.3f, 1};
    cv.ShadedBall(c, r, body, 3.0f);
    if (kind == 1)
        for (int i = 0; i < 2; ++i)
            cv.Fill(ArtCanvas::Ring(
                        ArtCanvas::Circle(c, r * (0.45f + 0.25f * static_cast<float>(i))), 2.5f),
                    Color{1, 0.85f, 0.3f, 0.85f}, 1.2f);
    if (kind == 2)
        for (float deg : {0.0f, 90.0f, 180.0f, 270.0f}) {
            float a = deg * hx::kDeg2Rad;
            // Sine is negated because y grows downwards: 90 degrees gives an offset of (0, -r/2),
            // above the centre. The same angle is passed to Arrow, so position and direction have
            // to use one convention.
            Vec2 at = c + Vec2{std::cos(a), -std::sin(a)} * (r * 0.5f);
            cv.Fill(ArtCanvas::Arrow(at, r * 0.3f, deg), Color{1, 0.8f, 0.2f, 1}, 1.2f);
        }
    Vec2 spark = c + Vec2{26, -r - 19};
    cv.Glow(spark, 16, Color{1, 0.7f, 0.2f, 0.9f});
    cv.Fill(ArtCanvas::Star(spark, 11, 4, 6, 0), Color{1, 0.95f, 0.55f, 1});
    return cv.ToImage();
}

Image Rocket() {
    // Half as wide as a ball's canvas but just as tall, so at the shared scale the rocket is one
    // ball high and half a ball wide.
    ArtCanvas cv(kBall / 2, kBall);
    float cx = kBall / 4.0f;
    // Flame, fins, body, window: pointing up.
    cv.Glow({cx, 108}, 20, Color{1, 0.6f, 0.1f, 0.9f});
    cv.Fill(ArtCanvas::Polygon({{cx - 9, 92}, {cx + 9, 92}, {cx, 124}}), Color{1, 0.85f, 0.3f, 1},
            1.5f);
    Shape fins = ArtCanvas::Polygon({{cx - 24, 96}, {cx - 12, 62}, {cx + 12, 62}, {cx + 24, 96}});
    cv.Fill(fins, Color{0.75f, 0.1f, 0.15f, 1});
    Shape body = ArtCanvas::Union(ArtCanvas::RoundedRect({cx, 62}, {13, 32}, 10),
                                  ArtCanvas::Ellipse({cx, 30}, {13, 26}));
    // The outline is the same union of shapes with larger half sizes, filled before the body.
    // Changing the body's shape means changing these numbers too.
    cv.Fill(ArtCanvas::Union(ArtCanvas::RoundedRect({cx, 62}, {15.5f, 34}, 12),
                             ArtCanvas::Ellipse({cx, 30}, {15.5f, 28})),
            kInk);
    cv.ShadeShape(body, {cx - 6, 30}, 60, Color{0.93f, 0.93f, 0.97f, 1});
    // Shapes are distance functions, negative inside, and Intersect keeps the points where both
    // are negative. Here p.y - 22 is negative above y = 22, so the red covers just the nose of the
    // body.
    cv.Fill(ArtCanvas::Intersect(body, [](Vec2 p) { return p.y - 22; }),
            Color{0.9f, 0.15f, 0.2f, 1});
    cv.ShadedBall({cx, 50}, 7.5f, Color{0.3f, 0.7f, 1, 1}, 2);
    return cv.ToImage();
}

Image Glass() {
    ArtCanvas cv(kBall, kBall);
    // Fill opacity is only 0.22 so that the ball underneath stays recognisable; the rim and the
    // three streaks carry the look of glass.
    cv.Fill(ArtCanvas::Circle(kC, kR), Color{0.7f, 0.9f, 1.0f, 0.22f});
    cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle(kC, kR - 2.5f), 2.5f), Color{0.85f, 0.97f, 1, 0.85f});
    cv.Fill(ArtCanvas::Capsule(kC + Vec2{-34, -14}, kC + Vec2{-14, -36}, 4), Color{1, 1, 1, 0.75f},
            1.5f);
    cv.Fill(ArtCanvas::Capsule(kC + Vec2{-30, 2}, kC + Vec2{-24, -4}, 3), Color{1, 1, 1, 0.6f},
            1.5f);
    cv.Fill(ArtCanvas::Capsule(kC + Vec2{22, 34}, kC + Vec2{36, 20}, 3), Color{1, 1, 1, 0.45f},
            1.5f);
    return cv.ToImage();
}

Image CoverRandom() {
    ArtCanvas cv(kBall, kBall);
    cv.Fill(ArtCanvas::Circle(kC, kR), Color{0.35f, 0.15f, 0.55f, 0.75f});
    cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle(kC, kR - 3), 3), Color{0.85f, 0.7f, 1, 0.95f});
    // Dice pips: any colour may be under it.
    const Vec2 pips[] = {{-22, -22}, {22, -22}, {0, 0}, {-22, 22}, {22, 22}};
    // The five hues are 72 degrees apart and so spread evenly around the colour circle.
    for (int i = 0; i < 5; ++i)
        cv.ShadedBall(kC + pips[i], 9, hx::Hsv(static_cast<float>(i) * 72.0f, 0.75f, 1), 1.5f);
    Highlight(cv, kC, kR, 0.45f);
    return cv.ToImage();
}

// Ice over the ball, more cracked the fewer hits remain.
Image HardCover(int hp) {
    ArtCanvas cv(kBall, kBall);
    // Opacity follows the hits left: 0.65 for one, 0.75 for two and 0.85 for three, so the ball
    // shows through more as the cover wears down.
    Color ice{0.75f, 0.9f, 1.0f, 0.55f + 0.1f * static_cast<float>(hp)};
    cv.Fill(ArtCanvas::Circle(kC, kR), ice);
    cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle(kC, kR - 3), 3), Color{0.95f, 1, 1, 0.95f});
    cv.Fill(ArtCanvas::Star(kC, kR * 0.55f, kR * 0.3f, 6, 0), Color{1, 1, 1, 0.25f}, 2.0f);
    // The order matters, because a weaker cover draws a longer prefix of this list. The first four
    // cracks start at one point, and the last two continue from the ends of the second and third,
    // so a branch never appears without its parent.
    const Vec2 cracks[][2] = {{{-8, -6}, {-40, -30}}, {{-8, -6}, {20, -44}},  {{-8, -6}, {38, 12}},
                              {{-8, -6}, {-20, 42}},  {{20, -44}, {40, -30}}, {{38, 12}, {30, 40}}};
    // Three or more hits left show no cracks, two show the first three, and anything lower shows
    // all six. Covers of the same ball therefore keep their old cracks as new ones appear.
    int count = hp >= 3 ? 0 : hp == 2 ? 3 : 6;
    for (int i = 0; i < count; ++i)
        cv.Fill(ArtCanvas::Capsule(kC + cracks[i][0], kC + cracks[i][1], 1.6f),
                Color{0.2f, 0.35f, 0.5f, 0.85f}, 1.2f);
    Highlight(cv, kC, kR, 0.7f);
    return cv.ToImage();
}

// A round badge stuck at the lower right of a ball, with a glyph.
Image Label(Color badge, const Shape& glyph) {
    ArtCanvas cv(kBall, kBall);
    // The badge centre is (90, 90) on the 128 px canvas, and its shadow still fits inside the
    // edge. The rest of the picture stays transparent, so the label can be laid straight over a
    // ball.
    Vec2 c = kC + Vec2{26, 26};
    float r = 26;
    cv.Fill(ArtCanvas::Circle(c + Vec2{0, 2}, r + 1), Color{0, 0, 0, 0.35f}, 4.0f);
    cv.Fill(ArtCanvas::Circle(c, r), kWhite);
    cv.ShadedBall(c, r - 3, badge, 2.0f);
    // Glyphs are built around (0, 0) and moved into place here. The first copy, 1.5 px lower and
    // dark, is the shadow and has to be painted before the white one.
    cv.Fill(ArtCanvas::Offset(glyph, c + Vec2{0, 1.5f}), Color{0, 0, 0, 0.3f}, 1.5f);
    cv.Fill(ArtCanvas::Offset(glyph, c), kWhite, 1.2f);
    return cv.ToImage();
}

// The hands point straight up and to the right, as at three o'clock. Every measure is a fraction
// of r, so the label (12) and the boost icon (20) use the same drawing.
Shape ClockGlyph(float r) {
    return ArtCanvas::Union(
        ArtCanvas::Ring(ArtCanvas::Circle({0, 0}, r), r * 0.14f),
        ArtCanvas::Union(ArtCanvas::Capsule({0, 0}, {0, -r * 0.6f}, r * 0.12f),
                         ArtCanvas::Capsule({0, 0}, {r * 0.45f, 0}, r * 0.12f)));
}

// A 64 px canvas at the ball scale makes this half a ball wide; the glow takes up most of it and
// the ball itself is 26 px across.
Image Offspring() {
    ArtCanvas cv(64, 64);
    cv.Glow({32, 32}, 30, Color{0.75f, 0.35f, 1, 0.8f});
    cv.ShadedBall({32, 32}, 13, Color{0.7f, 0.3f, 1, 1}, 1.5f);
    cv.Fill(ArtCanvas::Lightning({32, 32}, 9), Color{1, 1, 0.8f, 1}, 1.0f);
    return cv.ToImage();
}

// A round baby creature with big eyes, peeking from inside a ball.
Image Baby(Color body) {
    ArtCanvas cv(kBall, kBall);
    Vec2 c = kC + Vec2{0, 4};
    // The ears are painted before the head, which hides their inner halves. Their darker discs are
    // 2 px larger and form the outline.
    cv.Fill(ArtCanvas::Circle(c + Vec2{-30, -34}, 12), Darker(body, 0.5f));
    cv.Fill(ArtCanvas::Circle(c + Vec2{30, -34}, 12), Darker(body, 0.5f));
    cv.ShadedBall(c + Vec2{-30, -34}, 10, body, 1.5f);
    cv.ShadedBall(c + Vec2{30, -34}, 10, body, 1.5f);
    cv.ShadedBall(c, 44, body, 3.0f);
    // The factor sx mirrors everything that comes in pairs. Within an eye the order is white,
    // pupil, glint, as each part lies on the one before.
    for (float sx : {-1.0f, 1.0f}) {
        Vec2 e = c + Vec2{sx * 16, -6};
        cv.Fill(ArtCanvas::Ellipse(e, {11, 13}), kWhite);
        cv.Fill(ArtCanvas::Circle(e + Vec2{sx * 2, 3}, 7), kInk);
        cv.Fill(ArtCanvas::Circle(e + Vec2{sx * 2 - 2.5f, 0}, 2.5f), kWhite);
        cv.Fill(ArtCanvas::Ellipse(c + Vec2{sx * 28, 12}, {7, 4}), Color{1, 0.45f, 0.5f, 0.55f},
                2.0f);
    }
    // The mouth is the lower part of a ring: c.y + 12 - p.y is negative below that height, so the
    // upper arc is cut off and a smile remains.
    cv.Fill(ArtCanvas::Intersect(ArtCanvas::Ring(ArtCanvas::Circle(c + Vec2{0, 10}, 9), 2.2f),
                                 [&](Vec2 p) { return c.y + 12 - p.y; }),
            kInk);
    return cv.ToImage();
}

Image Holder(bool part) {
    ArtCanvas cv(kBall, kBall);
    Color metal{0.55f, 0.58f, 0.65f, 1};
    // A part is drawn with a 50 px radius instead of 62.5 and with four bolts instead of six, on
    // the same canvas, so both variants share a centre.
    float r = part ? kR * 0.8f : kR;
    cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle(kC, r - 6), 7.5f), Darker(metal, 0.6f));
    cv.ShadeShape(ArtCanvas::Ring(ArtCanvas::Circle(kC, r - 6), 5.5f), kC + Vec2{-30, -30}, r * 2,
                  metal);
    int bolts = part ? 4 : 6;
    for (int i = 0; i < bolts; ++i) {
        // The bolts are spread evenly, 60 degrees apart for six and 90 for four. The added 0.3
        // radians (about 17 degrees) turns the pattern so that no bolt sits exactly on an axis.
        float a = static_cast<float>(i) * 2 * hx::kPi / static_cast<float>(bolts) + 0.3f;
        cv.ShadedBall(kC + Vec2{std::cos(a), std::sin(a)} * (r - 6), 6, Color{0.8f, 0.8f, 0.85f, 1},
                      1.5f);
    }
    return cv.ToImage();
}

Image Bee() {
    // Wider than a ball's canvas: 160 px at the ball scale is 1.25 balls across. The bee faces
    // right, with its eye at the right and its sting at the left.
    ArtCanvas cv(160, 128);
    Vec2 c{80, 70};
    // Wings behind the body.
    cv.Fill(ArtCanvas::Ellipse(c + Vec2{-18, -38}, {20, 26}), Color{0.85f, 0.95f, 1, 0.75f});
    cv.Fill(ArtCanvas::Ellipse(c + Vec2{14, -40}, {18, 24}), Color{0.85f, 0.95f, 1, 0.7f});
    cv.Fill(ArtCanvas::Ring(ArtCanvas::Ellipse(c + Vec2{-18, -38}, {20, 26}), 1.5f),
            Color{0.5f, 0.65f, 0.8f, 0.9f});
    Shape body = ArtCanvas::Ellipse(c, {52, 38});
    cv.Fill(ArtCanvas::Ellipse(c, {55, 41}), kInk);
    cv.ShadeShape(body, c + Vec2{-20, -18}, 70, Color{1, 0.82f, 0.1f, 1});
    // The stripes are taller than the body, and intersecting them with it trims their ends to the
    // body's curve.
    for (float x : {-8.0f, 14.0f})
        cv.Fill(ArtCanvas::Intersect(body, ArtCanvas::RoundedRect(c + Vec2{x, 0}, {7, 50}, 3)),
                Color{0.15f, 0.1f, 0.12f, 0.92f});
    cv.Fill(ArtCanvas::Polygon({c + Vec2{-50, -6}, c + Vec2{-72, 2}, c + Vec2{-50, 10}}), kInk);
    Vec2 eye = c + Vec2{30, -8};
    cv.Fill(ArtCanvas::Circle(eye, 12), kWhite);
    cv.Fill(ArtCanvas::Circle(eye + Vec2{3, 2}, 7), kInk);
    cv.Fill(ArtCanvas::Circle(eye + Vec2{1, -1}, 2.5f), kWhite);
    cv.Fill(ArtCanvas::Ellipse(c + Vec2{36, 14}, {7, 4}), Color{1, 0.45f, 0.4f, 0.6f}, 2.0f);
    cv.Fill(ArtCanvas::Ellipse(c + Vec2{-16, -20}, {20, 8}), Color{1, 1, 1, 0.4f}, 2.0f);
    return cv.ToImage();
}

Image AimDot() {
    ArtCanvas cv(32, 32);
    cv.Glow({16, 16}, 15, Color{1, 1, 1, 0.5f});
    cv.Fill(ArtCanvas::Circle({16, 16}, 9), kWhite, 1.2f);
    return cv.ToImage();
}

Image Star(bool filled, int size) {
    ArtCanvas cv(size, size);
    // Measures were chosen for a 128 px picture and s scales them to the requested size; at 128 it
    // is exactly 1. The same scheme is used by Coin and Heart with 96 as the base.
    float s = static_cast<float>(size) / 128.0f;
    Vec2 c{size / 2.0f, size / 2.0f + 4 * s};
    Shape outer = ArtCanvas::Star(c, 60 * s, 27 * s, 5);
    Shape inner = ArtCanvas::Star(c, 52 * s, 23 * s, 5);
    if (filled) {
        cv.Fill(outer, Color{0.75f, 0.4f, 0.02f, 1}, 1.2f);
        cv.ShadeShape(inner, c + Vec2{-14 * s, -22 * s}, 70 * s, Color{1, 0.8f, 0.12f, 1});
        // The shine is an ellipse cut to the inner star, since it would otherwise spill over the
        // notches between the points.
        cv.Fill(ArtCanvas::Intersect(
                    inner, ArtCanvas::Ellipse(c + Vec2{-6 * s, -18 * s}, {26 * s, 14 * s})),
                Color{1, 1, 1, 0.45f}, 2.0f);
    } else {
        cv.Fill(outer, Color{0.25f, 0.2f, 0.35f, 0.9f}, 1.2f);
        cv.Fill(inner, Color{0.45f, 0.4f, 0.55f, 0.85f}, 1.2f);
    }
    return cv.ToImage();
}

Image Hand() {
    ArtCanvas cv(128, 128);
    Color skin{1, 0.84f, 0.7f, 1};
    Shape finger = ArtCanvas::Capsule({54, 18}, {54, 70}, 10);
    Shape palm = ArtCanvas::RoundedRect({66, 88}, {26, 26}, 14);
    Shape knuckles = ArtCanvas::Union(ArtCanvas::Capsule({72, 62}, {72, 76}, 9),
                                      ArtCanvas::Capsule({88, 66}, {88, 80}, 8));
    Shape thumb = ArtCanvas::Capsule({42, 78}, {32, 66}, 9);
    // The parts are joined before the outline and shading are made, so the ink runs around the
    // whole hand and not around each finger where they overlap.
    Shape hand =
        ArtCanvas::Union(ArtCanvas::Union(finger, palm), ArtCanvas::Union(knuckles, thumb));
    cv.Fill(ArtCanvas::Offset(hand, {3, 4}), Color{0, 0, 0, 0.3f}, 4);
    // Subtracting 3 from a distance function grows the shape by 3 px on all sides. Filling the
    // grown shape first and the real one after it gives an even outline; the other figures use the
    // same method.
    cv.Fill([&](Vec2 p) { return hand(p) - 3; }, kInk);
    cv.ShadeShape(hand, {48, 40}, 110, skin);
    cv.Fill(ArtCanvas::Capsule({50, 16}, {50, 28}, 4), Color{1, 1, 1, 0.45f}, 2);
    return cv.ToImage();
}

Image Coin(int size) {
    ArtCanvas cv(size, size);
    float s = static_cast<float>(size) / 96.0f;
    Vec2 c{size / 2.0f, size / 2.0f};
    cv.ShadedBall(c, 44 * s, Color{1, 0.72f, 0.1f, 1}, 3 * s);
    cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle(c, 33 * s), 2.5f * s),
            Color{0.8f, 0.45f, 0.02f, 0.8f});
    // The darker star lies 2 px lower (at size 96) than the light one painted over it, so its
    // lower edge shows and the star looks raised.
    cv.Fill(ArtCanvas::Offset(ArtCanvas::Star({0, 0}, 20 * s, 9 * s, 5), c + Vec2{0, 2 * s}),
            Color{0.75f, 0.42f, 0.02f, 0.9f}, 1.2f);
    cv.Fill(ArtCanvas::Star(c, 20 * s, 9 * s, 5), Color{1, 0.93f, 0.55f, 1}, 1.2f);
    return cv.ToImage();
}

Image Heart(int size) {
    ArtCanvas cv(size, size);
    float s = static_cast<float>(size) / 96.0f;
    Vec2 c{size / 2.0f, size / 2.0f + 2 * s};
    cv.Fill(ArtCanvas::Heart(c, 44 * s), Color{0.55f, 0.02f, 0.12f, 1});
    cv.ShadeShape(ArtCanvas::Heart(c, 40 * s), c + Vec2{-16 * s, -22 * s}, 70 * s,
                  Color{1, 0.2f, 0.35f, 1});
    cv.Fill(ArtCanvas::Ellipse(c + Vec2{-18 * s, -22 * s}, {10 * s, 7 * s}), Color{1, 1, 1, 0.7f},
            2);
    return cv.ToImage();
}

// The character beside the launcher: a round teal bird with big eyes that look up at the
// field. 192 × 224 px.
Image Character() {
    ArtCanvas cv(192, 224);
    const Color teal{0.16f, 0.66f, 0.74f, 1}, wing{0.1f, 0.48f, 0.58f, 1},
        belly{1, 0.95f, 0.82f, 1}, beak{1, 0.62f, 0.15f, 1};
    // Painting goes from back to front: ground shadow, feet, tuft, wings, body, then belly and
    // face. The body hides the lower end of the tuft and the inner sides of the wings, so those
    // parts must stay ahead of it.
    cv.Fill(ArtCanvas::Ellipse({96, 214}, {62, 9}), Color{0, 0, 0, 0.28f}, 6);
    for (float x : {70.0f, 122.0f}) {
        cv.Fill(ArtCanvas::Ellipse({x, 206}, {22, 10}), Darker(beak, 0.4f));
        cv.Fill(ArtCanvas::Ellipse({x, 204}, {19, 8}), beak);
    }
    const Shape tuft = ArtCanvas::Union(
        ArtCanvas::Circle({84, 44}, 12),
        ArtCanvas::Union(ArtCanvas::Circle({98, 38}, 14), ArtCanvas::Circle({111, 46}, 11)));
    cv.Fill([&](Vec2 p) { return tuft(p) - 3; }, kInk);
    cv.ShadeShape(tuft, {90, 30}, 40, teal);
    for (float side : {-1.0f, 1.0f}) {
        const Shape arm = ArtCanvas::Ellipse({96 + side * 72, 140}, {20, 36});
        cv.Fill([&](Vec2 p) { return arm(p) - 3; }, kInk);
        cv.ShadeShape(arm, {96 + side * 66, 118}, 50, wing);
    }
    const Shape body = ArtCanvas::Ellipse({96, 130}, {70, 78});
    cv.Fill([&](Vec2 p) { return body(p) - 3.5f; }, kInk);
    cv.ShadeShape(body, {70, 80}, 150, teal);
    cv.Fill(ArtCanvas::Ellipse({96, 158}, {46, 46}), belly, 2);
    for (float x : {66.0f, 126.0f})
        cv.Fill(ArtCanvas::Ellipse({x, 128}, {12, 7}), Color{1, 0.45f, 0.55f, 0.55f}, 4);
    for (float x : {72.0f, 120.0f}) {
        cv.Fill(ArtCanvas::Ellipse({x, 98}, {23, 27}), kInk);
        cv.Fill(ArtCanvas::Ellipse({x, 98}, {20, 24}), kWhite);
        // The pupils lie 6 px above the middle of the eye and 4 px to the right, which makes both
        // eyes look up and to the side. The glint is moved further the same way.
        cv.Fill(ArtCanvas::Circle({x + 4, 92}, 11), kInk);
        cv.Fill(ArtCanvas::Circle({x + 8, 87}, 4.5f), kWhite);
    }
    cv.Fill(ArtCanvas::Polygon({{84, 120}, {108, 120}, {96, 138}}), Darker(beak, 0.35f), 1.5f);
    cv.Fill(ArtCanvas::Polygon({{87, 121}, {105, 121}, {96, 134}}), beak, 1.2f);
    return cv.ToImage();
}

// Drawn over the character while moves run short: worried brows and a drop of sweat.
Image CharacterWorry() {
    // Canvas size, scale and pivot must match those of Character, because the overlay's brow
    // coordinates refer to that picture. The eyes there begin at y = 71, and these brows run just
    // above them.
    ArtCanvas cv(192, 224);
    // The inner end of each brow is 10 px higher than the outer one, which gives the worried
    // slant. The two are mirrored about x = 96, the middle of the figure.
    cv.Fill(ArtCanvas::Capsule({52, 70}, {86, 60}, 4.5f), kInk);
    cv.Fill(ArtCanvas::Capsule({106, 60}, {140, 70}, 4.5f), kInk);
    const Shape drop = ArtCanvas::Union(ArtCanvas::Circle({160, 86}, 12),
                                        ArtCanvas::Polygon({{149, 81}, {171, 81}, {160, 58}}));
    cv.Fill([&](Vec2 p) { return drop(p) - 2.5f; }, Color{0.1f, 0.3f, 0.6f, 1});
    cv.ShadeShape(drop, {155, 70}, 30, Color{0.55f, 0.82f, 1, 1});
    return cv.ToImage();
}

// A round icon button face: a glossy disc with a white glyph.
Image IconDisc(Color disc, const Shape& glyph) {
    ArtCanvas cv(kIcon, kIcon);
    // The disc is centred 1 px above the middle, because its shadow is 3 px lower and needs the
    // room: the disc covers y from 3 to 91 and the shadow's shape 6 to 94.
    Vec2 c{kIcon / 2.0f, kIcon / 2.0f - 1};
    float r = kIcon / 2.0f - 4;
    cv.Fill(ArtCanvas::Circle(c + Vec2{0, 3}, r), Color{0, 0, 0, 0.35f}, 4);
    cv.Fill(ArtCanvas::Circle(c, r), Darker(disc, 0.5f));
    cv.Fill(ArtCanvas::Circle(c, r - 3),
            ArtCanvas::Vertical(c.y - r, Lighter(disc, 0.35f), c.y + r, disc));
    cv.Fill(
        ArtCanvas::Intersect(ArtCanvas::Circle(c, r - 6),
                             ArtCanvas::Ellipse(c + Vec2{0, -r * 0.45f}, {r * 0.8f, r * 0.45f})),
        Color{1, 1, 1, 0.3f}, 2);
    cv.Fill(ArtCanvas::Offset(glyph, c + Vec2{0, 2.5f}), Color{0, 0, 0, 0.3f}, 2);
    // The glyph is expected around (0, 0) and has to stay within the 44 px radius of the disc, as
    // nothing here clips it.
    cv.Fill(ArtCanvas::Offset(glyph, c), kWhite, 1.2f);
    return cv.ToImage();
}

Shape PauseGlyph() {
    return ArtCanvas::Union(ArtCanvas::RoundedRect({-9, 0}, {5, 17}, 3),
                            ArtCanvas::RoundedRect({9, 0}, {5, 17}, 3));
}
Shape SpeakerGlyph(bool on) {
    Shape body = ArtCanvas::Union(ArtCanvas::RoundedRect({-13, 0}, {6, 8}, 2),
                                  ArtCanvas::Polygon({{-10, -8}, {2, -19}, {2, 19}, {-10, 8}}));
    // The muted form replaces the sound waves with a cross at the same side; the speaker's body is
    // shared, so the two icons keep the same outline on the left.
    if (!on) return ArtCanvas::Union(body, ArtCanvas::Cross({14, 0}, 8, 5));
    Shape waves = ArtCanvas::Union(ArtCanvas::Ring(ArtCanvas::Circle({2, 0}, 11), 2.5f),
                                   ArtCanvas::Ring(ArtCanvas::Circle({2, 0}, 19), 2.5f));
    // This keeps the points with |y| below 1.1 x, a wedge that opens to the right. Of the inner
    // ring, the point (13, 0) gives -14.3 and stays, while (-9, 0) gives 9.9 and is dropped, so
    // full circles become arcs.
    waves = ArtCanvas::Intersect(waves, [](Vec2 p) { return std::fabs(p.y) - p.x * 1.1f; });
    return ArtCanvas::Union(body, waves);
}
Shape NoteGlyph(bool on) {
    Shape note = ArtCanvas::Union(
        ArtCanvas::Union(ArtCanvas::Ellipse({-10, 14}, {8, 6}),
                         ArtCanvas::Ellipse({12, 10}, {8, 6})),
        ArtCanvas::Union(ArtCanvas::Polygon({{-4, 14},
                                             {-4, -16},
                                             {18, -21},
                                             {18, 10},
                                             {15, 10},
                                             {15, -13},
                                             {-1, -9},
                                             {-1, 14}}),
                         ArtCanvas::Polygon({{-4, -16}, {18, -21}, {18, -13}, {-4, -8}})));
    // The slash is joined to the note and so takes the same white; the off state differs by this
    // line and by the grey disc passed to IconDisc.
    if (!on) return ArtCanvas::Union(note, ArtCanvas::Capsule({-20, -20}, {20, 20}, 2.5f));
    return note;
}
Shape LockGlyph() {
    // The keyhole is taken out last, so it cuts through the joined shape and the disc's colour
    // shows through. The ring is kept above y = 2 and its lower ends meet the lock's body, which
    // begins at y = -6.
    return ArtCanvas::Subtract(
        ArtCanvas::Union(ArtCanvas::RoundedRect({0, 7}, {16, 13}, 3),
                         ArtCanvas::Intersect(ArtCanvas::Ring(ArtCanvas::Circle({0, -6}, 10), 3.5f),
                                              [](Vec2 p) { return p.y - 2; })),
        ArtCanvas::Capsule({0, 4}, {0, 10}, 3));
}
Shape CrosshairGlyph() {
    Shape s = ArtCanvas::Ring(ArtCanvas::Circle({0, 0}, 14), 3);
    // Each tick runs from 22 px to 9 px from the centre, crossing the ring at 14, and stops before
    // the middle dot so that a gap remains around it.
    s = ArtCanvas::Union(s, ArtCanvas::Capsule({0, -22}, {0, -9}, 2.5f));
    s = ArtCanvas::Union(s, ArtCanvas::Capsule({0, 22}, {0, 9}, 2.5f));
    s = ArtCanvas::Union(s, ArtCanvas::Capsule({-22, 0}, {-9, 0}, 2.5f));
    s = ArtCanvas::Union(s, ArtCanvas::Capsule({22, 0}, {9, 0}, 2.5f));
    return ArtCanvas::Union(s, ArtCanvas::Circle({0, 0}, 3.5f));
}

// A boost icon: a glossy tile with art composed by draw().
template <class Draw>
Image BoostIcon(Color tile, Draw draw) {
    ArtCanvas cv(kIcon, kIcon);
    Vec2 c{kIcon / 2.0f, kIcon / 2.0f};
    cv.Fill(ArtCanvas::RoundedRect(c + Vec2{0, 3}, {43, 43}, 16), Color{0, 0, 0, 0.35f}, 4);
    cv.GlossyRoundedRect(c, {43, 43}, 16, Lighter(tile, 0.3f), Darker(tile, 0.15f),
                         Darker(tile, 0.55f), 3);
    // The tile is finished before draw() runs, so the art always lands on top of it. The callback
    // gets the canvas and the tile's centre and must keep its own drawing inside the 43 px half
    // size.
    draw(cv, c);
    return cv.ToImage();
}

Image Background(Color top, Color bottom, Color bubbles, unsigned seed) {
    const int w = 270, h = 480;
    ArtCanvas cv(w, h);
    // A constant negative distance counts as inside everywhere, so this fills the whole canvas
    // with the gradient, including its corners.
    cv.Fill([](Vec2) { return -1000.0f; },
            ArtCanvas::Vertical(0, top, static_cast<float>(h), bottom));
    // Soft out-of-focus bubbles (a fixed pseudo-random layout).
    unsigned s = seed;
    // A linear congruential generator on an unsigned value, whose wrap-around is defined
    // behaviour. Sixteen of the upper bits are scaled to 0..1, both ends included. The layout is
    // the same on every run for a given seed, which a cached picture relies on.
    auto next = [&s] {
        s = s * 1664525u + 1013904223u;
        return static_cast<float>((s >> 8) & 0xFFFF) / 65535.0f;
    };
    for (int i = 0; i < 18; ++i) {
        // The braces fix the order of the two calls: x is drawn before y. As function arguments
        // the order would be up to the compiler, and the layout could differ between builds.
        Vec2 c{next() * w, next() * h};
        // Radius lies between 8 and 42 px. Each bubble takes four numbers from the generator (x,
        // y, radius, opacity), so adding or removing one call moves every bubble that follows.
        float r = 8 + next() * 34;
        cv.Fill(ArtCanvas::Circle(c, r), bubbles.WithAlpha(bubbles.a * (0.4f + 0.6f * next())),
                6.0f);
        cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle(c, r - 2), 1.5f), Color{1, 1, 1, 0.12f}, 2.0f);
    }
    cv.Glow({w * 0.5f, h * 0.15f}, w * 0.9f, Color{1, 1, 1, 0.12f}, 1.5f);
    return cv.ToImage();
}

}  // namespace

// Lists the whole set in a fixed order and paints nothing. Names, cache key and cache file all
// come from this list: the file stores pictures by position, so a change to the order or the
// entries belongs to a new key. Painters run after this function returns, possibly on several
// threads, so they must capture by value and share no changing state.
static void Build(Registrar& reg, const std::vector<Color>& ballColors) {
    // Turns a function or lambda into the painter type that Add takes. The callable is copied into
    // it, so it may outlive the expression that made it.
    auto img = [](auto make) { return std::function<Image()>(make); };
    const float bp = kBallPixelsPerUnit;

    // Balls in the palette colours, and the special kinds.
    for (size_t i = 0; i < ballColors.size(); ++i)
        reg.Add("ball_" + std::to_string(i), img([c = ballColors[i]] { return Ball(c); }), bp);
    reg.Add("ball_multicolor", img([] { return RainbowBall(false); }), bp);
    reg.Add("ball_chameleon", img([] { return RainbowBall(true); }), bp);
    reg.Add("ball_collapsar", img(Collapsar), bp);
    reg.Add("collapsar_circle", img(CollapsarCircle), bp);
    reg.Add("ball_sharp", img(Sharp), bp);
    reg.Add("ball_undestroyable", img(Undestroyable), bp);
    reg.Add("ball_center", img(CenterBall), bp);
    reg.Add("ball_grey", img([] { return Ball({0.6f, 0.6f, 0.65f, 1}); }), bp);

    // Extra items.
    reg.Add("bomb", img([] { return Bomb(0); }), bp);
    reg.Add("bomb_powerup", img([] { return Bomb(1); }), bp);
    reg.Add("direct_bomb", img([] { return Bomb(2); }), bp);
    reg.Add("rocket", img(Rocket), bp);

    // Attachables.
    reg.Add("cover_glass", img(Glass), bp);
    reg.Add("cover_random", img(CoverRandom), bp);
    // hp is captured by value, as the loop is long over when the painter runs; a reference would
    // dangle.
    for (int hp = 1; hp <= 3; ++hp)
        reg.Add("cover_hard_" + std::to_string(hp), img([hp] { return HardCover(hp); }), bp);
    reg.Add("label_moves", img([] {
                return Label({0.2f, 0.75f, 0.25f, 1}, ArtCanvas::Plus({0, 0}, 11, 7));
            }),
            bp);
    reg.Add("label_time", img([] { return Label({0.2f, 0.5f, 0.95f, 1}, ClockGlyph(12)); }), bp);
    reg.Add("label_score", img([] {
                return Label({1, 0.65f, 0.05f, 1}, ArtCanvas::Star({0, 0}, 14, 6, 5));
            }),
            bp);
    reg.Add("label_random_destructor", img([] {
                return Label({0.6f, 0.25f, 0.9f, 1}, ArtCanvas::Lightning({0, 0}, 14));
            }),
            bp);
    reg.Add("label_extra", img([] {
                return Label({0.95f, 0.3f, 0.35f, 1}, ArtCanvas::Heart({0, 1}, 12));
            }),
            bp);
    reg.Add("random_destructor_offspring", img(Offspring), bp);
    reg.Add("hidden_baby", img([] { return Baby({1, 0.6f, 0.75f, 1}); }), bp);
    reg.Add("baby", img([] { return Baby({0.55f, 0.85f, 0.4f, 1}); }), bp);
    reg.Add("holder", img([] { return Holder(false); }), bp);
    reg.Add("holder_part", img([] { return Holder(true); }), bp);

    // Field furniture and effects.
    reg.Add("bouncing", img(Bee), bp);
    // 64 pixels per unit makes the 32 px picture half a unit across.
    reg.Add("aim_dot", img(AimDot), 32.0f / 0.5f);  // readable at phone size
    reg.Add("star", img([] { return Star(true, 128); }), 128.0f);
    reg.Add("star_empty", img([] { return Star(false, 128); }), 128.0f);
    // The fingertip is at pixel (54, 18): 54 / 128 is 0.42, and 1 - 18 / 128 is 0.86 because the
    // pivot's y is measured from the bottom. Moving the finger in Hand means updating this pivot.
    reg.Add("hand", img(Hand), 128.0f, {0.42f, 0.86f});  // the pivot is the fingertip
    // 2.4 units tall beside the launcher; the pivot is between its feet.
    reg.Add("character", img(Character), 224.0f / 2.4f, {0.5f, 0.06f});
    // The same scale and pivot as the character, so placing both sprites at one position puts the
    // brows over its eyes.
    reg.Add("character_worry", img(CharacterWorry), 224.0f / 2.4f, {0.5f, 0.06f});
    reg.Add("particle_circle", img([] {
                ArtCanvas cv(32, 32);
                cv.Glow({16, 16}, 16, kWhite, 1.3f);
                return cv.ToImage();
            }),
            32.0f);
    reg.Add("particle_star", img([] {
                ArtCanvas cv(48, 48);
                cv.Glow({24, 24}, 23, Color{1, 1, 1, 0.45f});
                cv.Fill(ArtCanvas::Star({24, 25}, 20, 8, 5), kWhite, 1.2f);
                return cv.ToImage();
            }),
            48.0f);
    reg.Add("particle_spark", img([] {
                ArtCanvas cv(48, 48);
                cv.Glow({24, 24}, 23, Color{1, 1, 1, 0.6f});
                cv.Fill(ArtCanvas::Star({24, 24}, 23, 3, 4, 0), kWhite, 1.2f);
                return cv.ToImage();
            }),
            48.0f);
    reg.Add("glow", img([] {
                ArtCanvas cv(128, 128);
                cv.Glow({64, 64}, 63, kWhite, 2.2f);
                return cv.ToImage();
            }),
            128.0f);
    reg.Add("launcher", img([] {
                ArtCanvas cv(160, 96);
                cv.Fill(ArtCanvas::RoundedRect({80, 62}, {70, 28}, 24), Color{0, 0, 0, 0.3f}, 6);
                cv.GlossyRoundedRect({80, 58}, {66, 26}, 22, {0.45f, 0.55f, 0.85f, 1},
                                     {0.2f, 0.25f, 0.55f, 1}, {0.1f, 0.1f, 0.3f, 1}, 3);
                cv.Fill(ArtCanvas::Ring(ArtCanvas::Circle({80, 46}, 38), 4), Color{1, 1, 1, 0.7f});
                return cv.ToImage();
            }),
            bp);

    // Panels and buttons (nine-slice).
    auto panel = [&](const std::string& name, int w, int h, float radius, Color top, Color bottom,
                     Color edge, float bw, bool shadow) {
        // The outer lambda may use references, as it is called only inside Build. The painter it
        // registers copies all its values, since it runs later, when these parameters no longer
        // exist.
        reg.AddWithBorder(
            name,
            [=](int& border) {
                // Panel reports through the pointer how wide the unstretched edge is. That number
                // comes out of painting alone, so it is stored in the cache file beside the
                // pixels.
                return ArtCanvas::Panel(w, h, radius, top, bottom, edge, bw, shadow, &border);
            },
            100.0f);
    };
    panel("panel", 128, 128, 26, {1, 0.97f, 0.9f, 1}, {0.93f, 0.85f, 0.72f, 1},
          {0.55f, 0.35f, 0.2f, 1}, 5, true);
    panel("panel_dark", 128, 128, 26, {0.28f, 0.22f, 0.45f, 0.96f}, {0.16f, 0.12f, 0.3f, 0.96f},
          {0.08f, 0.05f, 0.16f, 1}, 4, true);
    panel("panel_header", 128, 64, 22, {0.98f, 0.5f, 0.3f, 1}, {0.85f, 0.25f, 0.2f, 1},
          {0.5f, 0.1f, 0.1f, 1}, 4, false);
    panel("panel_slot", 64, 64, 14, {0.82f, 0.74f, 0.62f, 1}, {0.9f, 0.84f, 0.74f, 1},
          {0.6f, 0.48f, 0.36f, 1}, 2, false);
    const struct {
        const char* name;
        Color c;
    } buttons[] = {{"button_green", {0.3f, 0.78f, 0.2f, 1}},
                   {"button_blue", {0.2f, 0.55f, 0.95f, 1}},
                   {"button_red", {0.92f, 0.25f, 0.22f, 1}},
                   {"button_yellow", {1, 0.75f, 0.1f, 1}}};
    // The edge and gradient colours are derived from one base colour, so a new button needs just a
    // name and a colour in the table.
    for (auto& b : buttons)
        panel(b.name, 128, 80, 28, Lighter(b.c, 0.25f), Darker(b.c, 0.1f), Darker(b.c, 0.55f), 4,
              true);
    panel("bar_bg", 64, 32, 14, {0.2f, 0.15f, 0.3f, 0.9f}, {0.3f, 0.25f, 0.42f, 0.9f},
          {0.1f, 0.06f, 0.16f, 1}, 2, false);
    panel("bar_fill", 64, 32, 14, {1, 0.85f, 0.3f, 1}, {0.95f, 0.55f, 0.05f, 1},
          {0.6f, 0.3f, 0.02f, 1}, 2, false);

    // Currencies.
    reg.Add("coin", img([] { return Coin(96); }), kIconPpu);
    reg.Add("heart", img([] { return Heart(96); }), kIconPpu);

    // Icons.
    const Color iconBlue{0.25f, 0.55f, 0.95f, 1}, iconRed{0.92f, 0.28f, 0.25f, 1},
        iconGreen{0.3f, 0.75f, 0.25f, 1}, iconGrey{0.55f, 0.55f, 0.6f, 1};
    // The icon colours are locals of Build and are copied into each painter by the [=] capture.
    reg.Add("icon_pause", img([=] { return IconDisc(iconBlue, PauseGlyph()); }), kIconPpu);
    reg.Add("icon_settings", img([=] {
                return IconDisc(iconBlue, ArtCanvas::Gear({0, 0}, 24, 8));
            }),
            kIconPpu);
    reg.Add("icon_sound", img([=] { return IconDisc(iconBlue, SpeakerGlyph(true)); }), kIconPpu);
    reg.Add("icon_sound_off", img([=] { return IconDisc(iconGrey, SpeakerGlyph(false)); }),
            kIconPpu);
    reg.Add("icon_music", img([=] { return IconDisc(iconBlue, NoteGlyph(true)); }), kIconPpu);
    reg.Add("icon_music_off", img([=] { return IconDisc(iconGrey, NoteGlyph(false)); }), kIconPpu);
    reg.Add("icon_close", img([=] {
                return IconDisc(iconRed, ArtCanvas::Cross({0, 0}, 17, 9));
            }),
            kIconPpu);
    reg.Add("icon_lock", img([=] { return IconDisc(iconGrey, LockGlyph()); }), kIconPpu);
    reg.Add("icon_plus", img([=] {
                return IconDisc(iconGreen, ArtCanvas::Plus({0, 0}, 17, 9));
            }),
            kIconPpu);
    reg.Add("icon_check", img([=] {
                return IconDisc(iconGreen, ArtCanvas::Check({0, 0}, 20, 8));
            }),
            kIconPpu);
    reg.Add("icon_play", img([=] {
                return IconDisc(iconGreen, ArtCanvas::Polygon({{-10, -17}, {18, 0}, {-10, 17}}));
            }),
            kIconPpu);
    reg.Add("map_pin", img([] {
                // The canvas is 24 px taller than an icon, so the pin is 1 unit wide and 1.25
                // high. The pivot's 0.03 of 120 px lies about 116 px from the top, on the shadow
                // under the tip, so the pin stands on the point it is placed at.
                ArtCanvas cv(kIcon, kIcon + 24);
                Vec2 c{kIcon / 2.0f, (kIcon + 24) / 2.0f};
                cv.Fill(ArtCanvas::Ellipse(c + Vec2{0, 56}, {20, 6}), Color{0, 0, 0, 0.3f}, 3);
                cv.Fill(ArtCanvas::Drop(c, 58), Color{0.55f, 0.05f, 0.1f, 1});
                cv.ShadeShape(ArtCanvas::Drop(c, 54), c + Vec2{-14, -40}, 90,
                              Color{0.95f, 0.2f, 0.25f, 1});
                cv.Fill(ArtCanvas::Circle(c + Vec2{0, -17}, 16), kWhite);
                return cv.ToImage();
            }),
            kIconPpu, {0.5f, 0.03f});
    reg.Add("boost_aim", img([] {
                return BoostIcon({0.3f, 0.6f, 0.95f, 1}, [](ArtCanvas& cv, Vec2 c) {
                    cv.Fill(ArtCanvas::Offset(CrosshairGlyph(), c + Vec2{0, 2}),
                            Color{0, 0, 0, 0.3f}, 2);
                    cv.Fill(ArtCanvas::Offset(CrosshairGlyph(), c), kWhite, 1.2f);
                });
            }),
            kIconPpu);
    reg.Add("boost_extra_moves", img([] {
                return BoostIcon({0.3f, 0.75f, 0.3f, 1}, [](ArtCanvas& cv, Vec2 c) {
                    cv.ShadedBall(c + Vec2{-6, 4}, 22, {1, 0.3f, 0.3f, 1}, 2);
                    cv.Fill(ArtCanvas::Plus(c + Vec2{18, -16}, 11, 7), Color{0.1f, 0.35f, 0.1f, 1},
                            1.2f);
                    cv.Fill(ArtCanvas::Plus(c + Vec2{18, -16}, 9, 4.5f), kWhite, 1.2f);
                });
            }),
            kIconPpu);
    reg.Add("boost_extra_time", img([] {
                return BoostIcon({0.25f, 0.5f, 0.9f, 1}, [](ArtCanvas& cv, Vec2 c) {
                    cv.Fill(ArtCanvas::Circle(c + Vec2{-4, 4}, 24), kWhite);
                    cv.Fill(ArtCanvas::Offset(ClockGlyph(20), c + Vec2{-4, 4}),
                            Color{0.15f, 0.25f, 0.5f, 1}, 1.2f);
                    cv.Fill(ArtCanvas::Plus(c + Vec2{20, -18}, 11, 7), Color{0.1f, 0.2f, 0.45f, 1},
                            1.2f);
                    cv.Fill(ArtCanvas::Plus(c + Vec2{20, -18}, 9, 4.5f), kWhite, 1.2f);
                });
            }),
            kIconPpu);
    reg.Add("boost_multicolor", img([] {
                return BoostIcon({0.65f, 0.35f, 0.9f, 1}, [](ArtCanvas& cv, Vec2 c) {
                    // Six balls sit 60 degrees apart on an 18 px circle, with their hues also 60
                    // degrees apart. The white one is painted last, over the inner edges where
                    // they meet.
                    for (int i = 0; i < 6; ++i) {
                        float a = static_cast<float>(i) * hx::kPi / 3;
                        cv.ShadedBall(c + Vec2{std::cos(a), std::sin(a)} * 18, 11,
                                      hx::Hsv(static_cast<float>(i) * 60, 0.85f, 1), 1.5f);
                    }
                    cv.ShadedBall(c, 11, kWhite, 1.5f);
                });
            }),
            kIconPpu);
    reg.Add("boost_bomb", img([] {
                return BoostIcon({0.95f, 0.45f, 0.2f, 1}, [](ArtCanvas& cv, Vec2 c) {
                    cv.Fill(ArtCanvas::Capsule(c + Vec2{8, -16}, c + Vec2{18, -28}, 3),
                            Color{0.7f, 0.5f, 0.3f, 1});
                    cv.ShadedBall(c + Vec2{-2, 6}, 25, {0.2f, 0.22f, 0.3f, 1}, 2.5f);
                    cv.Glow(c + Vec2{20, -30}, 12, Color{1, 0.8f, 0.3f, 1});
                    cv.Fill(ArtCanvas::Star(c + Vec2{20, -30}, 8, 3, 6, 0), Color{1, 1, 0.7f, 1});
                });
            }),
            kIconPpu);
    reg.Add("boost_rocket", img([] {
                return BoostIcon({0.9f, 0.3f, 0.35f, 1}, [](ArtCanvas& cv, Vec2 c) {
                    Shape body = ArtCanvas::Capsule(c + Vec2{-14, 14}, c + Vec2{14, -14}, 10);
                    cv.Glow(c + Vec2{-22, 22}, 14, Color{1, 0.7f, 0.2f, 1});
                    cv.Fill(ArtCanvas::Polygon({c + Vec2{-26, 2}, c + Vec2{-2, 26},
                                                c + Vec2{-14, 26}, c + Vec2{-26, 14}}),
                            Color{0.8f, 0.1f, 0.15f, 1});
                    // The capturing reference to body is used while the shape is still in scope;
                    // the outline is the capsule grown by 2.5 px, painted before the body itself.
                    cv.Fill([&](Vec2 p) { return body(p) - 2.5f; }, kInk);
                    cv.ShadeShape(body, c + Vec2{-4, -8}, 50, Color{0.95f, 0.95f, 0.98f, 1});
                    cv.ShadedBall(c + Vec2{4, -4}, 5, {0.3f, 0.7f, 1, 1}, 1.5f);
                });
            }),
            kIconPpu);

    // Backgrounds: 270 × 480 pictures, 14.8 units across when drawn at their pixels per unit.
    const float bgPpu = 270.0f / 14.8f;
    reg.Add("bg_game", img([] {
                return Background({0.25f, 0.55f, 0.9f, 1}, {0.55f, 0.3f, 0.75f, 1},
                                  {1, 1, 1, 0.18f}, 7);
            }),
            bgPpu);
    reg.Add("bg_map", img([] {
                return Background({0.45f, 0.8f, 0.95f, 1}, {0.35f, 0.75f, 0.35f, 1},
                                  {1, 1, 0.8f, 0.2f}, 11);
            }),
            bgPpu);
    reg.Add("bg_menu", img([] {
                return Background({0.95f, 0.55f, 0.45f, 1}, {0.55f, 0.25f, 0.6f, 1},
                                  {1, 0.9f, 0.7f, 0.2f}, 3);
            }),
            bgPpu);

    // Map pictures join the same list, so the key, the cache file and the list of names cover them
    // without further code.
    AddMapArt(reg);
}

namespace {

#ifndef HEXPOP_ART_RECIPE
// The build is expected to define this from the painting sources. It is the part of the key that
// stands for the painters themselves; the job list hashed beside it holds only names, scales and
// pivots.
#define HEXPOP_ART_RECIPE "unversioned"
#endif

// FNV-1a over the bytes of a recipe.
struct RecipeHash {
    // The running value starts at FNV-1a's 64-bit offset basis. Each byte is mixed in with XOR
    // before the multiplication, and the multiplication is meant to wrap.
    uint64_t value = 0xcbf29ce484222325ull;
    void Add(const void* data, size_t size) {
        for (size_t i = 0; i < size; ++i) {
            value ^= static_cast<const unsigned char*>(data)[i];
            value *= 0x100000001b3ull;
        }
    }
    void Add(const std::string& text) {
        Add(text.data(), text.size());
        // The closing zero byte keeps neighbouring strings apart: without it "ab" followed by "c"
        // would hash the same as "a" followed by "bc".
        Add("\0", 1);
    }
    // Hashes the bytes of the number and not its value, so the smallest change of a colour gives
    // another key.
    void Add(float v) { Add(&v, sizeof v); }
};

// What the pictures are made from: the painting code (a hash of its sources, taken when the
// build is configured, and the compiler that built it, whose rounding may differ), the
// palette, and each sprite's name, scale and pivot.
uint64_t RecipeKey(const Registrar& reg, const std::vector<Color>& ballColors) {
    RecipeHash h;
    h.Add(std::string(HEXPOP_ART_RECIPE));
    h.Add(std::string(__VERSION__));
#ifdef __OPTIMIZE__
    // Optimisation can change how floating-point results are rounded, and so the pixels; an
    // optimised build therefore gets its own file.
    h.Add(std::string("optimised"));
#endif
    // The colours are added without their count, but every colour also adds a "ball_N" job, whose
    // name enters the hash below.
    for (const Color& c : ballColors)
        for (float v : {c.r, c.g, c.b, c.a}) h.Add(v);
    // Jobs are hashed in list order, so swapping two entries changes the key. LoadCachedArt
    // depends on that when it matches picture i in the file with job i.
    for (const Registrar::Job& job : reg.jobs) {
        h.Add(job.sprite.name);
        h.Add(job.sprite.pixelsPerUnit);
        h.Add(job.sprite.pivot.x);
        h.Add(job.sprite.pivot.y);
    }
    return h.value;
}

// Identifies the file's layout, apart from the recipe. All eight bytes are written and compared,
// the final zero included.
constexpr char kCacheMagic[8] = {'H', 'X', 'A', 'R', 'T', '1', '\n', '\0'};

// Reads exactly n bytes from the cache file's text, or fails.
struct CacheReader {
    // Borrows the text, which must outlive the reader. The position never passes the end, because
    // a failed Read leaves it where it was.
    const std::string& data;
    size_t at = 0;
    bool Read(void* out, size_t n) {
        // Comparing with the bytes left avoids adding to the position, which could overflow for a
        // huge n; the subtraction cannot wrap while at stays within the text.
        if (n > data.size() - at) return false;
        std::memcpy(out, data.data() + at, n);
        at += n;
        return true;
    }
};

// The cached pictures of this recipe, when the file is there and whole; each sprite checked
// against the recipe's own list.
bool LoadCachedArt(const std::filesystem::path& file, uint64_t key, const Registrar& reg,
                   std::vector<CachedSprite>& out) {
    // Opened at its end so that tellg gives the size straight away. A failed tellg returns -1 and
    // is turned away together with an empty file.
    std::ifstream in(file, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size <= 0) return false;
    // One read of the whole file: megabytes, read a character at a time, were a good part of
    // a start.
    std::string data(static_cast<size_t>(size), '\0');
    in.seekg(0);
    // The peek must find the end of the file: if it grew after its size was taken, it counts as
    // unusable and the set is painted anew.
    if (!in.read(data.data(), size) || in.peek() != std::char_traits<char>::eof()) return false;
    CacheReader r{data};
    char magic[8];
    uint64_t storedKey = 0;
    uint32_t count = 0;
    // The tests run left to right and stop at the first failure, so the key and count are looked
    // at only once they have been read. The count is compared with the job list before memory is
    // reserved for it.
    if (!r.Read(magic, 8) || std::memcmp(magic, kCacheMagic, 8) != 0 || !r.Read(&storedKey, 8) ||
        storedKey != key || !r.Read(&count, 4) || count != reg.jobs.size())
        return false;
    std::vector<CachedSprite> sprites(count);
    for (uint32_t i = 0; i < count; ++i) {
        int32_t w = 0, h = 0, border = 0;
        // Sizes are checked before the pixels are allocated. The limit of 4096 a side keeps one
        // picture to 4096 * 4096 pixels, 64 MiB, whatever a damaged file says.
        if (!r.Read(&w, 4) || !r.Read(&h, 4) || !r.Read(&border, 4) || w <= 0 || h <= 0 ||
            w > 4096 || h > 4096 || border < 0)
            return false;
        CachedSprite& c = sprites[i];
        c.image.width = w;
        c.image.height = h;
        c.image.pixels.resize(static_cast<size_t>(w) * static_cast<size_t>(h));
        // Four bytes per pixel, in the machine's own layout: a 128 × 128 picture takes 12 bytes of
        // header and 65536 of pixels.
        if (!r.Read(c.image.pixels.data(), c.image.pixels.size() * 4)) return false;
        // Name, scale and pivot come from the current job list and are not stored in the file.
        // Only the size and the border, known after painting, are filled in from it.
        c.sprite = reg.jobs[i].sprite;
        c.sprite.w = static_cast<float>(w);
        c.sprite.h = static_cast<float>(h);
        c.sprite.borderL = c.sprite.borderR = c.sprite.borderT = c.sprite.borderB =
            static_cast<float>(border);
    }
    // Leftover bytes mean that the file does not have the expected shape, so it is refused. The
    // result is handed over only after this test; on any failure the caller's vector is unchanged.
    if (r.at != data.size()) return false;
    out = std::move(sprites);
    return true;
}

// A changed recipe leaves its old file behind: keep the newest few (a palette each, or a
// build beside another) and remove the rest.
void PruneCachedArt(const std::filesystem::path& kept) {
    namespace fs = std::filesystem;
    // The count includes the file just written, which is never in the list below. With four others
    // on disk the newest two stay, the other two go, and three files remain.
    constexpr size_t kKeep = 3;
    std::error_code ec;
    std::vector<std::pair<fs::file_time_type, fs::path>> files;
    for (const fs::directory_entry& e : fs::directory_iterator(kept.parent_path(), ec)) {
        const std::string name = e.path().filename().string();
        // Side files still being written end in ".part" and a number, not in ".bin", so another
        // process's unfinished work is passed over.
        if (e.path() == kept || name.rfind("art-", 0) != 0 || e.path().extension() != ".bin")
            continue;
        std::error_code timeError;
        // Another process may delete a file between the listing and this call; one whose time
        // cannot be read is left out of the list.
        const fs::file_time_type written = e.last_write_time(timeError);
        if (!timeError) files.emplace_back(written, e.path());
    }
    if (files.size() < kKeep) return;
    // Newest first, so everything from index kKeep - 1 onwards is the surplus. A failed removal is
    // ignored, and the next save tries again.
    std::sort(files.begin(), files.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = kKeep - 1; i < files.size(); ++i) fs::remove(files[i].second, ec);
}

// Written beside and renamed into place, so a start that reads it never sees half a file.
void SaveCachedArt(const std::filesystem::path& file, uint64_t key,
                   const std::vector<CachedSprite>& sprites) {
    // Errors are swallowed throughout: the painted pictures are already in memory, and a failed
    // save just means painting again at the next start. A folder that could not be made shows up
    // as a file that will not open.
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    // Processes started together may write at once: each its own side file (a thread id
    // alone is the same in every process).
    const std::filesystem::path part =
        file.string() + ".part" + std::to_string(std::random_device()()) + "-" +
        std::to_string(std::hash<std::thread::id>()(std::this_thread::get_id()));
    {
        // The stream lives in its own block so that the file is closed before the rename; some
        // systems refuse to rename an open file.
        std::ofstream out(part, std::ios::binary | std::ios::trunc);
        if (!out) return;
        const uint32_t count = static_cast<uint32_t>(sprites.size());
        out.write(kCacheMagic, 8);
        out.write(reinterpret_cast<const char*>(&key), 8);
        out.write(reinterpret_cast<const char*>(&count), 4);
        for (const CachedSprite& c : sprites) {
            // One border value stands for all four sides: it is taken from the left and given back
            // to every side on loading.
            const int32_t w = c.image.width, h = c.image.height,
                          border = static_cast<int32_t>(c.sprite.borderL);
            out.write(reinterpret_cast<const char*>(&w), 4);
            out.write(reinterpret_cast<const char*>(&h), 4);
            out.write(reinterpret_cast<const char*>(&border), 4);
            out.write(reinterpret_cast<const char*>(c.image.pixels.data()),
                      static_cast<std::streamsize>(c.image.pixels.size() * 4));
        }
        // A failed write leaves the stream in its failed state, so this single test covers all the
        // writes above as well as the last buffered bytes. The file is closed before removal.
        if (!out.flush()) {
            out.close();
            std::filesystem::remove(part, ec);
            return;
        }
    }
    // The side file is in the same folder, so the rename stays within one file system and replaces
    // the target in one step. If it fails, the side file is cleaned up.
    std::filesystem::rename(part, file, ec);
    if (ec) std::filesystem::remove(part, ec);
    PruneCachedArt(file);
}

}  // namespace

std::string GameArtCacheFile(const std::string& cacheDir,
                             const std::vector<hx::Color>& ballColors) {
    Registrar reg;
    // Builds the job list just to hash it; no picture is painted. The result depends on the
    // palette and the build, so the same arguments give the same path throughout a run.
    Build(reg, ballColors);
    char name[40];
    // Sixteen hexadecimal digits padded with zeros, so every name has 24 characters and fits the
    // buffer. PruneCachedArt recognises files by this "art-" prefix and ".bin" ending, so the two
    // must change together.
    std::snprintf(name, sizeof name, "art-%016llx.bin",
                  static_cast<unsigned long long>(RecipeKey(reg, ballColors)));
    return (std::filesystem::path(cacheDir) / name).string();
}

void RegisterGameArt(hx::Graphics& graphics, const std::vector<hx::Color>& ballColors,
                     const std::string& cacheDir) {
    // The set depends on the palette alone and drawing it is most of start-up; engines made
    // one after another in one process (tests, simulations) share the pixels, and a run with
    // a cache folder keeps them on disk for the next start.
    static std::mutex mutex;
    // Pairs of palette and painted set, oldest first. It is used only when no cache folder is
    // given; runs with a folder neither read nor fill it.
    static std::vector<std::pair<std::vector<hx::Color>, std::vector<CachedSprite>>> cache;
    // Held to the end of the function, through painting and uploading. A second engine asking for
    // the same palette waits and then finds it ready, and no entry can be dropped while its
    // pictures are being copied.
    std::lock_guard lock(mutex);
    std::vector<CachedSprite> fromDisk;
    std::vector<CachedSprite>* sprites = nullptr;
    if (!cacheDir.empty()) {
        Registrar reg;
        Build(reg, ballColors);
        const uint64_t key = RecipeKey(reg, ballColors);
        const std::filesystem::path file = GameArtCacheFile(cacheDir, ballColors);
        // Any doubt about the file, whether missing, damaged or made from another recipe, leads
        // here to painting. The pictures are used from memory, whether or not the save succeeds.
        if (!LoadCachedArt(file, key, reg, fromDisk)) {
            fromDisk = reg.Paint();
            SaveCachedArt(file, key, fromDisk);
        }
        sprites = &fromDisk;
    } else {
        // Palettes match when every colour is exactly equal, in the same order.
        auto it = std::find_if(cache.begin(), cache.end(),
                               [&](const auto& entry) { return entry.first == ballColors; });
        if (it == cache.end()) {
            // At most four palettes are kept, and the one added first goes, however recently it
            // was used. Erasing and appending both invalidate iterators, which is why the position
            // is taken afresh afterwards.
            if (cache.size() >= 4) cache.erase(cache.begin());
            Registrar reg;
            Build(reg, ballColors);
            cache.emplace_back(ballColors, reg.Paint());
            it = cache.end() - 1;
        }
        sprites = &it->second;
    }
    // Pictures read for this engine alone are handed over; shared ones are copied.
    const bool own = sprites == &fromDisk;
    for (CachedSprite& c : *sprites) {
        hx::Sprite s = c.sprite;
        // The disk copy ends with this call, so its pixels can be moved out. A shared entry has to
        // keep its own, or the next engine with this palette would upload empty images.
        s.texture = graphics.textures().Add(s.name, own ? std::move(c.image) : c.image);
        graphics.AddSprite(s);
    }
}

std::vector<std::string> GameArtSpriteNames(int ballColorCount) {
    Registrar reg;
    // Names depend on the number of colours and not on their values, so default colours are
    // enough. The count must not be negative: the cast would turn it into a huge size.
    Build(reg, std::vector<hx::Color>(static_cast<size_t>(ballColorCount)));
    std::vector<std::string> names;
    for (const Registrar::Job& job : reg.jobs) names.push_back(job.sprite.name);
    return names;
}

}  // namespace hexpop
