#include "game/ui/UiBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/popup/UiSounds.h"

namespace hexpop::ui {

hx::RectTransform* Node(const std::string& name, hx::Transform* parent, hx::Vec2 anchor,
                        hx::Vec2 offset, hx::Vec2 size) {
    auto* go = hx::GameObject::CreateWith<hx::RectTransform>(name, parent);
    auto* rt = static_cast<hx::RectTransform*>(&go->transform());
    rt->SetAnchors(anchor, anchor);
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    rt->SetAnchoredPosition(offset);
    return rt;
}

hx::RectTransform* Fill(const std::string& name, hx::Transform* parent) {
    auto* go = hx::GameObject::CreateWith<hx::RectTransform>(name, parent);
    auto* rt = static_cast<hx::RectTransform*>(&go->transform());
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return rt;
}

hx::UiImage* Image(hx::RectTransform* node, const std::string& sprite, bool sliced) {
    auto* image = node->gameObject().AddComponent<hx::UiImage>();
    image->SetSprite(sprite);
    if (sliced) image->type = hx::UiImage::EType::Sliced;
    image->preserveAspect = !sliced;
    image->raycastTarget = false;
    return image;
}

hx::Text* Label(hx::RectTransform* node, const std::string& text, int size, hx::Color color,
                bool wrap) {
    auto* t = node->gameObject().AddComponent<hx::Text>();
    t->fontSize = size;
    t->fontStyle = hx::EFontStyle::Bold;
    t->alignment = hx::ETextAnchor::MiddleCenter;
    t->horizontalOverflow =
        wrap ? hx::EHorizontalWrapMode::Wrap : hx::EHorizontalWrapMode::Overflow;
    t->verticalOverflow = hx::EVerticalWrapMode::Overflow;
    t->raycastTarget = false;
    t->SetText(text);
    t->SetColor(color);
    return t;
}

hx::Text* Shadowed(hx::Text* text, hx::Color shadow) {
    const float d = std::max(2.0f, static_cast<float>(text->fontSize) * 0.05f);
    text->shadowColor = shadow;
    text->shadowOffset = {d * 0.6f, -d};
    return text;
}

void PlayClick() {
    UiSounds::Play("click");
}

}  // namespace hexpop::ui
