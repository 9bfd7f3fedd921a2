#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace hx {

class ToggleGroup;

// An on/off switch: a tap flips isOn (a group may keep one on); graphic shows while on.
class Toggle : public Selectable, public IPointerClickHandler {
public:
    // Recipe keys (besides the selectable's): "isOn", "graphic" (path below this object).
    void Configure(const RecordReader& values) override;
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

    bool isOn() const { return isOn_; }
    void SetIsOn(bool value) { Set(value, true); }
    void SetIsOnWithoutNotify(bool value) { Set(value, false); }

    UiEvent<bool> onValueChanged;
    Graphic* graphic() const { return graphic_.Get(); }
    void SetGraphic(Graphic* g);
    ToggleGroup* group() const { return group_; }
    void SetGroup(ToggleGroup* group);

    void OnPointerClick(PointerEventData& data) override;

private:
    friend class ToggleGroup;
    void Set(bool value, bool notify);
    void ShowGraphic();
    bool isOn_ = true;
    Ref<Graphic> graphic_;
    std::string graphicPath_;
    ToggleGroup* group_ = nullptr;
};

}  // namespace hx
