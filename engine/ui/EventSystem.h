#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Subsystem.h"
#include "engine/ui/PointerEventData.h"

namespace hx {

class Canvas;
class Graphic;

struct RaycastResult {
    Graphic* graphic = nullptr;
    GameObject* gameObject = nullptr;
    Canvas* canvas = nullptr;
};

// Turns touch 0 into UI events each frame (after the routines, before LateUpdate): raycasts
// the canvases front to back, then delivers down / up / click / enter / exit / drag to the
// first handler on the hit object or its ancestors. A click is a down and an up on the same
// element without a drag in between. It also answers Input::IsPointerOverUI.
class EventSystem : public Subsystem {
public:
    EventSystem();
    ~EventSystem() override;

    // The event system of the current engine, or null.
    static EventSystem* current();

    void OnAfterRoutines() override { Process(); }
    void Process();

    // Graphics under the screen point that take raycasts, top-most first.
    std::vector<RaycastResult> RaycastAll(Vec2 screenPoint) const;
    bool IsPointerOverGameObject() const;

    GameObject* currentSelectedGameObject() const { return selected_.Get(); }
    void SetSelectedGameObject(GameObject* object);

    float pixelDragThreshold = 10;
    const PointerEventData& pointer() const { return pointer_; }

    // Where a finger would tap a node: the centre of its rect, and what the raycast meets
    // there. message says what went wrong ("covered by Popup/Fader").
    struct TapProbe {
        bool found = false;
        bool reachesNode = false;
        Vec2 point;
        GameObject* node = nullptr;
        GameObject* hit = nullptr;
        std::string message;
    };
    TapProbe Probe(std::string_view path) const;
    TapProbe Probe(GameObject& node) const;
    // Queues a press and a release at the node's centre (two frames of input); answers
    // whether the node itself is what the finger meets.
    TapProbe Tap(std::string_view path);

    // "Canvas/Panel/Button"
    static std::string PathOf(const GameObject& object);

    // The first active, enabled component implementing T on the object or its ancestors.
    template <class T>
    static T* FindHandler(GameObject* object);
    template <class T>
    static GameObject* HandlerOwner(GameObject* object) {
        T* h = FindHandler<T>(object);
        return h ? &dynamic_cast<Component*>(h)->gameObject() : nullptr;
    }

private:
    void HandleEnterExit(GameObject* hit);
    void Press(GameObject* hit);
    void Drag();
    void Release(GameObject* hit);

    PointerEventData pointer_;
    Ref<GameObject> selected_;
};

template <class T>
T* EventSystem::FindHandler(GameObject* object) {
    for (Transform* t = object ? &object->transform() : nullptr; t; t = t->parent()) {
        for (auto& c : t->gameObject().components()) {
            if (!c->isActiveAndEnabled() || c->IsPendingDestroy()) continue;
            if (T* h = dynamic_cast<T*>(c.get())) return h;
        }
    }
    return nullptr;
}

}  // namespace hx
