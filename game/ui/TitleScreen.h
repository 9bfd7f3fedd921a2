#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PressFields.h"

namespace hx {
class Button;
class GameObject;
class RectTransform;
class Text;
class Transform;
class UiImage;
}  // namespace hx

namespace hexpop {

// The title scene "main": the menu background, the "Hexpop" logo over a small cluster of
// balls, the player's coins and lives, and the big play button that opens the map.
class TitleScreen : public hx::Component, public hx::IPressFields {
public:
    static constexpr const char* kCanvasName = "TitleCanvas";

    // Builds the whole screen under a new root canvas and returns its component.
    static TitleScreen* Build();

    void Update() override;
    // Scripts know the title menu as MainMenu: "MainMenu.playButton".
    void DeclarePressFields(hx::PressFields& fields) override;

    // The play button: loads the map once (later taps are ignored while it loads).
    void Play();

    hx::Ref<hx::Button> playButton;
    hx::Ref<hx::Text> coinsLabel;
    hx::Ref<hx::Text> livesLabel;

    // Building blocks shared by the menu screens (canvas units: 1080 × 1920 reference).
    // A root canvas scaled to the screen, named name.
    static hx::GameObject* CreateCanvas(const std::string& name);
    // A rect child anchored at anchor (fractions of the parent) at offset, of size.
    static hx::RectTransform* Node(const std::string& name, hx::Transform* parent, hx::Vec2 anchor,
                                   hx::Vec2 offset, hx::Vec2 size);
    // A child that fills its parent.
    static hx::RectTransform* Fill(const std::string& name, hx::Transform* parent);
    static hx::UiImage* Image(hx::RectTransform* node, const std::string& sprite,
                              bool sliced = false);
    // A bold label with a soft drop shadow; alignment is centred unless told.
    static hx::Text* Label(hx::RectTransform* node, const std::string& text, int fontSize,
                           hx::Color color, bool shadow = true);
    // Changes a label made by Label, its shadow included.
    static void SetLabelText(hx::Text* label, const std::string& text);
    // A coin or heart counter: a dark pill with the icon at its left end and the amount.
    static hx::Text* Counter(const std::string& name, hx::Transform* parent,
                             const std::string& icon, hx::Vec2 anchor, hx::Vec2 offset);
    // The coins and lives of the player as text ("" while the game manager is absent).
    static std::string CoinsText();
    static std::string LivesText();

private:
    float pulse_ = 0;
    bool leaving_ = false;
};

}  // namespace hexpop
