/*
 * Plays a text that rises and fades over duration seconds, then returns its object to the pool.
 * StartAnim records the start point and shows the first frame, and Update moves the time on and
 * lets Place turn it into colour and position.
 */
#include "game/clearing/ScoreAnim.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/shooting/PoolObject.h"

namespace hexpop {

void ScoreAnim::Configure(const hx::RecordReader& values) {
    values.Field("duration", duration)
        .Field("rise", rise)
        .Field("followWorld", followWorld)
        .Field("playOnEnable", playOnEnable);
}

void ScoreAnim::OnEnable() {
    if (playOnEnable) StartAnim({});
}

hx::Text* ScoreAnim::label() const {
    return GetComponentInChildren<hx::Text>(true);
}

void ScoreAnim::StartAnim(const std::string& text) {
    origin_ = transform().position();
    elapsed_ = 0;
    playing_ = true;
    if (hx::Text* t = label()) {
        if (!text.empty()) t->SetText(text);
        if (auto* rect = dynamic_cast<hx::RectTransform*>(&t->transform())) {
            // Read on the first start only: Place moves the text, so a reused object would
            // otherwise begin where its last run ended.
            if (!haveAnchored_) anchored_ = rect->anchoredPosition();
            haveAnchored_ = true;
        }
    }
    Place(0);
}

void ScoreAnim::Update() {
    if (!playing_) return;
    elapsed_ += hx::Time::deltaTime();
    float t = duration > 0 ? hx::Mathf::Clamp01(elapsed_ / duration) : 1.0f;
    Place(t);
    if (t >= 1) {
        playing_ = false;
        PoolObject::Return(&gameObject());
    }
}

void ScoreAnim::Place(float t) {
    hx::Text* text = label();
    if (!text) return;
    // Fully visible for the first half, then fading out.
    hx::Color c = text->color();
    // At t 0.75 the alpha is 1 - 0.25 * 2 = 0.5.
    c.a = t < 0.5f ? 1.0f : 1.0f - (t - 0.5f) * 2.0f;
    text->SetColor(c);
    auto* rect = dynamic_cast<hx::RectTransform*>(&text->transform());
    if (!rect) return;
    if (!followWorld) {
        rect->SetAnchoredPosition({anchored_.x, anchored_.y + rise * t});
        return;
    }
    hx::Camera* cam = hx::Camera::main();
    hx::Canvas* canvas = text->GetComponentInParent<hx::Canvas>();
    if (!cam || !canvas) return;
    // The start point is projected anew at each step, so the text keeps its place in the world
    // when the camera moves.
    hx::Vec3 screen = cam->WorldToScreenPoint(origin_ + hx::Vec3{0, rise * t, 0});
    // Turns screen pixels into canvas units: pixel 300 at scale 2 becomes 150.
    float scale = canvas->scaleFactor() > 0 ? canvas->scaleFactor() : 1.0f;
    rect->SetAnchoredPosition({screen.x / scale, screen.y / scale});
}

}  // namespace hexpop
