#include "payment/deposit/DepositWidgets.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"

namespace hexpop::widgets {

hx::GameObject* WindowRoot(const std::string& name, int sortingOrder) {
    auto* go = hx::GameObject::CreateWith<hx::RectTransform>(name);
    auto* canvas = go->AddComponent<hx::Canvas>();
    // The popups' layer: a window opened from a shop popup draws and takes taps above it.
    canvas->sortingLayerName = kWindowLayer;
    canvas->sortingOrder = sortingOrder;
    auto* scaler = go->AddComponent<hx::CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    canvas->UpdateRootRect();
    hx::RectTransform* dim = Fill("Backdrop", &go->transform());
    hx::UiImage* shade = Image(dim, "", false);
    shade->SetColor({0, 0, 0, 0.6f});
    shade->raycastTarget = true;
    return go;
}

hx::UiImage* Image(hx::RectTransform* node, const std::string& sprite, bool sliced) {
    auto* image = node->gameObject().AddComponent<hx::UiImage>();
    if (!sprite.empty()) image->SetSprite(sprite);
    if (sliced) image->type = hx::UiImage::EType::Sliced;
    image->preserveAspect = !sliced && !sprite.empty();
    image->raycastTarget = false;
    return image;
}

hx::Text* Label(hx::RectTransform* node, const std::string& text, int size, hx::Color color,
                bool bold, bool wrap) {
    auto* t = node->gameObject().AddComponent<hx::Text>();
    t->fontSize = size;
    t->fontStyle = bold ? hx::EFontStyle::Bold : hx::EFontStyle::Normal;
    t->alignment = hx::ETextAnchor::MiddleCenter;
    t->horizontalOverflow =
        wrap ? hx::EHorizontalWrapMode::Wrap : hx::EHorizontalWrapMode::Overflow;
    t->verticalOverflow = hx::EVerticalWrapMode::Overflow;
    t->raycastTarget = false;
    t->SetText(text);
    t->SetColor(color);
    return t;
}

hx::Button* CaptionButton(hx::RectTransform* node, const std::string& sprite,
                          const std::string& caption, int size) {
    hx::UiImage* plate = Image(node, sprite);
    plate->raycastTarget = true;
    auto* button = node->gameObject().AddComponent<hx::Button>();
    hx::RectTransform* text = Fill("Text", node);
    text->SetAnchoredPosition({0, 4});
    Label(text, caption, size, hx::Color::White());
    return button;
}

hx::InputField* Entry(hx::RectTransform* node, const std::string& placeholder, int size) {
    hx::UiImage* box = Image(node, "panel_slot");
    box->raycastTarget = true;
    hx::RectTransform* hint = Fill("Placeholder", node, 28);
    hx::Text* hintText = Label(hint, placeholder, size, {0.62f, 0.55f, 0.48f, 1}, false);
    hintText->alignment = hx::ETextAnchor::MiddleLeft;
    hx::RectTransform* value = Fill("Text", node, 28);
    hx::Text* valueText = Label(value, "", size, kInk, true);
    valueText->alignment = hx::ETextAnchor::MiddleLeft;
    valueText->supportRichText = false;
    auto* field = node->gameObject().AddComponent<hx::InputField>();
    field->SetTextComponent(valueText);
    field->SetPlaceholder(hintText);
    return field;
}

hx::RectTransform* Panel(const std::string& name, hx::Transform* parent, hx::Vec2 size,
                         const std::string& title, const std::string& closeName) {
    hx::RectTransform* panel = Node(name, parent, {0.5f, 0.5f}, {0, 0}, size);
    Image(panel, "panel")->raycastTarget = true;
    hx::RectTransform* ribbon = Node("Header", panel, {0.5f, 1}, {0, -10}, {size.x - 160, 170});
    Image(ribbon, "panel_header");
    hx::RectTransform* caption = Fill("Title", ribbon);
    caption->SetAnchoredPosition({0, 10});
    Label(caption, title, 76, hx::Color::White());
    hx::RectTransform* close = Node(closeName, panel, {1, 1}, {-40, -40}, {130, 130});
    CaptionButton(close, "button_red", "\xC3\x97", 80);
    return panel;
}

}  // namespace hexpop::widgets
