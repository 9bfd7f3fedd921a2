#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace hexpop {

// One UI node kept by the forms: its object, its transform and, when the node is a rect, its
// rect.
class BaseCell {
public:
    explicit BaseCell(hx::Transform* node)
        : rectTransform(dynamic_cast<hx::RectTransform*>(node)),
          gameObject(node ? &node->gameObject() : nullptr),
          transform(node) {}
    virtual ~BaseCell() = default;

    bool activeSelf() const { return gameObject && gameObject->activeSelf(); }
    // Touches the object only when the flag changes.
    void SetActiveSelf(bool value) {
        if (gameObject && gameObject->activeSelf() != value) gameObject->SetActive(value);
    }

    hx::Ref<hx::RectTransform> rectTransform;
    hx::Ref<hx::GameObject> gameObject;
    hx::Ref<hx::Transform> transform;
};

// The mould of a list of cells: the content rect, the spacing and the template child
// "CellTemp", whose size gives the cell size. Without a template (or when it is not a rect)
// the size is 0 and a warning is logged.
class CellMould {
public:
    static constexpr const char* TemplateName = "CellTemp";

    CellMould(hx::RectTransform* content, float cellSpace);

    float cellSpace = 0;
    std::vector<BaseCell> cells;
    hx::Ref<hx::GameObject> cellTemp;
    hx::Ref<hx::RectTransform> content;
    float cellWidth = 0;
    float cellHeight = 0;
};

// Turns its image at a steady speed about the view axis (degrees per second of game time;
// negative is clockwise). The rect is taken at start.
class ImageSpiner : public hx::Component {
public:
    void Start() override { rtf = dynamic_cast<hx::RectTransform*>(&transform()); }
    void Update() override {
        if (rtf) rtf->Rotate(speed * hx::Time::deltaTime());
    }

    float speed = -200;
    hx::Ref<hx::RectTransform> rtf;
};

// A fixed palette: the currencies' colours and a list to draw from.
class Colors {
public:
    static constexpr hx::Color cash{0.35f, 0.85f, 0.35f};
    static constexpr hx::Color bonus{1.0f, 0.6f, 0.15f};
    static constexpr hx::Color gems{0.85f, 0.3f, 0.95f};
    static constexpr hx::Color exp{0.3f, 0.75f, 1.0f};
    static inline const std::vector<hx::Color> colors = {
        {0.95f, 0.3f, 0.3f}, bonus, {1.0f, 0.9f, 0.25f}, cash, exp, {0.3f, 0.4f, 1.0f}, gems};

    // An entry of colors drawn with the engine's random.
    static hx::Color GetRandColor();
};

}  // namespace hexpop
