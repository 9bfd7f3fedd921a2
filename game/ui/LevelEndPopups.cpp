/*
 * Builds the contents of three popups and stores the parts that change, or can be pressed, in the
 * menu component passed in. Each builder starts with ui::BuildWindow, which supplies the frame and
 * title, and places its own nodes on the returned panel. Texts for scores, amounts and prices are
 * created empty, so the menu has to fill them before they show anything. The builders append to
 * the menu's lists, so each should run once per popup.
 */
#include "game/ui/LevelEndPopups.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/ui/CustomButton.h"
#include "game/ui/MenuFail.h"
#include "game/ui/MenuWin.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/PreFail.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {

using ui::kCentre;
// Text on the light panels.
using ui::kInk;
constexpr hx::Color kGold{1, 0.86f, 0.25f, 1};

using ui::FitLabel;
using ui::Image;
using ui::Node;

}  // namespace

// The flag changes only the title and the gift's picture; layout and stored references are the
// same for both kinds of level.
void BuildPreFail(hx::GameObject& go, PreFail& offer, bool timeLevel) {
    const bool time = timeLevel;
    ui::Window w = ui::BuildWindow(go, offer, time ? "Out of time!" : "Out of moves!", {900, 1020});
    hx::RectTransform* panel = w.panel;
    hx::RectTransform* box = ui::Inset("Offer", panel, {0, 280}, {780, 200});
    offer.amountMovesText =
        FitLabel(Node("Text", box, kCentre, {0, 0}, {720, 160}), "", 62, hx::Color::White(), true);
    // What the continue gives: the boost's picture with the amount over its corner.
    hx::RectTransform* gift = Node("Gift", panel, kCentre, {0, 20}, {300, 300});
    Image(Node("Glow", gift, kCentre, {0, 0}, {420, 420}), "glow")->SetColor({1, 0.9f, 0.5f, 0.8f});
    Image(gift, time ? "boost_extra_time" : "boost_extra_moves");
    // The list receives two texts, this one on the picture and one on the button below. Both stand
    // for the same amount, so whoever sets it has to go through the whole list.
    offer.amoutMoves.emplace_back(
        ui::Shadowed(FitLabel(Node("Amount", gift, {1, 0}, {10, 30}, {240, 150}), "", 120, kGold),
                     {0.3f, 0.12f, 0.02f, 0.85f}));

    // The continue button: the amount again, and the price in coins.
    hx::RectTransform* cont = Node("Continue", panel, {0.5f, 0}, {0, 200}, {620, 190});
    offer.continueButton = ui::Button(cont, "button_green");
    offer.amoutMoves.emplace_back(
        ui::Shadowed(FitLabel(Node("Amount", cont, {0, 0.5f}, {140, 8}, {200, 120}), "", 84)));
    Image(Node("Coin", cont, kCentre, {60, 6}, {100, 100}), "coin");
    offer.priceText =
        ui::Shadowed(FitLabel(Node("Price", cont, {1, 0.5f}, {-130, 8}, {190, 120}), "", 84));
}

void BuildMenuFail(hx::GameObject& go, MenuFail& menu) {
    ui::Window w = ui::BuildWindow(go, menu, "Level failed", {880, 900});
    hx::RectTransform* panel = w.panel;
    hx::RectTransform* heart = Node("Heart", panel, kCentre, {0, 170}, {240, 240});
    // The colour tints the picture, turning the heart dull and greyish to suit a lost level.
    Image(heart, "heart")->SetColor({0.75f, 0.7f, 0.75f, 1});
    FitLabel(Node("Note", panel, kCentre, {0, 10}, {720, 80}), "So close! Try once more.", 56,
             kInk);
    hx::RectTransform* box = ui::Inset("Score", panel, {0, -100}, {620, 130});
    menu.scoreText =
        FitLabel(Node("Text", box, kCentre, {0, 0}, {560, 100}), "", 70, {1, 0.86f, 0.4f, 1});
    menu.againButton = ui::Button(Node("Again", panel, {0.5f, 0}, {0, 190}, {620, 190}),
                                  "button_green", "Try again", 84);
}

void BuildMenuWin(hx::GameObject& go, MenuWin& menu) {
    ui::Window w = ui::BuildWindow(go, menu, "Level complete!", {900, 1080});
    hx::RectTransform* panel = w.panel;
    // Empty slots under the stars; the middle star sits higher and larger.
    const float x[3] = {-250, 0, 250};
    const float y[3] = {250, 300, 250};
    // The side stars span 110 units either side of -250 and 250, the middle one 140 either side of
    // 0. Their edges meet at -140 and 140, so enlarging one makes it overlap its neighbour.
    const float size[3] = {220, 280, 220};
    for (int i = 0; i < 3; ++i) {
        const std::string n = std::to_string(i + 1);
        // The slot is made before the star, with the same place and size, so the star covers it
        // and the slot shows only while the star is hidden.
        Image(Node("Slot " + n, panel, kCentre, {x[i], y[i]}, {size[i], size[i]}), "star_empty");
        hx::RectTransform* star =
            Node("Star " + n, panel, kCentre, {x[i], y[i]}, {size[i], size[i]});
        Image(star, "star");
        // Stored from left to right, so the position in the list matches the star's place on the
        // panel.
        menu.stars.emplace_back(&star->gameObject());
    }
    // Sparkles around the stars, lit one by one after them.
    const hx::Vec2 glitterAt[4] = {{-390, 380}, {-120, 430}, {140, 440}, {400, 370}};
    for (int i = 0; i < 4; ++i) {
        hx::RectTransform* glitter =
            Node("Glitter " + std::to_string(i + 1), panel, kCentre, glitterAt[i], {90, 90});
        Image(glitter, "particle_star")->SetColor({1, 0.95f, 0.6f, 1});
        // Starts switched off but is still stored, so that the menu can light it later.
        glitter->gameObject().SetActive(false);
        menu.glitters.emplace_back(&glitter->gameObject());
    }
    FitLabel(Node("Caption", panel, kCentre, {0, 60}, {600, 70}), "Score", 56, kInk);
    menu.scoreText = FitLabel(Node("Score", panel, kCentre, {0, -40}, {640, 130}), "", 110,
                              {0.85f, 0.45f, 0.2f, 1});
    // The two buttons differ in width, hence the uneven offsets: Restart spans -385 to -25 and
    // Play -5 to 395, leaving a gap of 20.
    menu.restart = ui::Button(Node("Restart", panel, {0.5f, 0}, {-205, 200}, {360, 180}),
                              "button_blue", "Replay", 72);
    menu.play = ui::Button(Node("Play", panel, {0.5f, 0}, {195, 200}, {400, 180}), "button_green",
                           "Continue", 72);
}

}  // namespace hexpop
