/*
 * Builds the screens' common widgets by adding picture, text and canvas components to rectangles.
 * Counter combines the other helpers: a pill picture, an icon picture and a ShadowLabel.
 * ShadowLabel puts two texts under one node and returns the upper one, and SetShadowLabelText
 * relies on that arrangement to find the lower one again. The text helpers share SetUpLabel, so
 * both layers of a label have the same font and alignment.
 */
#include "game/ui/UiBuilder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/popup/UiSounds.h"
#include "game/system/GameManager.h"

namespace hexpop::ui {

namespace {
constexpr hx::Color kLabelShadow{0.10f, 0.05f, 0.20f, 0.55f};

void SetUpLabel(hx::Text* t, int size) {
    t->fontSize = size;
    t->fontStyle = hx::EFontStyle::Bold;
    t->alignment = hx::ETextAnchor::MiddleCenter;
    t->horizontalOverflow = hx::EHorizontalWrapMode::Overflow;
    t->verticalOverflow = hx::EVerticalWrapMode::Overflow;
    t->raycastTarget = false;
}
}  // namespace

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
    SetUpLabel(t, size);
    t->horizontalOverflow =
        wrap ? hx::EHorizontalWrapMode::Wrap : hx::EHorizontalWrapMode::Overflow;
    t->SetText(text);
    t->SetColor(color);
    return t;
}

hx::Text* Shadowed(hx::Text* text, hx::Color shadow) {
    // The drop is 5% of the font size but at least 2: size 60 gives d = 3 and an offset of {1.8,
    // -3}, while sizes up to 40 stay at 2. The size is read once, so a later fontSize change
    // leaves the shadow as it was.
    const float d = std::max(2.0f, static_cast<float>(text->fontSize) * 0.05f);
    text->shadowColor = shadow;
    text->shadowOffset = {d * 0.6f, -d};
    return text;
}

hx::GameObject* CreateCanvas(const std::string& name, int sortingOrder) {
    auto* go = hx::GameObject::CreateWith<hx::RectTransform>(name);
    auto* canvas = go->AddComponent<hx::Canvas>();
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<hx::CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    canvas->UpdateRootRect();
    return go;
}

hx::Text* ShadowLabel(hx::RectTransform* node, const std::string& text, int size, hx::Color color) {
    // Drawn first, so it sits under the label.
    hx::RectTransform* under = Fill("Shadow", node);
    under->SetAnchoredPosition({0, -static_cast<float>(size) * 0.06f});
    auto* s = under->gameObject().AddComponent<hx::Text>();
    SetUpLabel(s, size);
    // The shadow must stay one colour, so tags are stripped and markup is switched off for this
    // copy.
    s->supportRichText = false;
    s->SetText(hx::StripRichText(text));
    s->SetColor(kLabelShadow);
    auto* t = Fill("Face", node)->gameObject().AddComponent<hx::Text>();
    SetUpLabel(t, size);
    t->SetText(text);
    t->SetColor(color);
    return t;
}

void SetShadowLabelText(hx::Text* label, const std::string& text) {
    if (!label || label->text() == text) return;
    label->SetText(text);
    hx::Transform* parent = label->transform().parent();
    // The child is found by the name ShadowLabel gave it; renaming it there would leave the old
    // shadow behind the new text.
    if (hx::Transform* under = parent ? parent->Find("Shadow") : nullptr)
        if (auto* s = under->gameObject().GetComponent<hx::Text>())
            s->SetText(hx::StripRichText(text));
}

hx::Text* Counter(const std::string& name, hx::Transform* parent, const std::string& icon,
                  hx::Vec2 anchor, hx::Vec2 offset) {
    hx::RectTransform* pill = Node(name, parent, anchor, offset, {300, 100});
    Image(pill, "panel_dark", true);
    // The icon is centred on the pill's left edge, so 65 of its 130 units stick out there, and 15
    // above and below the 100-high pill.
    hx::RectTransform* badge = Node("Icon", pill, {0, 0.5f}, {0, 0}, {130, 130});
    Image(badge, icon);
    hx::RectTransform* amount = Node("Amount", pill, {0.5f, 0.5f}, {40, 0}, {200, 100});
    // The face text is returned, which is the one SetShadowLabelText expects for updates.
    return ShadowLabel(amount, "", 60, hx::Color::White());
}

std::string CoinsText() {
    auto* gm = GameManager::instance();
    return gm && gm->coins ? std::to_string(gm->coins->Resource) : "";
}

std::string LivesText() {
    auto* gm = GameManager::instance();
    return gm && gm->life ? std::to_string(gm->life->Resource) : "";
}

void PlayClick() {
    UiSounds::Play("click");
}

}  // namespace hexpop::ui
