/*
 * Builds a simple level chooser with one button per shipped level and turns a tap into a scene
 * change. Build counts the levels, makes the board as tall as their grid needs and connects the
 * buttons to OpenLevel and Back. Those two share leaving_: the first call that finds a SceneLoader
 * sets it, and later taps do nothing. The chosen number reaches the game scene through the stored
 * OpenLevel value. Update rewrites the coins and lives every frame, with no subscription to keep.
 */
#include "game/ui/MapPlaceholder.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Records.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/levels/LevelLoader.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"
#include "game/ui/TitleScreen.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {

using hx::Color;
using hx::Vec2;

using ui::PlayClick;

constexpr int kMaxLevels = 999;
constexpr Color kInk{0.36f, 0.22f, 0.14f, 1};

// Sliced lets one sprite serve plates of different sizes, the square level buttons as well as the
// wide one at the bottom, without stretching its corners.
hx::Button* AddButton(hx::RectTransform* node, const std::string& sprite) {
    auto* plate = node->gameObject().AddComponent<hx::UiImage>();
    plate->SetSprite(sprite);
    plate->type = hx::UiImage::EType::Sliced;
    return node->gameObject().AddComponent<hx::Button>();
}

}  // namespace

std::vector<int> MapPlaceholder::ShippedLevels() {
    std::vector<int> out;
    hx::Records& records = hx::Engine::Current().records();
    // The search ends at the first gap: with records 1, 2 and 4 the result is {1, 2}. The result
    // therefore starts at 1 and has no holes, or is empty.
    for (int n = 1; n <= kMaxLevels; ++n) {
        if (!records.Exists(LevelLoader::kNumberPrefix + std::to_string(n))) break;
        out.push_back(n);
    }
    return out;
}

MapPlaceholder* MapPlaceholder::Build() {
    using T = TitleScreen;
    hx::GameObject* canvas = T::CreateCanvas(kCanvasName);
    hx::Transform* root = &canvas->transform();
    auto* screen = canvas->AddComponent<MapPlaceholder>();
    hx::Ref<MapPlaceholder> self(screen);

    T::Image(T::Fill("Background", root), "bg_map");
    screen->coinsLabel = T::Counter("Coins", root, "coin", {0, 1}, {230, -90});
    screen->livesLabel = T::Counter("Lives", root, "heart", {1, 1}, {-230, -90});

    // The board: a panel with a ribbon, an honest note and the level buttons, as tall as
    // the buttons need.
    const std::vector<int> levels = ShippedLevels();
    // Adding 3 before dividing by the 4 columns rounds up: 20 levels give 23 / 4 = 5 rows, 21 give
    // 24 / 4 = 6. No levels would give 0, which is raised to 1 so that gridHeight stays positive.
    const int rows = std::max(1, (static_cast<int>(levels.size()) + 3) / 4);
    // Five rows take 5 * 170 + 4 * 40 = 1010, which makes the board 1480 tall. These numbers must
    // match cellSize and spacing below.
    const float gridHeight = static_cast<float>(rows) * 170 + static_cast<float>(rows - 1) * 40;
    const float boardHeight = 470 + gridHeight;
    hx::RectTransform* board = T::Node("Board", root, {0.5f, 0.5f}, {0, 40}, {920, boardHeight});
    T::Image(board, "panel", true);
    hx::RectTransform* ribbon = T::Node("Header", board, {0.5f, 1}, {0, -10}, {760, 170});
    T::Image(ribbon, "panel_header", true);
    T::Label(T::Node("Title", ribbon, {0.5f, 0.5f}, {0, 10}, {700, 150}), "Levels", 84,
             Color::White());
    hx::RectTransform* note = T::Node("Note", board, {0.5f, 1}, {0, -255}, {820, 150});
    hx::Text* text = T::Label(note,
                              "The level map comes later.\n"
                              "<size=42>For now, choose a level to play:</size>",
                              50, kInk, false);
    text->lineSpacing = 1.15f;

    // The grid's top edge is 360 below the board's top, under the ribbon and the note. Of the 470
    // added to the board's height, 110 are left beneath the last row.
    hx::RectTransform* grid =
        T::Node("Levels", board, {0.5f, 1}, {0, -360 - gridHeight / 2}, {800, gridHeight});
    // Four cells of 170 and three gaps of 40 fill the node's width of 800 exactly. A change to any
    // of them has to be carried over to the others.
    auto* layout = grid->gameObject().AddComponent<hx::GridLayoutGroup>();
    layout->cellSize = {170, 170};
    layout->spacing = {40, 40};
    layout->constraint = hx::GridLayoutGroup::EConstraint::FixedColumnCount;
    layout->constraintCount = 4;
    layout->childAlignment = hx::ETextAnchor::UpperCenter;
    for (int n : levels) {
        auto* go = hx::GameObject::CreateWith<hx::RectTransform>("Level_" + std::to_string(n),
                                                                 &grid->transform());
        auto* node = static_cast<hx::RectTransform*>(&go->transform());
        hx::Button* button = AddButton(node, n % 2 ? "button_blue" : "button_yellow");
        // The listener holds a checked Ref and its own copy of n, so a click that comes after the
        // screen is gone does nothing.
        button->onClick.AddListener([self, n] {
            if (self) self->OpenLevel(n);
        });
        // Since the levels run from 1 without a gap, levelButtons[i] belongs to level i + 1.
        screen->levelButtons.emplace_back(button);
        T::Label(T::Fill("Number", node), std::to_string(n), 78, Color::White());
    }

    hx::RectTransform* back = T::Node("BackButton", root, {0.5f, 0}, {0, 170}, {440, 170});
    hx::Button* button = AddButton(back, "button_red");
    button->onClick.AddListener([self] {
        if (self) self->Back();
    });
    screen->backButton = button;
    T::Label(T::Node("Caption", back, {0.5f, 0.5f}, {0, 6}, {440, 150}), "Back", 76,
             Color::White());

    // Fills in the coins and lives at once, so the first picture does not show the labels as they
    // were built.
    screen->Update();
    return screen;
}

void MapPlaceholder::Update() {
    TitleScreen::SetLabelText(coinsLabel.Get(), TitleScreen::CoinsText());
    TitleScreen::SetLabelText(livesLabel.Get(), TitleScreen::LivesText());
}

void MapPlaceholder::OpenLevel(int number) {
    if (leaving_) return;
    auto* loader = SceneLoader::instance();
    if (!loader) return;
    // Set only once a loader has been found; without one the screen stays usable and a later tap
    // can try again. The number is stored before the scene change that needs it.
    leaving_ = true;
    PlayClick();
    hx::Engine::Current().prefs().SetInt(StoredKeys::OpenLevel, number);
    loader->StartGameScene();
}

// Uses the same latch as OpenLevel, so a tap on Back cannot interrupt a level that is already
// loading, nor the other way round.
void MapPlaceholder::Back() {
    if (leaving_) return;
    auto* loader = SceneLoader::instance();
    if (!loader) return;
    leaving_ = true;
    PlayClick();
    loader->GoMain();
}

void MapPlaceholder::DeclarePressFields(hx::PressFields& fields) {
    fields.Class("MapPlaceholder")
        .Field("levelButtons", levelButtons)
        .Field("backButton", backButton);
}

}  // namespace hexpop
