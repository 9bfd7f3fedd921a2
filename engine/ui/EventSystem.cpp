/*
 * Turns the state of mouse button 0 into handler calls on UI objects. Process reads the input,
 * raycasts the canvases and hands the front hit to Press on the down frame, to HandleEnterExit and
 * Drag while the button is held, and to Release on the up frame. These steps share pointer_, which
 * carries the press and drag targets from frame to frame, while selected_ keeps the selection
 * apart from them. Probe and Tap use the same raycast to tell what a tap on a given node would
 * meet.
 */
#include "engine/ui/EventSystem.h"

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"

namespace hx {

EventSystem::EventSystem() {
    // The query captures this, so the destructor has to take it out of the input again.
    if (Engine* e = Engine::CurrentOrNull())
        e->input().SetOverUiQuery([this](Vec2 p) { return !RaycastAll(p).empty(); });
}

EventSystem::~EventSystem() {
    if (Engine* e = Engine::CurrentOrNull()) e->input().SetOverUiQuery(nullptr);
}

EventSystem* EventSystem::current() {
    Engine* e = Engine::CurrentOrNull();
    return e ? e->GetSubsystem<EventSystem>() : nullptr;
}

std::vector<RaycastResult> EventSystem::RaycastAll(Vec2 screenPoint) const {
    std::vector<RaycastResult> hits;
    // Canvases come back to front, so each one's hits go before those gathered so far. If the
    // first canvas draws a1 then a2 under the point and the next draws b1, the result is b1, a2,
    // a1.
    for (Canvas* canvas : Canvas::SortedForDrawing()) {
        std::vector<RaycastResult> inCanvas;
        canvas->Traverse([&](Graphic& g, const UiNodeState& s) {
            if (!g.raycastTarget || !s.blocksRaycasts) return;
            RectTransform* rt = g.rectTransform();
            if (!rt) return;
            if (s.clip.enabled &&
                !UiRect{s.clip.x, s.clip.y, s.clip.w, s.clip.h}.Contains(screenPoint))
                return;
            // The clip is tested in screen space, but rect() is in the graphic's own space, so the
            // point goes through the inverse world transform first. The graphic's own Raycast runs
            // last, once the rect test has passed.
            Vec2 local = s.world.Inverse().Apply(screenPoint);
            if (!rt->rect().Contains(local) || !g.Raycast(screenPoint)) return;
            inCanvas.push_back({&g, &g.gameObject(), canvas});
        });
        // Later in draw order is on top: prepend the canvas's hits in reverse.
        hits.insert(hits.begin(), inCanvas.rbegin(), inCanvas.rend());
    }
    return hits;
}

bool EventSystem::IsPointerOverGameObject() const {
    Engine* e = Engine::CurrentOrNull();
    return e && !RaycastAll(e->input().mousePosition()).empty();
}

void EventSystem::SetSelectedGameObject(GameObject* object) {
    GameObject* old = selected_.Get();
    if (old == object) return;
    // Stored before the callbacks, so a handler that asks for the selection already sees the new
    // one.
    selected_ = object;
    if (old) {
        for (auto& c : old->components())
            if (auto* h = dynamic_cast<IDeselectHandler*>(c.get())) h->OnDeselect();
    }
    // OnDeselect may have selected something else; in that case this object is no longer current
    // and gets no OnSelect.
    if (object && selected_.Get() == object) {
        for (auto& c : object->components())
            if (auto* h = dynamic_cast<ISelectHandler*>(c.get())) h->OnSelect();
    }
}

void EventSystem::HandleEnterExit(GameObject* hit) {
    GameObject* oldOwner = HandlerOwner<IPointerExitHandler>(pointer_.pointerEnter.Get());
    GameObject* newOwner = HandlerOwner<IPointerEnterHandler>(hit);
    // The raw hit is kept, not its owner; the owner is looked up again on the next call.
    pointer_.pointerEnter = hit;
    // Moving between two children of one button, say from icon to label, finds the same owner
    // twice and sends nothing.
    if (oldOwner == newOwner) return;
    if (oldOwner)
        if (auto* h = FindHandler<IPointerExitHandler>(oldOwner)) h->OnPointerExit(pointer_);
    if (newOwner)
        if (auto* h = FindHandler<IPointerEnterHandler>(newOwner)) h->OnPointerEnter(pointer_);
}

void EventSystem::Press(GameObject* hit) {
    pointer_.pressPosition = pointer_.position;
    pointer_.delta = {};
    pointer_.eligibleForClick = true;
    pointer_.dragging = false;
    pointer_.useDragThreshold = true;
    HandleEnterExit(hit);
    // Tapping anything that is not the selected control clears the selection.
    if (HandlerOwner<ISelectHandler>(hit) != selected_.Get()) SetSelectedGameObject(nullptr);
    GameObject* press = nullptr;
    // The press belongs to the nearest ancestor that handles pointer down. Without one it goes to
    // the nearest click handler, so an element that handles just clicks can still be pressed.
    if (auto* h = FindHandler<IPointerDownHandler>(hit)) {
        press = &dynamic_cast<Component*>(h)->gameObject();
        h->OnPointerDown(pointer_);
    } else {
        press = HandlerOwner<IPointerClickHandler>(hit);
    }
    pointer_.pointerPress = press;
    // Looked up apart from the press target: a button inside a scroll view can own the press while
    // the scroll view owns the drag.
    pointer_.pointerDrag = HandlerOwner<IDragHandler>(hit);
    if (GameObject* d = pointer_.pointerDrag.Get())
        if (auto* h = FindHandler<IInitializePotentialDragHandler>(d))
            h->OnInitializePotentialDrag(pointer_);
}

void EventSystem::Drag() {
    GameObject* drag = pointer_.pointerDrag.Get();
    if (!drag) return;
    if (!pointer_.dragging) {
        // Squared lengths avoid a root. With the default threshold of 10, a move of (6, 8) gives
        // 100, which is not below 100, so the drag begins.
        float moved = (pointer_.position - pointer_.pressPosition).SqrMagnitude();
        if (pointer_.useDragThreshold && moved < pixelDragThreshold * pixelDragThreshold) return;
        pointer_.dragging = true;
        // The drag starts where the finger went down, so the threshold is not lost.
        Vec2 now = pointer_.position;
        pointer_.position = pointer_.pressPosition;
        if (auto* h = FindHandler<IBeginDragHandler>(drag)) h->OnBeginDrag(pointer_);
        pointer_.position = now;
        // Dragging a scroll view from a button inside it is not a tap on the button.
        if (GameObject* press = pointer_.pointerPress.Get(); press && press != drag) {
            // The press ends here with an up but no click; clearing pointerPress keeps Release
            // from sending a second up. When one object owns both press and drag, this is skipped
            // and its up comes in Release.
            if (auto* h = FindHandler<IPointerUpHandler>(press)) h->OnPointerUp(pointer_);
            pointer_.eligibleForClick = false;
            pointer_.pointerPress.Reset();
        }
    }
    // Read again, because the handlers called above may have changed or destroyed the target.
    if (GameObject* d = pointer_.pointerDrag.Get())
        if (auto* h = FindHandler<IDragHandler>(d)) h->OnDrag(pointer_);
}

void EventSystem::Release(GameObject* hit) {
    if (GameObject* press = pointer_.pointerPress.Get()) {
        if (auto* h = FindHandler<IPointerUpHandler>(press)) h->OnPointerUp(pointer_);
        // A click needs the nearest click handler under the release point to be the very object
        // stored at press time. Up is delivered before click.
        GameObject* clickOwner = HandlerOwner<IPointerClickHandler>(hit);
        if (pointer_.eligibleForClick && clickOwner == press) {
            pointer_.clickCount++;
            if (auto* h = FindHandler<IPointerClickHandler>(press)) h->OnPointerClick(pointer_);
        }
    }
    if (pointer_.dragging) {
        if (GameObject* d = pointer_.pointerDrag.Get())
            if (auto* h = FindHandler<IEndDragHandler>(d)) h->OnEndDrag(pointer_);
    }
    // Reset before the exit event below, so its handlers see a pointer with no press and no drag.
    pointer_.pointerPress.Reset();
    pointer_.pointerDrag.Reset();
    pointer_.dragging = false;
    pointer_.eligibleForClick = false;
    // A finger has no hover: leaving the screen exits.
    HandleEnterExit(nullptr);
}

void EventSystem::Process() {
    Engine* e = Engine::CurrentOrNull();
    if (!e) return;
    Input& in = e->input();
    bool down = in.GetMouseButtonDown(0), up = in.GetMouseButtonUp(0), held = in.GetMouseButton(0);
    if (!down && !up && !held) return;
    Vec2 pos = in.mousePosition();
    // Press and release pick their targets by raycast, so the layout is brought up to date first.
    if (down || up) Canvas::ForceUpdateCanvases();
    // The stored position belongs to an earlier touch when a new one begins, so the first delta is
    // zero.
    pointer_.delta = down ? Vec2{} : pos - pointer_.position;
    pointer_.position = pos;
    auto hits = RaycastAll(pos);
    GameObject* hit = hits.empty() ? nullptr : hits.front().gameObject;
    pointer_.pointerCurrentRaycast = hit;
    if (down) {
        Press(hit);
        return;
    }
    if (held || up) {
        // On the up frame Release sends the exit itself.
        if (!up) HandleEnterExit(hit);
        // A last movement on the up frame still reaches Drag before Release ends the drag. Once
        // dragging, a still pointer sends no OnDrag.
        if (pointer_.delta != Vec2{} || (held && !pointer_.dragging)) Drag();
    }
    if (up) Release(hit);
}

std::string EventSystem::PathOf(const GameObject& object) {
    std::string path = object.name;
    // Walks to the root, putting each parent in front: "Button", "Panel/Button",
    // "Canvas/Panel/Button".
    for (Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->gameObject().name + "/" + path;
    return path;
}

EventSystem::TapProbe EventSystem::Probe(std::string_view path) const {
    GameObject* node = GameObject::Find(path);
    if (!node) {
        TapProbe p;
        p.message = "no active node " + std::string(path);
        return p;
    }
    return Probe(*node);
}

EventSystem::TapProbe EventSystem::Probe(GameObject& node) const {
    TapProbe p;
    p.found = true;
    p.node = &node;
    Canvas::ForceUpdateCanvases();
    auto* rt = dynamic_cast<RectTransform*>(&node.transform());
    if (!rt) {
        p.message = PathOf(node) + " is not a UI node";
        return p;
    }
    auto c = rt->GetWorldCorners();
    // Corners 0 and 2 are opposite, so their midpoint is the centre even when the rect is rotated:
    // (100, 200) and (300, 260) give (200, 230).
    p.point = (c[0].xy() + c[2].xy()) * 0.5f;
    auto hits = RaycastAll(p.point);
    if (hits.empty()) {
        p.message = "nothing takes a tap at " + PathOf(node) + "'s centre";
        return p;
    }
    p.hit = hits.front().gameObject;
    // A hit on a descendant counts as reaching the node, such as the label inside a button.
    p.reachesNode = p.hit->transform().IsChildOf(&node.transform());
    if (!p.reachesNode) p.message = PathOf(node) + " is covered by " + PathOf(*p.hit);
    return p;
}

EventSystem::TapProbe EventSystem::Tap(std::string_view path) {
    TapProbe p = Probe(path);
    // A node without a RectTransform is reported as found but has no computed point, so nothing is
    // queued for it. A covered node is still tapped, and the tap goes to whatever lies on top.
    if (p.found && p.node && dynamic_cast<RectTransform*>(&p.node->transform())) {
        Input& in = Engine::Current().input();
        in.QueuePointer(EPointerAction::Down, p.point);
        in.QueuePointer(EPointerAction::Up, p.point);
    }
    return p;
}

}  // namespace hx
