#include "game/ui/LevelEndPopups.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/popup/PopupTypes.h"
#include "game/ui/MenuFail.h"
#include "game/ui/MenuWin.h"
#include "game/ui/PreFail.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {

// Over the field and the head-up display, below nothing else of the game.
constexpr int kSortingOrder = 100;
const hx::Vec2 kCentre{0.5f, 0.5f};

using ui::Image;
using ui::Label;
using ui::Node;

hx::Button* MakeButton(hx::RectTransform* node, const std::string& sprite) {
    hx::UiImage* image = Image(node, sprite, true);
    image->raycastTarget = true;
    auto* button = node->gameObject().AddComponent<hx::Button>();
    button->SetTargetGraphic(image);
    return button;
}

// The parts every level-end popup shares: its own overlay canvas with a transparency group,
// a dark backdrop that takes every tap meant for the field below, the panel with its header
// ribbon and title, and the close button at the panel's corner.
struct Frame {
    hx::CanvasGroup* group = nullptr;
    hx::RectTransform* panel = nullptr;
    hx::Button* close = nullptr;
};

Frame BuildFrame(hx::GameObject& go, const std::string& name, const std::string& title,
                 float panelHeight) {
    // The root's name is the path of taps and look-ups ("PopupCanvas/PreFail/...").
    go.name = name;
    auto* canvasGo = hx::GameObject::CreateWith<hx::RectTransform>("Canvas", &go.transform());
    auto* canvas = canvasGo->AddComponent<hx::Canvas>();
    canvas->sortingOrder = kSortingOrder;
    auto* scaler = canvasGo->AddComponent<hx::CanvasScaler>();
    scaler->matchWidthOrHeight = 0.5f;
    Frame frame;
    frame.group = canvasGo->AddComponent<hx::CanvasGroup>();
    auto* root = static_cast<hx::RectTransform*>(&canvasGo->transform());

    hx::RectTransform* dim = Node("Backdrop", root, kCentre, {0, 0}, {0, 0});
    dim->SetAnchors({0, 0}, {1, 1});
    dim->SetSizeDelta({0, 0});
    auto* shade = dim->gameObject().AddComponent<hx::UiImage>();
    shade->SetColor({0, 0, 0, 0.6f});
    shade->raycastTarget = true;

    frame.panel = Node("Panel", root, kCentre, {0, -40}, {860, panelHeight});
    Image(frame.panel, "panel_dark", true);
    hx::RectTransform* header = Node("Header", frame.panel, {0.5f, 1}, {0, 10}, {760, 190});
    Image(header, "panel_header", true);
    Label(Node("Title", header, kCentre, {0, 8}, {740, 170}), title, 72);
    hx::RectTransform* close = Node("Close", frame.panel, {1, 1}, {-40, -10}, {120, 120});
    frame.close = MakeButton(close, "button_red");
    Image(Node("Icon", close, kCentre, {0, 0}, {70, 70}), "icon_close");
    return frame;
}

}  // namespace

void BuildPreFail(hx::GameObject& go, PreFail& offer, std::string_view type,
                  const std::string& title) {
    PreFail* popup = &offer;
    Frame frame = BuildFrame(go, std::string(type), title, 900);
    popup->canvasGroup = frame.group;
    popup->closeButton = frame.close;
    hx::RectTransform* panel = frame.panel;
    popup->amountMovesText =
        Label(Node("Offer", panel, kCentre, {0, 220}, {700, 180}), "", 58, {1, 1, 1, 1}, true);
    // The amount, large in the middle, and again on the continue button.
    popup->amoutMoves.emplace_back(
        Label(Node("Amount", panel, kCentre, {0, 20}, {400, 180}), "", 150, {1, 1, 0.44f, 1}));

    hx::RectTransform* cont = Node("Continue", panel, {0.5f, 0}, {0, 190}, {560, 170});
    popup->continueButton = MakeButton(cont, "button_green");
    popup->amoutMoves.emplace_back(
        Label(Node("Amount", cont, {0, 0.5f}, {110, 6}, {180, 120}), "", 64));
    Image(Node("Coin", cont, kCentre, {70, 4}, {90, 90}), "coin");
    popup->priceText = Label(Node("Price", cont, {1, 0.5f}, {-110, 6}, {180, 120}), "", 72);
}

void BuildMenuFail(hx::GameObject& go, MenuFail& menu) {
    MenuFail* popup = &menu;
    Frame frame = BuildFrame(go, std::string(PopupType<MenuFail>::name), "Level failed", 800);
    popup->canvasGroup = frame.group;
    popup->closeButton = frame.close;
    hx::RectTransform* panel = frame.panel;
    Image(Node("Heart", panel, kCentre, {0, 130}, {180, 180}), "heart");
    popup->scoreText =
        Label(Node("Score", panel, kCentre, {0, -40}, {700, 110}), "", 66, {1, 0.93f, 0.7f, 1});
    hx::RectTransform* again = Node("Again", panel, {0.5f, 0}, {0, 170}, {560, 170});
    popup->againButton = MakeButton(again, "button_green");
    Label(Node("Text", again, kCentre, {0, 6}, {540, 150}), "Try again", 72);
}

void BuildMenuWin(hx::GameObject& go, MenuWin& menu) {
    MenuWin* popup = &menu;
    Frame frame = BuildFrame(go, std::string(PopupType<MenuWin>::name), "Level complete!", 1000);
    popup->canvasGroup = frame.group;
    popup->closeButton = frame.close;
    hx::RectTransform* panel = frame.panel;
    // Empty slots under the stars; the middle star sits higher and larger.
    const float x[3] = {-230, 0, 230};
    const float y[3] = {190, 240, 190};
    const float size[3] = {190, 240, 190};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        Image(Node("Slot " + n, panel, kCentre, {x[i], y[i]}, {size[i], size[i]}), "star_empty");
        hx::RectTransform* star =
            Node("Star " + n, panel, kCentre, {x[i], y[i]}, {size[i], size[i]});
        Image(star, "star");
        popup->stars.emplace_back(&star->gameObject());
    }
    for (int i = 0; i < 3; ++i) {
        hx::RectTransform* glitter = Node("Glitter " + std::to_string(i + 1), panel, kCentre,
                                          {-300.0f + 300.0f * i, 360.0f - (i % 2) * 40}, {70, 70});
        Image(glitter, "particle_star");
        glitter->gameObject().SetActive(false);
        popup->glitters.emplace_back(&glitter->gameObject());
    }
    Label(Node("Caption", panel, kCentre, {0, 20}, {600, 70}), "Score", 50, {1, 0.93f, 0.7f, 1});
    popup->scoreText = Label(Node("Score", panel, kCentre, {0, -60}, {600, 110}), "", 92);
    hx::RectTransform* replay = Node("Restart", panel, {0.5f, 0}, {-200, 170}, {340, 170});
    popup->restart = MakeButton(replay, "button_blue");
    Label(Node("Text", replay, kCentre, {0, 6}, {320, 150}), "Replay", 64);
    hx::RectTransform* next = Node("Play", panel, {0.5f, 0}, {180, 170}, {400, 170});
    popup->play = MakeButton(next, "button_green");
    Label(Node("Text", next, kCentre, {0, 6}, {380, 150}), "Continue", 64);
}

}  // namespace hexpop
