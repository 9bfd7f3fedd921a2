/*
 * Flips a switch on click, fades its graphic to match and keeps grouped switches exclusive. A
 * click goes through Set, where the group's rule may refuse it; otherwise the state is stored, the
 * group turns its other toggles off, the graphic fades and the listeners run last. Toggle and
 * group hold plain pointers to each other, so the OnDestroy of either one unlinks them.
 */
#include "engine/ui/Toggle.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"
#include "engine/ui/ToggleGroup.h"

namespace hx {

void Toggle::Configure(const RecordReader& values) {
    Selectable::Configure(values);
    values.Field("isOn", isOn_);
    values.Field("graphic", graphicPath_);
}

void Toggle::Awake() {
    Selectable::Awake();
    // A graphic set before Awake wins over the configured path.
    if (!graphic_ && !graphicPath_.empty())
        if (Transform* t = transform().Find(graphicPath_))
            graphic_ = t->gameObject().GetComponent<Graphic>();
    ShowGraphic();
}

void Toggle::OnEnable() {
    Selectable::OnEnable();
    ShowGraphic();
}

void Toggle::OnDestroy() {
    SetGroup(nullptr);
}

void Toggle::SetGraphic(Graphic* g) {
    graphic_ = g;
    ShowGraphic();
}

void Toggle::SetGroup(ToggleGroup* group) {
    if (group_) group_->UnregisterToggle(this);
    group_ = group;
    if (group_) {
        group_->RegisterToggle(this);
        // A toggle that joins while on turns the group's other toggles off, without raising their
        // events.
        if (isOn_) group_->NotifyToggleOn(this, false);
    }
}

void Toggle::ShowGraphic() {
    if (Graphic* g = graphic_.Get()) g->CrossFadeAlpha(isOn_ ? 1.0f : 0.0f);
}

void Toggle::Set(bool value, bool notify) {
    if (isOn_ == value) return;
    // A group that must keep one on refuses to switch its last one off.
    if (!value && group_ && !group_->allowSwitchOff && group_->isActiveAndEnabled()) {
        bool otherOn = false;
        for (Toggle* t : group_->toggles()) otherOn = otherOn || (t != this && t->isOn_);
        if (!otherOn) return;
    }
    // Stored before the group and the listeners are called, so they read the new value. Listeners
    // of toggles switched off by the group run before this toggle's own.
    isOn_ = value;
    if (isOn_ && group_) group_->NotifyToggleOn(this, notify);
    ShowGraphic();
    if (notify) onValueChanged.Invoke(isOn_);
}

void Toggle::OnPointerClick(PointerEventData&) {
    if (!IsActive() || !IsInteractable()) return;
    SetIsOn(!isOn_);
}

void ToggleGroup::Configure(const RecordReader& values) {
    values.Field("allowSwitchOff", allowSwitchOff);
}

void ToggleGroup::OnDestroy() {
    auto copy = toggles_;
    // Clears the pointer directly, since SetGroup would call back into UnregisterToggle and erase
    // from the list.
    for (Toggle* t : copy) t->group_ = nullptr;
    toggles_.clear();
}

void ToggleGroup::RegisterToggle(Toggle* t) {
    if (std::find(toggles_.begin(), toggles_.end(), t) == toggles_.end()) toggles_.push_back(t);
}

void ToggleGroup::UnregisterToggle(Toggle* t) {
    std::erase(toggles_, t);
}

void ToggleGroup::NotifyToggleOn(Toggle* on, bool notify) {
    for (Toggle* t : toggles_)
        if (t != on && t->isOn_) {
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

bool ToggleGroup::AnyTogglesOn() const {
    return std::any_of(toggles_.begin(), toggles_.end(), [](Toggle* t) { return t->isOn(); });
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
    for (Toggle* t : toggles_)
        if (t->isOn_) {
            // Written directly rather than through Set, which would refuse the last toggle while
            // allowSwitchOff is false.
            t->isOn_ = false;
            t->ShowGraphic();
            if (notify) t->onValueChanged.Invoke(false);
        }
}

}  // namespace hx
