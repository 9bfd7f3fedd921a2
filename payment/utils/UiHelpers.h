#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/time/Time.h"

namespace hexpop {

// One UI node kept by the forms: its object and transform.
class BaseCell {
public:
    explicit BaseCell(hx::Transform* node)
        : gameObject(node ? &node->gameObject() : nullptr), transform(node) {}
    virtual ~BaseCell() = default;

    bool activeSelf() const { return gameObject && gameObject->activeSelf(); }
    void SetActiveSelf(bool value) {
        if (gameObject && gameObject->activeSelf() != value) gameObject->SetActive(value);
    }

    hx::Ref<hx::GameObject> gameObject;
    hx::Ref<hx::Transform> transform;
};

// Turns its node at a steady speed (degrees per second of game time; negative is clockwise).
class ImageSpiner : public hx::Component {
public:
    void Update() override { transform().Rotate(speed * hx::Time::deltaTime()); }
    float speed = -200;
};

}  // namespace hexpop
