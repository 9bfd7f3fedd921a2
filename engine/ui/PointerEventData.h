#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hx {

class GameObject;

// What the event system knows about the pointer (touch 0) while delivering an event.
struct PointerEventData {
    Vec2 position;                          // screen pixels, origin bottom-left
    Vec2 delta;                             // since the last frame
    Vec2 pressPosition;                     // where the press began
    Ref<GameObject> pointerCurrentRaycast;  // the top-most hit under the pointer
    Ref<GameObject> pointerEnter;
    Ref<GameObject> pointerPress;  // the object that received the down event
    Ref<GameObject> pointerDrag;   // the object that receives drag events
    bool eligibleForClick = false;
    bool dragging = false;
    bool useDragThreshold = true;  // a slider clears it to drag at once
    int clickCount = 0;
};

}  // namespace hx
