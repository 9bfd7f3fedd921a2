/*
 * Scrolls a content rect behind a viewport by dragging, inertia and an elastic return. The drag
 * handlers move the content from positions stored at the start of the drag, while LateUpdate
 * measures its velocity during the drag and moves it afterwards. Both rely on CalculateOffset,
 * which compares content and view in the viewport's local space. Scrolling moves pass through
 * SetContentAnchoredPosition, which holds locked axes and reports changes.
 */
#include "engine/ui/ScrollRect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

HX_ENUM_NAMES(hx::ScrollRect::EMovementType,
              {hx::ScrollRect::EMovementType::Unrestricted, "Unrestricted"},
              {hx::ScrollRect::EMovementType::Elastic, "Elastic"},
              {hx::ScrollRect::EMovementType::Clamped, "Clamped"});

namespace hx {

namespace {

// Unity's critically damped spring towards target.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
    // Keeps the division below finite when elasticity is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    // Approximates e to the power -x with a polynomial, which stays between 0 and 1 even for a
    // long frame.
    float exp = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * exp;
    float output = target + (change + temp) * exp;
    // True once the step has passed the target: from 0 towards 10, an output of 11 snaps to 10 and
    // the velocity becomes 0.
    if ((target - current > 0) == (output > target)) {
        output = target;
        velocity = dt > 0 ? (output - target) / dt : 0;
    }
    return output;
}

}  // namespace

void ScrollRect::Configure(const RecordReader& values) {
    values.Field("content", contentPath_);
    values.Field("viewport", viewportPath_);
    values.Field("horizontal", horizontal);
    values.Field("vertical", vertical);
    values.Field("movementType", movementType);
    values.Field("elasticity", elasticity);
    values.Field("inertia", inertia);
    values.Field("decelerationRate", decelerationRate);
}

// Resolves the configured paths from this transform, keeping references that are already set.
// Without content the scrolling methods do nothing; without a viewport this object's own rect
// serves.
void ScrollRect::Awake() {
    auto find = [&](const std::string& path) -> RectTransform* {
        Transform* t = path.empty() ? nullptr : transform().Find(path);
        return t ? dynamic_cast<RectTransform*>(t) : nullptr;
    };
    if (!content_) content_ = find(contentPath_);
    if (!viewport_) viewport_ = find(viewportPath_);
}

RectTransform* ScrollRect::viewport() const {
    if (RectTransform* v = viewport_.Get()) return v;
    return dynamic_cast<RectTransform*>(&transform());
}

UiRect ScrollRect::ViewBounds() const {
    RectTransform* v = viewport();
    return v ? v->rect() : UiRect{};
}

UiRect ScrollRect::ContentBounds() const {
    RectTransform* c = content_.Get();
    RectTransform* v = viewport();
    if (!c || !v) return {};
    // Going through world space brings any scale or rotation between content and viewport into the
    // bounds.
    auto corners = c->GetWorldCorners();
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    for (auto& p : corners) {
        Vec2 l = v->InverseTransformPoint(p).xy();
        lo = {std::min(lo.x, l.x), std::min(lo.y, l.y)};
        hi = {std::max(hi.x, l.x), std::max(hi.y, l.y)};
    }
    UiRect b = UiRect::MinMax(lo, hi);
    // Content smaller than the view behaves as if it filled it, placed by its pivot.
    UiRect view = ViewBounds();
    Vec2 pivot = c->pivot();
    // With a view of 300, content of 100 and pivot.x 1, the left edge moves out by 200 and the
    // right edge stays, so the content rests against the right side.
    if (b.width < view.width) {
        float excess = view.width - b.width;
        b.x -= excess * pivot.x;
        b.width = view.width;
    }
    if (b.height < view.height) {
        float excess = view.height - b.height;
        b.y -= excess * pivot.y;
        b.height = view.height;
    }
    return b;
}

