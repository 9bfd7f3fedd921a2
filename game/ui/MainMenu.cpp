/*
 * Builds the title screen in code and runs it. Build creates the canvas, the counters, the logo
 * and the play button, and keeps references to the parts that change. Update then refreshes the
 * counters and the button's pulse, while a tap on the button goes through StartGame to the scene
 * loader, which opens the map.
 */
#include "game/ui/MainMenu.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/system/SceneLoader.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {

using hx::Color;
using hx::Vec2;

constexpr Color kOutline{0.24f, 0.08f, 0.32f, 1};

// The logo's letters, each in a ball colour, and the ball cluster above them.
constexpr const char* kLogo =
    "<color=#ff5a5a>H</color><color=#ffd23f>e</color><color=#4fa3ff>x</color>"
    "<color=#5ee06a>p</color><color=#c77dff>o</color><color=#ff9f40>p</color>";

// One ball of the logo: its offset within the cluster, the number that picks its ball sprite, and
// its width and height.
struct ClusterBall {
    Vec2 at;
    int colour;
    float size;
};
// Rows of three, two and one form a pyramid. Neighbouring rows are 128 apart and shifted by 75, so
// ball centres are about 148 apart and the 150-wide balls just touch.
constexpr ClusterBall kCluster[] = {
    {{-150, 0}, 0, 150},  {{0, 0}, 2, 150},    {{150, 0}, 3, 150},
    {{-75, 128}, 1, 150}, {{75, 128}, 4, 150}, {{0, 256}, 5, 150},
};

}  // namespace

MainMenu* MainMenu::Build() {
    hx::GameObject* canvas = ui::CreateCanvas(kCanvasName);
    hx::Transform* root = &canvas->transform();
    auto* screen = canvas->AddComponent<MainMenu>();

    ui::Image(ui::Fill("Background", root), "bg_menu")->preserveAspect = false;

    screen->coinsLabel = ui::Counter("Coins", root, "coin", {0, 1}, {230, -90});
    screen->livesLabel = ui::Counter("Lives", root, "heart", {1, 1}, {-230, -90});

    // The logo: a little field of balls resting on the name.
    hx::RectTransform* logo = ui::Node("Logo", root, {0.5f, 0.5f}, {0, 300}, {1000, 700});
    hx::RectTransform* glow = ui::Node("Glow", logo, {0.5f, 0.5f}, {0, 120}, {900, 900});
    ui::Image(glow, "glow")->SetColor({1, 1, 1, 0.35f});
    for (int i = 0; i < static_cast<int>(std::size(kCluster)); ++i) {
        const ClusterBall& b = kCluster[i];
        hx::RectTransform* ball = ui::Node("Ball" + std::to_string(i), logo, {0.5f, 0.5f},
                                           Vec2{0, 20} + b.at, {b.size, b.size});
        ui::Image(ball, "ball_" + std::to_string(b.colour));
    }
    // The name: coloured letters inside a thick dark outline, as a sticker.
    hx::RectTransform* name = ui::Node("Name", logo, {0.5f, 0.5f}, {0, -190}, {1000, 260});
    // Eight dark copies of the name, 45 degrees apart and 9 units out, form the outline. All are
    // shifted down by 4, so copy 0 is at (9, -4) and copy 2 at (0, 5). They are made before the
    // coloured name so that it lies on top.
    for (int i = 0; i < 8; ++i) {
        float a = static_cast<float>(i) * hx::kPi / 4;
        hx::RectTransform* edge = ui::Fill("Outline" + std::to_string(i), name);
        edge->SetAnchoredPosition(Vec2{std::cos(a), std::sin(a)} * 9.0f + Vec2{0, -4});
        // The colour tags are stripped because they would override the outline colour.
        ui::Label(edge, hx::StripRichText(kLogo), 210, kOutline);
    }
    ui::ShadowLabel(name, kLogo, 210, Color::White());
    hx::RectTransform* tagline = ui::Node("Tagline", logo, {0.5f, 0.5f}, {0, -350}, {1000, 90});
    ui::ShadowLabel(tagline, "Aim, match three, pop!", 58, Color{1, 0.96f, 0.85f, 1});

    // The play button.
    hx::RectTransform* play = ui::Node("PlayButton", root, {0.5f, 0.5f}, {0, -430}, {620, 230});
    auto* plate = play->gameObject().AddComponent<hx::UiImage>();
    plate->SetSprite("button_green");
    plate->type = hx::UiImage::EType::Sliced;
    screen->playButton = play->gameObject().AddComponent<hx::Button>();
    hx::RectTransform* caption = ui::Node("Caption", play, {0.5f, 0.5f}, {0, 8}, {620, 200});
    ui::ShadowLabel(caption, "Play", 120, Color::White());

    // Fills the counters right away, so the screen does not appear with unset labels before its
    // first frame.
    screen->Update();
    return screen;
}

void MainMenu::Start() {
    // The listener belongs to the button, so it tests that the menu still exists before using it.
    hx::Ref<MainMenu> self(this);
    if (hx::Button* button = playButton.Get())
        button->onClick.AddListener([self] {
            if (self) self->StartGame();
        });
}

void MainMenu::Update() {
    ui::SetShadowLabelText(coinsLabel.Get(), ui::CoinsText());
    ui::SetShadowLabelText(livesLabel.Get(), ui::LivesText());
    // The play button breathes gently to invite the first tap.
    if (hx::Button* button = playButton.Get()) {
        // Unscaled time keeps the pulse going even when game time is slowed or paused.
        pulse_ += hx::Time::unscaledDeltaTime();
        // The scale swings between 0.965 and 1.035, with one breath taking 2 * pi / 3.6, about
        // 1.75 seconds. It is computed afresh from 1 each frame, so no error builds up.
        float s = 1.0f + 0.035f * std::sin(pulse_ * 3.6f);
        button->transform().SetLocalScale(s);
    }
}

void MainMenu::DeclarePressFields(hx::PressFields& fields) {
    // "TitleScreen" is what scripts knew the title by before it was named MainMenu.
    fields.Class("TitleScreen").Class("MainMenu").Field("playButton", playButton);
}

void MainMenu::StartGame() {
    if (leaving_) return;
    auto* loader = SceneLoader::instance();
    if (!loader) return;
    // Set only once a loader is found, so a tap without one can be repeated, while further taps
    // after a successful one do not start a second scene change.
    leaving_ = true;
    ui::PlayClick();
    loader->GoToMap();
}

}  // namespace hexpop
