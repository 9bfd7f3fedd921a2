#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace hx {

class GameObject;

// A press named by the fields that lead to a button: "MenuPause.mapButton",
// "MapManager.openedLevels[2]", "CoinsShop.packs[0].BuyItemButton". The class is one that a
// component declares (IPressFields); each step is a field, with an index for a list field.
// A class alone ("BackButtonMap") names the component itself, for one that is its own
// button.
struct FieldPath {
    struct Step {
        std::string field;
        int index = -1;  // -1: the field is not indexed
    };
    std::string className;
    std::vector<Step> steps;

    // As written: "CoinsShop.packs[0].BuyItemButton".
    std::string Text() const;
};

// Parses "Class", "Class.field[i].field…"; on a bad path, error says what is wrong and the result
// is empty.
std::optional<FieldPath> ParseFieldPath(std::string_view text, std::string* error);

// What a press of a field path would meet. The field is looked up on the top-most live
// component of the class (the last drawn: the popup on top of the stack); the tap goes to the
// centre of the field's UI node, or to the screen point of a scene object through the main
// camera. ok when the field holds an active, interactable object and the finger would meet it
// there; otherwise error says why ("no active MenuPause", "MenuPause has no field mapButon
// (its fields: …)", "MenuPause.mapButton (PopupCanvas/MenuPause/Map) is covered by
// PopupCanvas/Confirmation/Panel").
struct FieldPressProbe {
    bool ok = false;
    std::string error;
    GameObject* target = nullptr;
    Vec2 point;
};
FieldPressProbe ProbeFieldPress(const FieldPath& path);

// Probes, and when the way is clear queues a finger down and up at the point (two frames of
// input): the press then happens exactly as a tap, through the UI event system.
FieldPressProbe PressField(const FieldPath& path);

}  // namespace hx