// Returns the shift that would close the gap between content and view after a move by delta, or
// zero if the view stays covered. Content starting 20 right of the view's left edge gives -20.
// ContentBounds is at least as large as the view, so one edge per axis is enough to correct.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
    Vec2 offset{};
    if (movementType == EMovementType::Unrestricted) return offset;
    UiRect view = ViewBounds(), content = ContentBounds();
    Vec2 min = content.min() + delta, max = content.max() + delta;
    if (horizontal) {
        if (min.x > view.xMin())
            offset.x = view.xMin() - min.x;
        else if (max.x < view.xMax())
            offset.x = view.xMax() - max.x;
    }
    if (vertical) {
        if (max.y < view.yMax())
            offset.y = view.yMax() - max.y;
        else if (min.y > view.yMin())
            offset.y = view.yMin() - min.y;
    }
    return offset;
}

// Dampens an overshoot so that it nears viewSize but does not reach it: 100 past the edge of a 200
// view gives about 43. The sign follows over.
float ScrollRect::RubberDelta(float over, float viewSize) {
    if (viewSize <= 0) return 0;
    return (1 - (1 / ((std::fabs(over) * 0.55f / viewSize) + 1))) * viewSize *
           (over < 0 ? -1.0f : 1.0f);
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
    RectTransform* c = content_.Get();
    if (!c) return;
    Vec2 cur = c->anchoredPosition();
    if (!horizontal) position.x = cur.x;
    if (!vertical) position.y = cur.y;
    // Returning here keeps onValueChanged quiet when nothing moves, or when the move was along a
    // locked axis.
    if (position == cur) return;
    c->SetAnchoredPosition(position);
    onValueChanged.Invoke(normalizedPosition());
}

// Passes the screen point as a world point, which holds under an overlay canvas.
Vec2 ScrollRect::LocalCursor(Vec2 screen) const {
    RectTransform* v = viewport();
    return v ? v->InverseTransformPoint(Vec3{screen, 0}).xy() : screen;
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Drops leftover inertia, so an earlier glide does not carry on into the new drag.
    velocity_ = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& data) {
    if (!isActiveAndEnabled() || !content_) return;
    // OnDrag works from these two starting points rather than adding up frame deltas, so errors do
    // not build up.
    pointerStartLocal_ = LocalCursor(data.position);
    contentStartPosition_ = content_->anchoredPosition();
    dragging_ = true;
}

void ScrollRect::OnDrag(PointerEventData& data) {
    if (!dragging_ || !isActiveAndEnabled() || !content_) return;
    Vec2 delta = LocalCursor(data.position) - pointerStartLocal_;
    Vec2 position = contentStartPosition_ + delta;
    Vec2 offset = CalculateOffset(position - content_->anchoredPosition());
    // Puts the content exactly on the edge. In elastic mode the damped overshoot is then given
    // back: an offset of -100 in a 200 view leaves it about 43 past the edge.
    position += offset;
    if (movementType == EMovementType::Elastic) {
        UiRect view = ViewBounds();
        if (offset.x != 0) position.x -= RubberDelta(offset.x, view.width);
        if (offset.y != 0) position.y -= RubberDelta(offset.y, view.height);
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    dragging_ = false;
}

void ScrollRect::LateUpdate() {
    RectTransform* c = content_.Get();
    if (!c) return;
    // Unscaled time keeps scrolling alive while game time is slowed or stopped.
    float dt = Time::unscaledDeltaTime();
    if (dt <= 0) return;
    Vec2 offset = CalculateOffset({});
    if (!dragging_ && (offset != Vec2{} || velocity_ != Vec2{})) {
        Vec2 position = c->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            float& pos = axis == 0 ? position.x : position.y;
            float& vel = axis == 0 ? velocity_.x : velocity_.y;
            float off = axis == 0 ? offset.x : offset.y;
            // Past an edge the spring replaces inertia on this axis. Speeds under 1 are cut to
            // zero, but the remaining offset keeps the spring running in the next frame.
            if (movementType == EMovementType::Elastic && off != 0) {
                float speed = vel;
                pos = SmoothDamp(pos, pos + off, speed, elasticity, dt);
                if (std::fabs(speed) < 1) speed = 0;
                vel = speed;
            } else if (inertia) {
                // The rate is the share of velocity left after one second, however the frames
                // divide it: 0.1 leaves a tenth.
                vel *= std::pow(decelerationRate, dt);
                if (std::fabs(vel) < 1) vel = 0;
                pos += vel * dt;
            } else {
                vel = 0;
            }
        }
        // Inertia may have carried the content past an edge in this step, so it is pulled back
        // before being applied.
        if (movementType == EMovementType::Clamped)
            position += CalculateOffset(position - c->anchoredPosition());
        SetContentAnchoredPosition(position);
    }
    if (dragging_ && inertia && hasPrev_) {
        Vec2 newVelocity = (c->anchoredPosition() - prevPosition_) / dt;
        // Blending smooths uneven pointer movement: a 0.02 second frame weighs 0.2, and frames of
        // 0.1 or longer replace the old velocity.
        velocity_ = Vec2::Lerp(velocity_, newVelocity, std::min(1.0f, dt * 10));
    }
    // Recorded outside drags too, so the first measurement of a drag covers one frame's movement
    // and not the time since the last drag.
    prevPosition_ = c->anchoredPosition();
    hasPrev_ = true;
}

