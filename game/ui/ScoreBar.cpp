/*
 * Turns a score into slider progress and stars. InitProgress must come first, since it stores the
 * thresholds and clears the flags; UpdateProgress then moves the slider and starts a flight for
 * each newly reached star. A flight goes from ActivateStar through a delayed StarArrived to
 * AnimateStar, whose end lights the screen star, raises StarActivated and returns the pooled
 * object. The flag in _starsActivated is set when the flight is scheduled, so LitStars counts a
 * star before it shows.
 */
#include "game/ui/ScoreBar.h"

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/popup/UiSounds.h"
#include "game/shooting/PoolObject.h"
#include "game/shooting/Targetable.h"
#include "game/system/BallCollectEventArgs.h"
#include "game/system/EventManager.h"
#include "game/ui/ScreenRandom.h"

namespace hexpop {

void ScoreBar::Configure(const hx::RecordReader& values) {
    values.Field("starTemplate", starTemplate).Field("starEffectTemplate", starEffectTemplate);
    values.Field("raysTemplate", raysTemplate);
}

void ScoreBar::InitProgress(const std::vector<int>& starScore) {
    _starScore = starScore;
    _starsActivated = {};
    // The maximum lies 15% beyond the last threshold: a last score of 1000 gives 1150, so the
    // slider is not yet full when the last star is reached.
    if (slider && !_starScore.empty())
        slider->SetMaxValue(static_cast<float>(_starScore.back()) * 1.15f);
    // The first two markers sit along the bar in proportion to their scores; the third
    // stays at the bar's end where the layout put it.
    auto* rect = dynamic_cast<hx::RectTransform*>(&transform());
    // The third score is the divisor below, so it must be above zero.
    if (rect && _starScore.size() >= 3 && _starScore[2] > 0 && starsContainer[2]) {
        float left = rect->rect().xMin();
        float third = starsContainer[2]->localPosition().x;
        for (int i = 0; i < 2; ++i) {
            if (!starsContainer[static_cast<size_t>(i)]) continue;
            hx::Transform& marker = *starsContainer[static_cast<size_t>(i)];
            hx::Vec3 p = marker.localPosition();
            // With left -200, third 200 and scores 250 and 1000, the marker lands at -200 + 400 *
            // 0.25 = -100.
            p.x = left + (third - left) * static_cast<float>(_starScore[static_cast<size_t>(i)]) /
                             static_cast<float>(_starScore[2]);
            p.z = 0;
            marker.SetLocalPosition(p);
        }
    }
    for (auto& star : stars)
        if (star) star->SetActive(false);
}

void ScoreBar::UpdateProgress(int score) {
    if (slider) slider->SetValue(static_cast<float>(score));
    ActivateStar(score);
}

int ScoreBar::LitStars() const {
    int n = 0;
    for (bool lit : _starsActivated) n += lit ? 1 : 0;
    return n;
}

void ScoreBar::ActivateStar(int score) {
    for (size_t i = 0; i < _starScore.size() && i < _starsActivated.size(); ++i) {
        // One jump in score may pass several thresholds, so the loop carries on; a flag already
        // set keeps a star from flying twice.
        if (score < _starScore[i] || _starsActivated[i]) continue;
        _starsActivated[i] = true;
        // Without a star object the flight is skipped, but the sounds, the lit star and the event
        // still come.
        hx::GameObject* star = starTemplate.empty() ? nullptr : PoolObject::GetPool(starTemplate);
        if (star) {
            hx::Vec3 at{};
            if (hx::Camera* camera = hx::Camera::main()) at = camera->transform().position();
            hx::Vec2 jitter = ScreenRandom().InsideUnitCircle();
            // Starts within 0.1 units of the camera's centre, at z 0 instead of the camera's own
            // depth.
            star->transform().SetPosition({at.x + jitter.x * 0.1f, at.y + jitter.y * 0.1f, 0});
            // A pooled star has just jumped from its last place; clearing keeps the trail from
            // streaking across the gap.
            if (auto* trail = star->GetComponent<hx::TrailRenderer>()) trail->Clear();
            // AnimateStar switches the animator off for the flight, so a reused star needs it on
            // again.
            if (auto* animator = star->GetComponentInChildren<hx::Animator>(true))
                animator->SetEnabled(true);
        }
        UiSounds::Play("getStar");
        hx::DOTween::DelayedCall(1.5f, [] { UiSounds::Play("swish_1"); }).SetLink(this);
        hx::Ref<ScoreBar> self(this);
        hx::Ref<hx::GameObject> flying(star);
        const int index = static_cast<int>(i);
        hx::DOTween::DelayedCall(kFlightDelay, [self, flying, index] {
            if (self) self->StarArrived(index, flying);
        }).SetLink(this);
    }
}

void ScoreBar::StarArrived(int index, hx::Ref<hx::GameObject> star) {
    // Without a star object to light, the bar itself is the target.
    hx::Ref<hx::GameObject> lit = stars[static_cast<size_t>(index)];
    hx::Transform* litTransform = lit ? &lit->transform() : &transform();
    // The flying star is in the world; the lit star is on the screen.
    const hx::Vec3 screen = litTransform->position();
    hx::Vec3 target = screen;
    if (hx::Camera* camera = hx::Camera::main()) {
        target = camera->ScreenToWorldPoint({screen.x, screen.y, 0});
        target.z = 0;
    }
    // The callback captures copies and Refs instead of this, so it does not depend on the bar
    // outliving the flight.
    std::string effect = starEffectTemplate;
    hx::Ref<hx::Transform> effectParent(litTransform->parent());
    auto arrive = [lit, screen, effect, effectParent, star] {
        if (lit) lit->SetActive(true);
        auto& templates = hx::Engine::Current().templates();
        if (!effect.empty() && effectParent && templates.Has(effect))
            if (hx::GameObject* fx = templates.Instantiate(effect, effectParent.Get()))
                fx->transform().SetPosition(screen);
        BallCollectEventArgs args;
        args.targetObject = star ? star->GetComponent<Targetable>() : nullptr;
        EventManager::Get<EGameEvent::StarActivated>().Invoke(args);
        // Returned last, because the event's arguments still carry this star's Targetable.
        if (star) PoolObject::Return(star.Get());
    };
    if (star)
        AnimateStar(star.Get(), target, arrive);
    else
        arrive();
}

void ScoreBar::AnimateStar(hx::GameObject* star, hx::Vec3 targetPos,
                           std::function<void()> callBack) {
    // An animator left running could overwrite the transform that the tweens drive.
    if (auto* animator = star->GetComponentInChildren<hx::Animator>(true))
        animator->SetEnabled(false);
    hx::Transform& t = star->transform();
    hx::Tween all = hx::DOTween::Sequence().SetLink(star);
    all.Append(hx::DOMove(t, targetPos, 0.5f).SetEase(hx::EEase::InBack));
    // Joined to the move, so the spin and the shrink share its 0.5 s, and callBack runs once all
    // three end.
    all.Join(hx::DORotate(t, 1000.0f, 0.5f));
    all.Join(hx::DOScale(t, 0.5f, 0.5f));
    all.OnComplete(std::move(callBack));
}

}  // namespace hexpop
