/*
 * Flies a won amount to its counter. AnimateCoins and AnimateLife both lead to Animate, which
 * shows the amount through PopupText and sends kIcons icons off through StartAnim. Their random
 * delays make the landing order unknown, so the icons share one count of landings, and the one
 * that completes it starts the closing delay before callBack.
 */
#include "game/ui/TopPanel.h"

#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Templates.h"
#include "engine/core/Transform.h"
#include "engine/tween/DOTween.h"
#include "engine/tween/TweenShortcuts.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/popup/UiSounds.h"
#include "game/ui/CoinsLabel.h"
#include "game/ui/LifeLabel.h"
#include "game/ui/ScreenRandom.h"

namespace hexpop {

void TopPanel::Configure(const hx::RecordReader& values) {
    values.Field("coisTextTemplate", coisTextTemplate).Field("fxTemplate", fxTemplate);
}

float TopPanel::WorldPerCanvasUnit() const {
    auto* canvas = GetComponentInParent<hx::Canvas>();
    const float s = canvas ? canvas->rootCanvas()->scaleFactor() : 1;
    // Falls back to 1 without a canvas or with a scale that is not positive, so distances
    // multiplied by it never collapse to zero.
    return s > 0 ? s : 1;
}

void TopPanel::AnimateCoins(hx::Vec3 startPosition, const std::string& rewardDataCount,
                            std::function<void()> callBack) {
    Animate(fxTemplate, "coins", coinsLabel.Get(), startPosition, rewardDataCount,
            std::move(callBack));
}

void TopPanel::AnimateLife(hx::Vec3 startPosition, const std::string& rewardDataCount,
                           std::function<void()> callBack) {
    Animate(fxTemplate, "heats", lifeLabel.Get(), startPosition, rewardDataCount,
            std::move(callBack));
}

void TopPanel::Animate(const std::string& fx, const std::string& clip, Label* label,
                       hx::Vec3 startPosition, const std::string& text,
                       std::function<void()> callBack) {
    // With no counter or icon there is nowhere to fly to; callBack still runs, at once, so a
    // caller waiting for it goes on.
    if (!label || !label->icon) {
        if (callBack) callBack();
        return;
    }
    hx::UiImage* icon = label->icon.Get();
    const hx::Vec3 target = icon->transform().position();
    PopupText(startPosition, text);

    // What the four flights share: how many have landed.
    struct Flight {
        int landed = 0;
    };
    // Each icon stores its own copy of arrive. The count sits behind a shared pointer because a
    // plain captured int would be counted separately in each copy and never reach kIcons.
    auto flight = std::make_shared<Flight>();
    hx::Ref<TopPanel> self(this);
    hx::Ref<Label> labelRef(label);
    auto arrive = [self, labelRef, flight, fx, clip, target, callBack] {
        if (!self) return;
        TopPanel& panel = *self.Get();
        // Icons land close together; while the handle still tests true no further punch starts, so
        // punches do not pile up on a counter that is already scaled.
        if (labelRef && !panel.doPunchScale) {
            panel.doPunchScale =
                hx::DOPunchScale(labelRef->transform(), {0.2f, 0.2f, 0.2f}, 0.2f, 10, 1)
                    .SetUpdate(true)
                    .SetTarget(&panel.transform());
        }
        if (!fx.empty())
            if (hx::GameObject* burst =
                    hx::Engine::Current().templates().Instantiate(fx, &panel.transform())) {
                burst->transform().SetPosition(target);
                burst->transform().SetLocalScale({1, 1, 1});
            }
        // Only the first landing makes a sound; those before the last one then return on the next
        // line.
        if (++flight->landed == 1) UiSounds::Play(clip);
        if (flight->landed < kIcons) return;
        panel.transform().SetLocalScale({1, 1, 1});
        // callBack may destroy the panel, so self is tested after it, not before.
        hx::DOTween::DelayedCall(0.5f, [self, callBack] {
            if (callBack) callBack();
            if (self) hx::DOTween::Kill(&self->transform());
        }).SetTarget(&panel.transform());
    };

    hx::Random& random = ScreenRandom();
    // The jitter reaches half the spread each way: at a scale factor of 0.5 the spread is 50
    // pixels and an icon starts at most 25 from the start on each axis.
    const float spread = kSpread * WorldPerCanvasUnit();
    auto* iconRect = dynamic_cast<hx::RectTransform*>(&icon->transform());
    const hx::Vec2 size = iconRect ? iconRect->rect().size() : hx::Vec2{100, 100};
    for (int i = 0; i < kIcons; ++i) {
        auto* go = hx::GameObject::CreateWith<hx::RectTransform>("FlyingIcon", &transform());
        auto* rt = static_cast<hx::RectTransform*>(&go->transform());
        // With both anchors on one point, the size delta set next is the icon's full size,
        // whatever the panel measures.
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta(size);
        auto* image = go->AddComponent<hx::UiImage>();
        image->SetSprite(icon->spriteName());
        image->preserveAspect = true;
        image->raycastTarget = false;
        const hx::Vec3 jitter{(random.Value() - 0.5f) * spread, (random.Value() - 0.5f) * spread,
                              0};
        go->transform().SetPosition(startPosition + jitter);
        StartAnim(&go->transform(), target, arrive);
    }
}

void TopPanel::StartAnim(hx::Transform* clone, hx::Vec3 targetPos, std::function<void()> callback) {
    if (!clone) return;
    hx::Random& random = ScreenRandom();
    const float delay = random.Value() * 0.5f;
    const float angle = static_cast<float>(random.Range(0, 360));
    // Zero scale keeps the icon out of sight during its delay.
    clone->SetLocalScale({0, 0, 0});
    hx::Ref<hx::GameObject> object(&clone->gameObject());
    hx::Sequence all = hx::DOTween::Sequence().SetUpdate(true).SetTarget(&transform());
    all.AppendInterval(delay);
    // Growth, turn and move start together after the delay. The move takes 0.3 s of the 0.5 s
    // growth, so the icon lands at about 1.1 times its size, in the overshoot, 0.3 to 0.8 s after
    // the call.
    all.Append(hx::DOScale(*clone, 1.0f, 0.5f).SetEase(hx::EEase::OutBack));
    all.Join(hx::DORotate(*clone, angle, 0.3f).SetEase(hx::EEase::Linear));
    all.Join(hx::DOMove(*clone, targetPos, 0.3f)
                 .SetEase(hx::EEase::Linear)
                 .OnComplete([object, callback] {
                     if (callback) callback();
                     if (object) {
                         // Hidden at once, since destruction may be deferred.
                         object->SetActive(false);
                         hx::GameObject::Destroy(object.Get());
                     }
                 }));
}

void TopPanel::PopupText(hx::Vec3 position, const std::string& label) {
    if (coisTextTemplate.empty()) return;
    // A sibling of the panel, not a child, so scaling the panel leaves the text alone.
    hx::Transform* parent = transform().parent();
    hx::GameObject* go = hx::Engine::Current().templates().Instantiate(coisTextTemplate, parent);
    if (!go) return;
    go->transform().SetPosition(position);
    const std::vector<hx::Text*> texts = go->GetComponentsInChildren<hx::Text>(true);
    if (texts.empty()) {
        hx::GameObject::Destroy(go);
        return;
    }
    hx::Ref<hx::GameObject> object(go);
    const hx::Vec3 up = position + hx::Vec3{0, kTextRise * WorldPerCanvasUnit(), 0};
    // Linked to the text's object, so the sequence ends with it if that is destroyed early.
    hx::Sequence s = hx::DOTween::Sequence().SetUpdate(true).SetLink(go);
    s.Append(hx::DOMove(go->transform(), up, 1.0f));
    for (hx::Text* text : texts) {
        text->SetText(label);
        hx::Color c = text->color();
        // The template's own alpha is the fade's goal, so a half transparent outline stays so. The
        // fade in runs from 0 to 0.5 s, the rise ends at 1 s, and the fade out lasts until 1.5 s,
        // when the object is destroyed.
        const float alpha = c.a;
        c.a = 0;
        text->SetColor(c);
        s.Insert(0, hx::DOFade(*text, alpha, 0.5f));
        s.Insert(1.0f, hx::DOFade(*text, 0, 0.5f));
    }
    s.OnComplete([object] {
        if (object) hx::GameObject::Destroy(object.Get());
    });
}

void TopPanel::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("TopPanel").Field("coinsLabel", coinsLabel);
}

}  // namespace hexpop