float ScrollRect::horizontalNormalizedPosition() const {
    UiRect view = ViewBounds(), content = ContentBounds();
    // With nothing to scroll the result is 0 or 1, which also avoids dividing by a zero
    // difference.
    if (content.width <= view.width || Mathf::Approximately(content.width, view.width))
        return view.xMin() > content.xMin() ? 1.0f : 0.0f;
    // 0 shows the content's left end and 1 its right end. A view starting at 0 and 300 wide, over
    // content starting at -150 and 900 wide, gives 150 / 600 = 0.25.
    return (view.xMin() - content.xMin()) / (content.width - view.width);
}

// Measured from the bottom, so 1 is the top of the content.
float ScrollRect::verticalNormalizedPosition() const {
    UiRect view = ViewBounds(), content = ContentBounds();
    if (content.height <= view.height || Mathf::Approximately(content.height, view.height))
        return view.yMin() > content.yMin() ? 1.0f : 0.0f;
    return (view.yMin() - content.yMin()) / (content.height - view.height);
}

// Each axis is applied separately, so listeners can be called twice, the first time with the new x
// and the old y.
void ScrollRect::SetNormalizedPosition(Vec2 v) {
    SetNormalizedPosition(v.x, 0);
    SetNormalizedPosition(v.y, 1);
}

void ScrollRect::SetNormalizedPosition(float value, int axis) {
    RectTransform* c = content_.Get();
    if (!c) return;
    UiRect view = ViewBounds(), content = ContentBounds();
    float hidden = axis == 0 ? content.width - view.width : content.height - view.height;
    // Inverts the normalized formula: value 0.25 with 600 hidden and the view at 0 puts the
    // content's minimum at -150. The value is not limited to the range 0 to 1.
    float contentMin = (axis == 0 ? view.xMin() : view.yMin()) - value * hidden;
    float delta = contentMin - (axis == 0 ? content.xMin() : content.yMin());
    Vec2 p = c->anchoredPosition();
    if (std::fabs(delta) <= 0.01f) return;
    if (axis == 0)
        p.x += delta;
    else
        p.y += delta;
    // Written directly to the content, so this also moves an axis that is locked for dragging.
    c->SetAnchoredPosition(p);
    // Stops inertia on this axis, which would otherwise carry the content away from the position
    // just set.
    velocity_ = axis == 0 ? Vec2{0, velocity_.y} : Vec2{velocity_.x, 0};
    onValueChanged.Invoke(normalizedPosition());
}

}  // namespace hx
