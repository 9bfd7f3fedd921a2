/*
 * Raw events wait in a queue until Sample folds them, in arrival order, into the state that the
 * getters report for one frame. Sample stops at the first event that would hide an earlier change
 * and leaves the rest for the next call. Touch 0 is then derived from the resulting pointer state.
 */
#include "engine/input/Input.h"

namespace hx {

void Input::QueuePointer(EPointerAction action, Vec2 screenPosition) {
    Event e{Event::Pointer};
    e.action = action;
    e.position = screenPosition;
    queue_.push_back(e);
}

void Input::QueueKey(const std::string& name, bool down) {
    Event e{Event::Key};
    e.name = name;
    e.down = down;
    queue_.push_back(e);
}

void Input::QueueText(const std::string& utf8) {
    Event e{Event::Text};
    e.name = utf8;
    queue_.push_back(e);
}

void Input::Sample(int64_t /*frame*/) {
    pressedThisFrame_ = releasedThisFrame_ = false;
    down_.clear();
    up_.clear();
    text_.clear();
    // An ended touch stays visible for one frame and is dropped by the next Sample.
    if (touchActive_ && touch_.phase == ETouchPhase::Ended) touchActive_ = false;
    lastPointer_ = pointer_;

    bool transition = false;
    std::set<std::string> keyTouched;
    while (!queue_.empty()) {
        Event& e = queue_.front();
        if (e.kind == Event::Pointer) {
            bool isPress = e.action == EPointerAction::Down;
            bool isRelease = e.action == EPointerAction::Up;
            // Stopping rather than skipping keeps the order: with Down, Move, Up queued, this
            // frame takes Down and Move, and the next one takes Up.
            if ((isPress || isRelease) && transition) break;  // next frame
            if (isPress && pointerDown_) isPress = false;     // a second press is a move
            if (isRelease && !pointerDown_) isRelease = false;
            pointer_ = e.position;
            if (isPress) {
                pointerDown_ = true;
                pressedThisFrame_ = true;
                transition = true;
            } else if (isRelease) {
                pointerDown_ = false;
                releasedThisFrame_ = true;
                transition = true;
            }
        } else if (e.kind == Event::Key) {
            // This also holds back pointer and text events queued behind the repeated key.
            if (keyTouched.count(e.name)) break;  // one change per key per frame
            keyTouched.insert(e.name);
            if (e.down) {
                // Repeated downs of a held key do not count as a new press.
                if (!held_.count(e.name)) down_.insert(e.name);
                held_.insert(e.name);
            } else if (held_.count(e.name)) {
                held_.erase(e.name);
                up_.insert(e.name);
            }
        } else {
            text_ += e.name;
        }
        queue_.pop_front();
    }

    Vec2 delta = pointer_ - lastPointer_;
    if (pressedThisFrame_) {
        touchActive_ = true;
        // A press reports no movement, so the pointer's jump to the pressed spot is not read as a
        // drag.
        touch_ = Touch{0, pointer_, {}, ETouchPhase::Began};
    } else if (releasedThisFrame_) {
        touchActive_ = true;
        touch_ = Touch{0, pointer_, delta, ETouchPhase::Ended};
    } else if (pointerDown_) {
        touchActive_ = true;
        touch_ = Touch{0, pointer_, delta,
                       delta == Vec2{} ? ETouchPhase::Stationary : ETouchPhase::Moved};
    }
}

}  // namespace hx
