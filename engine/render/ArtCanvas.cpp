/*
 * Paints images on the CPU from functions instead of bitmaps. A Shape gives the signed distance
 * from a point to an edge and a Paint gives the colour at a point; the factories return closures
 * that can be nested freely. Fill is where they meet: it evaluates the shape at each pixel centre,
 * turns distance into coverage and blends the paint over what is already there, so later calls
 * cover earlier ones. The ball, rectangle and panel helpers are sequences of such fills. ToImage
 * finally converts the premultiplied floats into packed bytes with straight alpha.
 */
#include "engine/render/ArtCanvas.h"

#include <algorithm>
#include <cmath>

namespace hx {

Color Lighter(Color c, float k) {
    return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
}
Color Darker(Color c, float k) {
    return {c.r * (1 - k), c.g * (1 - k), c.b * (1 - k), c.a};
}
Color Hsv(float h, float s, float v, float a) {
    // fmod keeps the sign of its input, so 360 is added and the remainder taken again: -30 becomes
    // 330, then 5.5 after the division. That selects sector 5 with f = 0.5, and full saturation
    // and value give (1, 0, 0.5).
    h = std::fmod(std::fmod(h, 360.0f) + 360.0f, 360.0f) / 60.0f;
    int i = static_cast<int>(h);
    float f = h - static_cast<float>(i);
    float p = v * (1 - s), q = v * (1 - s * f), t = v * (1 - s * (1 - f));
    switch (i) {
        case 0:
            return {v, t, p, a};
        case 1:
            return {q, v, p, a};
        case 2:
            return {p, v, t, a};
        case 3:
            return {p, q, v, a};
        case 4:
            return {t, p, v, a};
        default:
            return {v, p, q, a};
    }
}

// Sizes are raised to at least 1 so the canvas is never empty. px_ is sized from the members,
// which works because they are declared before it in the class.
ArtCanvas::ArtCanvas(int width, int height)
    : width_(std::max(1, width)),
      height_(std::max(1, height)),
      px_(static_cast<size_t>(width_ * height_), Color{0, 0, 0, 0}) {}

void ArtCanvas::Fill(const Shape& shape, const Paint& paint, float softness, float opacity) {
    // Keeps the division below away from zero; 0.01 is in effect a hard edge.
    softness = std::max(0.01f, softness);
    for (int y = 0; y < height_; ++y)
        for (int x = 0; x < width_; ++x) {
            Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            float d = shape(p);
            // Coverage falls linearly across the edge. With softness 1, a distance of -0.5 gives
            // 1, 0 gives 0.5 and 0.5 gives 0; with softness 5 the ramp reaches 2.5 pixels to
            // either side.
            float cover = Mathf::Clamp01(0.5f - d / softness) * opacity;
            if (cover <= 0) continue;
            Color c = paint(p);
            // Paints return straight alpha. Multiplying the colour by a here is what keeps px_
            // premultiplied.
            float a = Mathf::Clamp01(c.a) * cover;
            Color& dst = px_[static_cast<size_t>(y * width_ + x)];
            dst = {c.r * a + dst.r * (1 - a), c.g * a + dst.g * (1 - a), c.b * a + dst.b * (1 - a),
                   a + dst.a * (1 - a)};
        }
}

void ArtCanvas::Fill(const Shape& shape, Color colour, float softness) {
    Fill(shape, Solid(colour), softness);
}

// Alpha drops as a power of the remaining distance: with falloff 2, halfway out leaves a quarter
// of it. It reaches zero at the radius, so the circle's own edge does not show.
void ArtCanvas::Glow(Vec2 centre, float radius, Color colour, float falloff) {
    Fill(Circle(centre, radius), [=](Vec2 p) {
        float t = Mathf::Clamp01(Vec2::Distance(p, centre) / radius);
        return colour.WithAlpha(colour.a * std::pow(1 - t, falloff));
    });
}

// The distance from the light runs from a lightened base through base to a darkened one. extent is
// the distance at which the darkest tone is reached.
void ArtCanvas::ShadeShape(const Shape& shape, Vec2 light, float extent, Color base) {
    Color hi = Lighter(base, 0.45f), lo = Darker(base, 0.45f);
    Fill(shape, [=](Vec2 p) {
        float t = Mathf::Clamp01(Vec2::Distance(p, light) / extent);
        // Smoothstep flattens both ends of the ramp, then the split puts the pure base colour at
        // 0.45. A raw t of 0.5 stays 0.5 and lands about 9% of the way from base to dark.
        t = t * t * (3 - 2 * t);
        return t < 0.45f ? Color::Lerp(hi, base, t / 0.45f)
                         : Color::Lerp(base, lo, (t - 0.45f) / 0.55f);
    });
}

// Layers go from back to front, and each one depends on being painted over the last: a dark disc,
// the shaded body, a reflected crescent, then the highlights. With r = 40 and outline 2.5 the body
// has radius 37.5, and the disc shows as the rim.
void ArtCanvas::ShadedBall(Vec2 c, float r, Color base, float outline) {
    Color rim = Darker(base, 0.55f).WithAlpha(1);
    Fill(Circle(c, r), rim);  // outline colour under everything
    Shape body = Circle(c, r - outline);
    // The light sits about 0.53r from the centre, so no point of the ball is further than about
    // 1.53r from it. An extent of 1.55r therefore spends nearly the whole ramp inside the ball.
    ShadeShape(body, c + Vec2{-0.35f * r, -0.4f * r}, 1.55f * r, base.WithAlpha(1));
    // Reflected light along the bottom edge.
    Fill(Intersect(Ring(Circle(c, r - outline - 0.09f * r), 0.07f * r),
                   Circle(c + Vec2{0.1f * r, 0.55f * r}, 0.62f * r)),
         Lighter(base, 0.35f).WithAlpha(0.45f), 2.5f);
    // Glossy highlight: a soft ellipse and a bright spot.
    Fill(Ellipse(c + Vec2{-0.3f * r, -0.45f * r}, {0.42f * r, 0.26f * r}),
         Vertical(c.y - 0.72f * r, Color{1, 1, 1, 0.85f}, c.y - 0.2f * r, Color{1, 1, 1, 0.05f}),
         2.0f);
    Fill(Circle(c + Vec2{-0.5f * r, -0.22f * r}, 0.08f * r), Color{1, 1, 1, 0.8f}, 1.5f);
}

void ArtCanvas::GlossyRoundedRect(Vec2 c, Vec2 half, float radius, Color top, Color bottom,
                                  Color border, float bw) {
    // The border is a full rectangle that the smaller inner one covers, leaving a band bw wide.
    // Reducing the corner radius by the same bw keeps the two curves concentric.
    Fill(RoundedRect(c, half, radius), border);
    Vec2 inner{half.x - bw, half.y - bw};
    Fill(RoundedRect(c, inner, std::max(1.0f, radius - bw)),
         Vertical(c.y - inner.y, top, c.y + inner.y, bottom));
    // Centred at half the inner height above the middle, the sheen spans from 0.92 to 0.08 of that
    // height, so it stays within the upper half.
    Vec2 sheenHalf{inner.x - radius * 0.25f, inner.y * 0.42f};
    Fill(RoundedRect(c + Vec2{0, -inner.y * 0.5f}, sheenHalf, std::max(1.0f, radius * 0.7f)),
         Vertical(c.y - inner.y, Color{1, 1, 1, 0.45f}, c.y, Color{1, 1, 1, 0.06f}), 1.5f);
}

Image ArtCanvas::ToImage() const {
    Image img;
    img.width = width_;
    img.height = height_;
    img.pixels.resize(px_.size());
    // Average colour of the visible pixels, used for the transparent ones.
    float sr = 0, sg = 0, sb = 0, sa = 0;
    for (const Color& c : px_) {
        sr += c.r;
        sg += c.g;
        sb += c.b;
        sa += c.a;
    }
    // Premultiplied sums divided by the alpha sum give a mean weighted by alpha, so faint pixels
    // count for little. An empty canvas becomes transparent white.
    Color fill = sa > 0 ? Color{sr / sa, sg / sa, sb / sa, 0} : Color{1, 1, 1, 0};
    // Adding 0.5 rounds to the nearest step when the cast truncates: 0.5 becomes 128.
    auto byte = [](float v) { return static_cast<uint32_t>(Mathf::Clamp01(v) * 255.0f + 0.5f); };
    for (size_t i = 0; i < px_.size(); ++i) {
        const Color& c = px_[i];
        // Undoes the premultiplication. Tiny alphas take the fill colour instead, since dividing
        // by them would magnify rounding noise.
        Color s = c.a > 0.002f ? Color{c.r / c.a, c.g / c.a, c.b / c.a, c.a} : fill;
        // Red goes in the lowest byte and alpha in the highest, which is R, G, B, A in memory on a
        // little-endian machine.
        img.pixels[i] = byte(s.r) | (byte(s.g) << 8) | (byte(s.b) << 16) | (byte(s.a) << 24);
    }
    return img;
}

ArtCanvas::Paint ArtCanvas::Solid(Color c) {
    return [c](Vec2) { return c; };
}
ArtCanvas::Paint ArtCanvas::Vertical(float y0, Color top, float y1, Color bottom) {
    return [=](Vec2 p) { return Color::Lerp(top, bottom, Mathf::InverseLerp(y0, y1, p.y)); };
}
ArtCanvas::Paint ArtCanvas::Radial(Vec2 centre, float radius, Color inner, Color outer) {
    return [=](Vec2 p) {
        return Color::Lerp(inner, outer, Mathf::Clamp01(Vec2::Distance(p, centre) / radius));
    };
}

ArtCanvas::Shape ArtCanvas::Circle(Vec2 c, float r) {
    return [=](Vec2 p) { return Vec2::Distance(p, c) - r; };
}
// Scales space so the ellipse becomes a unit circle, then divides by the gradient to get back to
// pixels. With radii (10, 5), a point 12 along x has k = 1.2 and gl = 0.12, giving 1.2 * 0.2 /
// 0.12 = 2.
ArtCanvas::Shape ArtCanvas::Ellipse(Vec2 c, Vec2 radii) {
    return [=](Vec2 p) {
        Vec2 q{(p.x - c.x) / radii.x, (p.y - c.y) / radii.y};
        float k = q.Magnitude();
        // First-order distance: exact on the axes, close enough for soft art elsewhere.
        Vec2 g{q.x / radii.x, q.y / radii.y};
        float gl = g.Magnitude();
        // At the centre the gradient vanishes, so the depth there is given directly as the smaller
        // radius.
        return gl > 1e-6f ? k * (k - 1) / gl : -std::min(radii.x, radii.y);
    };
}
ArtCanvas::Shape ArtCanvas::RoundedRect(Vec2 c, Vec2 half, float r) {
    // A radius larger than a half side would turn the inner box inside out; at the limit the shape
    // becomes a pill or a circle.
    r = std::min({r, half.x, half.y});
    return [=](Vec2 p) {
        float qx = std::fabs(p.x - c.x) - (half.x - r), qy = std::fabs(p.y - c.y) - (half.y - r);
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        // This is the distance to a box shrunk by r, less r, which rounds the corners. The square
        // root counts outside that box and the min term inside it: with half (10, 10) and r = 4,
        // the centre gives 0 - 6 - 4 = -10.
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r;
    };
}
// The band lies on both sides of the edge, so its full width is twice halfWidth: a circle of 10
// with halfWidth 2 covers 8 to 12.
ArtCanvas::Shape ArtCanvas::Ring(Shape s, float halfWidth) {
    return [=](Vec2 p) { return std::fabs(s(p)) - halfWidth; };
}
ArtCanvas::Shape ArtCanvas::Capsule(Vec2 a, Vec2 b, float r) {
    return [=](Vec2 p) {
        Vec2 pa = p - a, ba = b - a;
        // h is the nearest point's position along the segment, clamped to its ends, which makes
        // the caps round. The lower bound on the divisor lets a equal b; the result is then a
        // circle.
        float h = Mathf::Clamp01(Vec2::Dot(pa, ba) / std::max(1e-6f, Vec2::Dot(ba, ba)));
        return (pa - ba * h).Magnitude() - r;
    };
}
// Needs at least one point, because the closure reads v[0]. The smallest squared distance to an
// edge gives the size, with a single square root at the end, and the sign comes from counting
// crossings.
ArtCanvas::Shape ArtCanvas::Polygon(std::vector<Vec2> v) {
    return [v](Vec2 p) {
        float d = Vec2::Dot(p - v[0], p - v[0]);
        float s = 1;
        for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            Vec2 e = v[j] - v[i], w = p - v[i];
            Vec2 b = w - e * Mathf::Clamp01(Vec2::Dot(w, e) / std::max(1e-6f, Vec2::Dot(e, e)));
            d = std::min(d, Vec2::Dot(b, b));
            // The sign flips for each edge that spans p's height and passes on one side of p, so
            // an odd count means inside, whichever way the points wind. Pairing >= with < makes a
            // vertex shared by two edges count once.
            bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
ArtCanvas::Shape ArtCanvas::Star(Vec2 c, float outer, float inner, int points, float degrees) {
    std::vector<Vec2> v;
    for (int i = 0; i < points * 2; ++i) {
        // Corners are 180 / points degrees apart and alternate between the radii: five points give
        // ten corners, 36 degrees apart. Since y points down, a start of -90 puts the first tip at
        // the top.
        float a =
            (degrees + 180.0f * static_cast<float>(i) / static_cast<float>(points)) * kDeg2Rad;
        float r = (i % 2 == 0) ? outer : inner;
        v.push_back(c + Vec2{std::cos(a) * r, std::sin(a) * r});
    }
    return Polygon(v);
}
ArtCanvas::Shape ArtCanvas::Union(Shape a, Shape b) {
    return [=](Vec2 p) { return std::min(a(p), b(p)); };
}
ArtCanvas::Shape ArtCanvas::Intersect(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), b(p)); };
}
// Negating b swaps its inside and outside, so this is a intersected with everything that is not b.
ArtCanvas::Shape ArtCanvas::Subtract(Shape a, Shape b) {
    return [=](Vec2 p) { return std::max(a(p), -b(p)); };
}
ArtCanvas::Shape ArtCanvas::Offset(Shape s, Vec2 by) {
    // Moving the sample point back by the offset moves the shape forward by it.
    return [=](Vec2 p) { return s(p - by); };
}

