#pragma once

#include <functional>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/DrawList.h"

namespace hx {

// Procedural art drawn once at start-up: anti-aliased shapes from signed distances, filled
// with paints (solid, gradients), composited "over" in premultiplied floats. Coordinates are
// pixels with the origin at the top-left and y down, like the image's rows.
class ArtCanvas {
public:
    // Signed distance to a shape's edge in pixels: negative inside.
    using Shape = std::function<float(Vec2)>;
    using Paint = std::function<Color(Vec2)>;

    ArtCanvas(int width, int height);
    int width() const { return width_; }
    int height() const { return height_; }

    // Fills shape with paint. softness is the width of the anti-aliased edge in pixels
    // (1 for crisp edges, larger for soft shadows and glows); opacity scales the result.
    void Fill(const Shape& shape, const Paint& paint, float softness = 1.0f, float opacity = 1.0f);
    void Fill(const Shape& shape, Color colour, float softness = 1.0f);
    // A soft radial glow: colour at the centre fading to nothing at radius.
    void Glow(Vec2 centre, float radius, Color colour, float falloff = 2.0f);
    // A shaded sphere: radial shading from a light at the upper left, a darker rim and
    // outline, a glossy highlight and a faint reflected light at the bottom.
    void ShadedBall(Vec2 centre, float radius, Color base, float outline = 2.5f);
    // The same shading over an arbitrary shape (no highlight; for gems, bodies, buttons).
    void ShadeShape(const Shape& shape, Vec2 lightCentre, float extent, Color base);
    // Glossy rounded rectangle: vertical gradient, darker border, top sheen.
    void GlossyRoundedRect(Vec2 centre, Vec2 halfSize, float radius, Color top, Color bottom,
                           Color border, float borderWidth);

    // Straight-alpha RGBA8; fully transparent pixels take the nearest colour so that
    // bilinear sampling leaves no dark fringe.
    Image ToImage() const;

    // Paints.
    static Paint Solid(Color c);
    static Paint Vertical(float y0, Color top, float y1, Color bottom);
    static Paint Radial(Vec2 centre, float radius, Color inner, Color outer);

    // Shapes (distance functions).
    static Shape Circle(Vec2 centre, float radius);
    static Shape Ellipse(Vec2 centre, Vec2 radii);
    static Shape RoundedRect(Vec2 centre, Vec2 halfSize, float radius);
    static Shape Ring(Shape shape, float halfWidth);  // an outline along shape's edge
    static Shape Capsule(Vec2 a, Vec2 b, float radius);
    static Shape Polygon(std::vector<Vec2> points);
    static Shape Star(Vec2 centre, float outer, float inner, int points, float degrees = -90);
    static Shape Union(Shape a, Shape b);
    static Shape Intersect(Shape a, Shape b);
    static Shape Subtract(Shape a, Shape b);  // a without b
    static Shape Offset(Shape s, Vec2 by);

    // Glyph-like shapes for icons, centred, fitting a circle of radius r.
    static Shape Plus(Vec2 c, float r, float thickness);
    static Shape Cross(Vec2 c, float r, float thickness);
    static Shape Check(Vec2 c, float r, float thickness);
    static Shape Heart(Vec2 c, float r);
    static Shape Gear(Vec2 c, float r, int teeth);
    static Shape Lightning(Vec2 c, float r);
    static Shape Arrow(Vec2 c, float r, float degrees);  // points towards degrees (0 = right)
    static Shape Drop(Vec2 c, float r);                  // map pin / tear shape, point down

    // A nine-slice panel image (rounded, gradient, border, shadow) and its border size.
    static Image Panel(int width, int height, float radius, Color top, Color bottom, Color border,
                       float borderWidth, bool shadow, int* borderOut = nullptr);

private:
    int width_, height_;
    std::vector<Color> px_;  // premultiplied
};

Color Lighter(Color c, float amount);  // towards white
Color Darker(Color c, float amount);   // towards black
Color Hsv(float hueDegrees, float saturation, float value, float alpha = 1);

}  // namespace hx
