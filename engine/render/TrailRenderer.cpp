/*
 * Records where its object has been and draws the path as a strip of quads. LateUpdate expires old
 * points and adds new ones, oldest at the front; Submit works on a copy, so drawing leaves the
 * record unchanged. A point's age, measured against time, picks its width and colour.
 */
#include "engine/render/TrailRenderer.h"

#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace hx {

void TrailRenderer::Configure(const RecordReader& values) {
    Renderer::Configure(values);
    values.Field("time", time)
        .Field("startWidth", startWidth)
        .Field("endWidth", endWidth)
        .Field("startColor", startColor)
        .Field("endColor", endColor)
        .Field("minVertexDistance", minVertexDistance)
        .Field("emitting", emitting);
}

void TrailRenderer::OnEnable() {
    Renderer::OnEnable();
    points_.clear();  // a pooled object re-enabled elsewhere leaves no streak behind
}

void TrailRenderer::Clear() {
    points_.clear();
}

void TrailRenderer::LateUpdate() {
    float now = Time::time();
    while (!points_.empty() && now - points_.front().born > time) points_.pop_front();
    // Expiry runs before this test, so a trail that stops emitting still fades out.
    if (!emitting) return;
    Vec2 p = transform().position().xy();
    if (points_.empty() || Vec2::Distance(points_.back().position, p) >= minVertexDistance)
        points_.push_back({p, now});
}

void TrailRenderer::Submit(DrawList& list) {
    // A time of 0 would divide by zero below.
    if (!visible() || time <= 0) return;
    float now = Time::time();
    std::vector<Point> pts(points_.begin(), points_.end());
    Vec2 head = transform().position().xy();
    // The live position closes the gap between the last recorded point and the object.
    if (emitting && (pts.empty() || Vec2::Distance(pts.back().position, head) > 1e-4f))
        pts.push_back({head, now});
    if (pts.size() < 2) return;
    // Half the width goes to each side: with the default values, age 0.2 of 0.4 gives a width of
    // 0.15, so 0.075.
    auto widthAt = [&](float age) { return Mathf::Lerp(startWidth, endWidth, age / time) * 0.5f; };
    auto colourAt = [&](float age) {
        return Color::Lerp(startColor, endColor, Mathf::Clamp01(age / time));
    };
    DrawCommand cmd;
    cmd.texture = 0;
    ApplySortKeys(cmd);
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const Point& a = pts[i];
        const Point& b = pts[i + 1];
        Vec2 d = (b.position - a.position).Normalized();
        // Points at the same place have no direction, hence no normal.
        if (d.SqrMagnitude() == 0) continue;
        Vec2 n{-d.y, d.x};
        float ageA = now - a.born, ageB = now - b.born;
        float wa = widthAt(ageA), wb = widthAt(ageB);
        Color ca = colourAt(ageA), cb = colourAt(ageB);
        cmd.v[0] = {a.position - n * wa, {0, 1}, ca};
        cmd.v[1] = {b.position - n * wb, {1, 1}, cb};
        cmd.v[2] = {b.position + n * wb, {1, 0}, cb};
        cmd.v[3] = {a.position + n * wa, {0, 0}, ca};
        list.Add(cmd);
    }
}

}  // namespace hx