// The round caps reach past the arms, so the glyph extends to r + t / 2 from the centre.
ArtCanvas::Shape ArtCanvas::Plus(Vec2 c, float r, float t) {
    return Union(Capsule(c + Vec2{-r, 0}, c + Vec2{r, 0}, t / 2),
                 Capsule(c + Vec2{0, -r}, c + Vec2{0, r}, t / 2));
}
ArtCanvas::Shape ArtCanvas::Cross(Vec2 c, float r, float t) {
    // r over the square root of two on both axes makes the diagonal arms as long as those of Plus.
    float k = r * 0.7071f;
    return Union(Capsule(c + Vec2{-k, -k}, c + Vec2{k, k}, t / 2),
                 Capsule(c + Vec2{-k, k}, c + Vec2{k, -k}, t / 2));
}
ArtCanvas::Shape ArtCanvas::Check(Vec2 c, float r, float t) {
    // Both strokes share the point (-0.2r, 0.55r), where their round caps merge into a smooth
    // joint.
    return Union(Capsule(c + Vec2{-0.7f * r, 0.05f * r}, c + Vec2{-0.2f * r, 0.55f * r}, t / 2),
                 Capsule(c + Vec2{-0.2f * r, 0.55f * r}, c + Vec2{0.75f * r, -0.5f * r}, t / 2));
}
ArtCanvas::Shape ArtCanvas::Heart(Vec2 c, float r) {
    float k = r * 0.5f;
    Shape lobes = Union(Circle(c + Vec2{-k, -0.3f * r}, 0.55f * r),
                        Circle(c + Vec2{k, -0.3f * r}, 0.55f * r));
    Shape point = Polygon({c + Vec2{-1.02f * r, -0.12f * r}, c + Vec2{1.02f * r, -0.12f * r},
                           c + Vec2{0, 0.95f * r}});
    return Union(lobes, point);
}
ArtCanvas::Shape ArtCanvas::Gear(Vec2 c, float r, int teeth) {
    Shape body = Circle(c, r * 0.72f);
    Shape teethShape = [=](Vec2 p) {
        Vec2 d = p - c;
        float a = std::atan2(d.y, d.x);
        float sector = 2 * kPi / static_cast<float>(teeth);
        // Folds the angle into one sector, so a single tooth stands for all of them. With 8 teeth
        // a sector is 45 degrees and local runs from -22.5 to 22.5. Adding 10 pi keeps fmod's
        // input positive and is a whole number of sectors, so nothing rotates.
        float local = std::fmod(a + 10 * kPi, sector) - sector / 2;
        float len = d.Magnitude();
        // Rebuilds the point in the tooth's own axes. The tooth runs from about 0.54r to 1.02r,
        // starting well inside the 0.72r body so that no gap opens between them.
        Vec2 q{std::cos(local) * len, std::sin(local) * len};
        // a tooth: a rounded box along the local x axis
        float qx = std::fabs(q.x - r * 0.78f) - r * 0.2f, qy = std::fabs(q.y) - r * 0.15f;
        float ox = std::max(qx, 0.0f), oy = std::max(qy, 0.0f);
        return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.0f) - r * 0.04f;
    };
    return Subtract(Union(body, teethShape), Circle(c, r * 0.3f));
}
ArtCanvas::Shape ArtCanvas::Lightning(Vec2 c, float r) {
    return Polygon({c + Vec2{0.15f * r, -r}, c + Vec2{-0.55f * r, 0.12f * r},
                    c + Vec2{-0.05f * r, 0.12f * r}, c + Vec2{-0.25f * r, r},
                    c + Vec2{0.55f * r, -0.2f * r}, c + Vec2{0.05f * r, -0.2f * r}});
}
ArtCanvas::Shape ArtCanvas::Arrow(Vec2 c, float r, float degrees) {
    float a = degrees * kDeg2Rad;
    Vec2 f{std::cos(a), -std::sin(a)}, s{-f.y, f.x};  // y down: positive degrees turn up
    // The corners follow the outline in order: tip, barb, notch, two tail corners, notch, barb.
    // The notches sit 0.05r ahead of the barbs, which sweeps the head back slightly.
    return Polygon({c + f * r, c + s * (0.7f * r), c + s * (0.28f * r) + f * 0.05f * r,
                    c + s * (0.28f * r) - f * r, c - s * (0.28f * r) - f * r,
                    c - s * (0.28f * r) + f * 0.05f * r, c - s * (0.7f * r)});
}
ArtCanvas::Shape ArtCanvas::Drop(Vec2 c, float r) {
    Vec2 head = c + Vec2{0, -0.3f * r};
    float hr = 0.62f * r;
    // The triangle's upper corners lie about 0.99 of the head's radius from its centre, just
    // inside the circle, so they do not stick out where the two shapes meet.
    return Union(Circle(head, hr), Polygon({head + Vec2{-hr * 0.93f, hr * 0.35f},
                                            head + Vec2{hr * 0.93f, hr * 0.35f}, c + Vec2{0, r}}));
}

Image ArtCanvas::Panel(int w, int h, float radius, Color top, Color bottom, Color border, float bw,
                       bool shadow, int* borderOut) {
    ArtCanvas cv(w, h);
    // Padding leaves room for the soft edge and the shadow. For h = 64 with a shadow, the panel
    // covers rows 4 to 57 and the shadow 7 to 60, fading out at 62.5, still inside the image.
    float pad = shadow ? 4.0f : 1.0f;
    Vec2 c{w * 0.5f, h * 0.5f - (shadow ? 1.5f : 0.0f)};
    Vec2 half{w * 0.5f - pad, h * 0.5f - pad - (shadow ? 1.5f : 0.0f)};
    if (shadow) cv.Fill(RoundedRect(c + Vec2{0, 3}, half, radius), Color{0, 0, 0, 0.35f}, 5.0f);
    cv.GlossyRoundedRect(c, half, radius, top, bottom, border, bw);
    // The slice border covers the corner radius, the padding and 2 spare pixels: radius 12 with a
    // shadow gives 18.
    if (borderOut) *borderOut = static_cast<int>(std::ceil(radius + pad + 2));
    return cv.ToImage();
}

}  // namespace hx
