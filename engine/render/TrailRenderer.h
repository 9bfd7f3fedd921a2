#pragma once

#include <deque>

#include "engine/render/Renderer.h"

namespace hx {

// A ribbon behind a moving object: points are dropped as it moves and fade out after time
// seconds; width and colour run from the start (newest) to the end (oldest).
class TrailRenderer : public Renderer {
public:
    // Recipe values: "time", "startWidth", "endWidth", "startColor", "endColor",
    // "minVertexDistance", "emitting", plus the sorting values of Renderer.
    void Configure(const RecordReader& values) override;
    void OnEnable() override;
    void LateUpdate() override;
    void Submit(DrawList& list) override;

    void Clear();
    int positionCount() const { return static_cast<int>(points_.size()); }

    float time = 0.4f;
    float startWidth = 0.3f;
    float endWidth = 0.0f;
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float minVertexDistance = 0.05f;
    bool emitting = true;

private:
    struct Point {
        Vec2 position;
        float born;
    };
    std::deque<Point> points_;
};

}  // namespace hx
