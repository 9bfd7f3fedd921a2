#pragma once

#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace hx {

enum class ETouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position;       // screen pixels, origin bottom-left
    Vec2 deltaPosition;  // since the last frame
    ETouchPhase phase = ETouchPhase::Began;
};

enum class EPointerAction { Down, Move, Up };

// Touch 0 (the mouse on desktop), keys by name and typed text. Backends and scripts queue
// raw events; Sample turns them into this frame's state at the start of each frame. At most
// one press or release is taken per frame, so a press and release queued together still
// show a Began frame and an Ended frame.
class Input {
public:
    int touchCount() const { return touchActive_ ? 1 : 0; }
    Touch GetTouch(int index) const { return index == 0 ? touch_ : Touch{}; }
    bool GetMouseButton(int button) const { return button == 0 && pointerDown_; }
    bool GetMouseButtonDown(int button) const { return button == 0 && pressedThisFrame_; }
    bool GetMouseButtonUp(int button) const { return button == 0 && releasedThisFrame_; }
    Vec2 mousePosition() const { return pointer_; }

    // Key names: "space", "escape", "return", "backspace", "f11", "a" … "z", "0" … "9",
    // "left", "right", "up", "down", "tab".
    bool GetKey(const std::string& name) const { return held_.count(name) != 0; }
    bool GetKeyDown(const std::string& name) const { return down_.count(name) != 0; }
    bool GetKeyUp(const std::string& name) const { return up_.count(name) != 0; }
    // Text typed this frame (UTF-8), for input fields.
    const std::string& textInput() const { return text_; }

    // Whether the pointer (or the given screen point) is over a UI element; answered by the
    // UI module once it is present.
    bool IsPointerOverUI() const { return overUi_ ? overUi_(pointer_) : false; }
    bool IsPointOverUI(Vec2 screen) const { return overUi_ ? overUi_(screen) : false; }
    void SetOverUiQuery(std::function<bool(Vec2)> query) { overUi_ = std::move(query); }

    void QueuePointer(EPointerAction action, Vec2 screenPosition);
    void QueueKey(const std::string& name, bool down);
    void QueueText(const std::string& utf8);
    bool HasQueued() const { return !queue_.empty(); }

    void Sample(int64_t frame);

private:
    struct Event {
        enum Kind { Pointer, Key, Text } kind;
        EPointerAction action = EPointerAction::Move;
        Vec2 position;
        std::string name;
        bool down = false;
    };
    std::deque<Event> queue_;
    Touch touch_;
    bool touchActive_ = false;
    bool pointerDown_ = false;
    bool pressedThisFrame_ = false;
    bool releasedThisFrame_ = false;
    Vec2 pointer_;
    Vec2 lastPointer_;
    std::set<std::string> held_, down_, up_;
    std::string text_;
    std::function<bool(Vec2)> overUi_;
};

}  // namespace hx
