/*
 * Builds the title canvas in code, then keeps it live. Build creates the nodes in drawing order,
 * later siblings over earlier ones, and ends with a first Update; from then on Update refreshes
 * the counters and pulses the play button. A label with a shadow is two Text children, "Shadow"
 * and "Face", under one node, and SetLabelText depends on that layout. A tap runs Play, which sets
 * leaving_ and hands over to SceneLoader.
 */
#include "game/ui/TitleScreen.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/system/GameManager.h"
#include "game/system/SceneLoader.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {

using hx::Color;
using hx::Vec2;

using ui::PlayClick;

constexpr Color kShadow{0.10f, 0.05f, 0.20f, 0.55f};
constexpr Color kOutline{0.24f, 0.08f, 0.32f, 1};

// The logo's letters, each in a ball colour, and the ball cluster above them.
constexpr const char* kLogo =
    "<color=#ff5a5a>H</color><color=#ffd23f>e</color><color=#4fa3ff>x</color>"
    "<color=#5ee06a>p</color><color=#c77dff>o</color><color=#ff9f40>p</color>";

// One ball of the logo: at is its offset from a point 20 units above the logo's centre, colour the
// number in its sprite name ("ball_2"), size its side in canvas units.
struct ClusterBall {
    Vec2 at;
    int colour;
    float size;
};
// A pyramid with rows of three, two and one. Neighbours stand 150 apart, equal to their size, so
// they touch; rows rise by 128, close to 150 × 0.866 = 130, the row height of touching circles, so
// upper balls nest in the gaps.
constexpr ClusterBall kCluster[] = {
    {{-150, 0}, 0, 150},  {{0, 0}, 2, 150},    {{150, 0}, 3, 150},
    {{-75, 128}, 1, 150}, {{75, 128}, 4, 150}, {{0, 256}, 5, 150},
};

}  // namespace

hx::GameObject* TitleScreen::CreateCanvas(const std::string& name) {
    auto* go = hx::GameObject::CreateWith<hx::RectTransform>(name);
    go->AddComponent<hx::Canvas>();
    auto* scaler = go->AddComponent<hx::CanvasScaler>();
    // Half width, half height: a resized window keeps the portrait layout on screen.
    scaler->matchWidthOrHeight = 0.5f;
    go->GetComponent<hx::Canvas>()->UpdateRootRect();
    return go;
}

hx::RectTransform* TitleScreen::Node(const std::string& name, hx::Transform* parent, Vec2 anchor,
                                     Vec2 offset, Vec2 size) {
    return ui::Node(name, parent, anchor, offset, size);
}

hx::RectTransform* TitleScreen::Fill(const std::string& name, hx::Transform* parent) {
    return ui::Fill(name, parent);
}

hx::UiImage* TitleScreen::Image(hx::RectTransform* node, const std::string& sprite, bool sliced) {
    auto* image = node->gameObject().AddComponent<hx::UiImage>();
    image->SetSprite(sprite);
    if (sliced) image->type = hx::UiImage::EType::Sliced;
    // Decoration must not take taps meant for a button below it. The play button's plate, which
    // has to catch them, is therefore not made through this helper.
    image->raycastTarget = false;
    return image;
}

hx::Text* TitleScreen::Label(hx::RectTransform* node, const std::string& text, int fontSize,
                             Color color, bool shadow) {
    // Shared by shadow and face, so both lay out alike. With overflow both ways, text larger than
    // its rect spills out instead of wrapping or being cut.
    auto setUp = [&](hx::Text* t) {
        t->fontSize = fontSize;
        t->fontStyle = hx::EFontStyle::Bold;
        t->alignment = hx::ETextAnchor::MiddleCenter;
        t->horizontalOverflow = hx::EHorizontalWrapMode::Overflow;
        t->verticalOverflow = hx::EVerticalWrapMode::Overflow;
        t->raycastTarget = false;
    };
    if (shadow) {
        // Drawn first, so it sits under the label: a copy of the text without its colours.
        hx::RectTransform* under = Fill("Shadow", node);
        // The drop grows with the font: size 120 puts the shadow 7.2 units lower.
        under->SetAnchoredPosition({0, -static_cast<float>(fontSize) * 0.06f});
        auto* s = under->gameObject().AddComponent<hx::Text>();
        setUp(s);
        // The tags are stripped below because a colour tag would override kShadow, and with rich
        // text off they would show as plain characters.
        s->supportRichText = false;
        s->SetText(hx::StripRichText(text));
        s->SetColor(kShadow);
    }
    // The face gets a child of its own only when there is a shadow; otherwise the text sits on
    // node itself. The parent of the returned Text thus differs between the two cases.
    hx::RectTransform* face = shadow ? Fill("Face", node) : node;
    auto* t = face->gameObject().AddComponent<hx::Text>();
    setUp(t);
    t->SetText(text);
    t->SetColor(color);
    return t;
}

void TitleScreen::SetLabelText(hx::Text* label, const std::string& text) {
    // Update calls this every frame, so unchanged text ends here and neither Text is touched.
    if (!label || label->text() == text) return;
    label->SetText(text);
    // For a label with a shadow the parent is the node given to Label, where "Shadow" is the
    // face's sibling.
    hx::Transform* parent = label->transform().parent();
    if (hx::Transform* under = parent ? parent->Find("Shadow") : nullptr)
        if (auto* s = under->gameObject().GetComponent<hx::Text>())
            s->SetText(hx::StripRichText(text));
}

hx::Text* TitleScreen::Counter(const std::string& name, hx::Transform* parent,
                               const std::string& icon, Vec2 anchor, Vec2 offset) {
    hx::RectTransform* pill = Node(name, parent, anchor, offset, {300, 100});
    Image(pill, "panel_dark", true);
    // Centred on the pill's left edge, the 130-wide icon spans -65 to 65 from that edge. The
    // amount, shifted 40 to the right, spans 90 to 290 of the pill's 300, so the two do not meet.
    hx::RectTransform* badge = Node("Icon", pill, {0, 0.5f}, {0, 0}, {130, 130});
    Image(badge, icon)->preserveAspect = true;
    hx::RectTransform* amount = Node("Amount", pill, {0.5f, 0.5f}, {40, 0}, {200, 100});
    return Label(amount, "", 60, Color::White());
}

std::string TitleScreen::CoinsText() {
    auto* gm = GameManager::instance();
    return gm && gm->coins ? std::to_string(gm->coins->Resource) : "";
}

std::string TitleScreen::LivesText() {
    auto* gm = GameManager::instance();
    return gm && gm->life ? std::to_string(gm->life->Resource) : "";
}

TitleScreen* TitleScreen::Build() {
    hx::GameObject* canvas = CreateCanvas(kCanvasName);
    hx::Transform* root = &canvas->transform();
    auto* screen = canvas->AddComponent<TitleScreen>();

    Image(Fill("Background", root), "bg_menu");

    screen->coinsLabel = Counter("Coins", root, "coin", {0, 1}, {230, -90});
    screen->livesLabel = Counter("Lives", root, "heart", {1, 1}, {-230, -90});

    // The logo: a little field of balls resting on the name.
    hx::RectTransform* logo = Node("Logo", root, {0.5f, 0.5f}, {0, 300}, {1000, 700});
    hx::RectTransform* glow = Node("Glow", logo, {0.5f, 0.5f}, {0, 120}, {900, 900});
    hx::UiImage* halo = Image(glow, "glow");
    halo->SetColor({1, 1, 1, 0.35f});
    for (int i = 0; i < static_cast<int>(std::size(kCluster)); ++i) {
        const ClusterBall& b = kCluster[i];
        hx::RectTransform* ball = Node("Ball" + std::to_string(i), logo, {0.5f, 0.5f},
                                       Vec2{0, 20} + b.at, {b.size, b.size});
        Image(ball, "ball_" + std::to_string(b.colour))->preserveAspect = true;
    }
    // The name: coloured letters inside a thick dark outline, as a sticker.
    hx::RectTransform* name = Node("Name", logo, {0.5f, 0.5f}, {0, -190}, {1000, 260});
    // Eight dark copies, 45 degrees apart on a circle of radius 9, all lowered by 4: the rim
    // reaches 5 units above the letters and 13 below. They are made before the coloured label, so
    // its face covers them.
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * hx::kPi / 4;
        hx::RectTransform* edge = Fill("Outline" + std::to_string(i), name);
        edge->SetAnchoredPosition(Vec2{std::cos(a), std::sin(a)} * 9.0f + Vec2{0, -4});
        Label(edge, hx::StripRichText(kLogo), 210, kOutline, false);
    }
    Label(name, kLogo, 210, Color::White());
    hx::RectTransform* tagline = Node("Tagline", logo, {0.5f, 0.5f}, {0, -350}, {1000, 90});
    Label(tagline, "Aim, match three, pop!", 58, Color{1, 0.96f, 0.85f, 1});

    // The play button.
    hx::RectTransform* play = Node("PlayButton", root, {0.5f, 0.5f}, {0, -430}, {620, 230});
    auto* plate = play->gameObject().AddComponent<hx::UiImage>();
    plate->SetSprite("button_green");
    plate->type = hx::UiImage::EType::Sliced;
    auto* button = play->gameObject().AddComponent<hx::Button>();
    // The listener holds a Ref, not the raw pointer, so a tap after the screen is destroyed does
    // nothing.
    hx::Ref<TitleScreen> self(screen);
    button->onClick.AddListener([self] {
        if (self) self->Play();
    });
    screen->playButton = button;
    hx::RectTransform* caption = Node("Caption", play, {0.5f, 0.5f}, {0, 8}, {620, 200});
    Label(caption, "Play", 120, Color::White());

    // Fills the counters, which Counter leaves empty, before the screen is handed out.
    screen->Update();
    return screen;
}

void TitleScreen::Update() {
    SetLabelText(coinsLabel.Get(), CoinsText());
    SetLabelText(livesLabel.Get(), LivesText());
    // The play button breathes gently to invite the first tap.
    if (hx::Button* button = playButton.Get()) {
        // Unscaled time keeps the pulse going at any time scale. The scale swings between 0.965
        // and 1.035, one breath taking 2π / 3.6, about 1.75 s.
        pulse_ += hx::Time::unscaledDeltaTime();
        float s = 1.0f + 0.035f * std::sin(pulse_ * 3.6f);
        button->transform().SetLocalScale(s);
    }
}

void TitleScreen::Play() {
    if (leaving_) return;
    auto* loader = SceneLoader::instance();
    if (!loader) return;
    // Set only once a loader is found, so a tap without one leaves the button usable.
    leaving_ = true;
    PlayClick();
    loader->GoToMap();
}

void TitleScreen::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("TitleScreen").Class("MainMenu").Field("playButton", playButton);
}

}  // namespace hexpop
