#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "base/InstanceMonoBase.h"
#include "engine/core/GameObject.h"

namespace hexpop {

// The waiting overlay: one indicator per name, shown while a request is in flight. The look
// comes from the template child "CellTemp" when the UI provides one; the logic works without.
class WaittingUI : public InstanceMonoBase<WaittingUI> {
public:
    struct Cell {
        hx::Ref<hx::GameObject> gameObject;
        hx::Ref<hx::Transform> rectTransform;
        hx::Ref<hx::GameObject> text_desc;  // "Content/Text" under the cell, when present
        std::string caption;
        bool captionVisible = false;
        int status = 0;
    };

    void OnInstanceInit() override;

    void Show(hx::Transform* parent, const std::string& desc);
    void Show(const std::string& name, hx::Transform* parent, const std::string& desc);
    void Hide(const std::string& name);
    bool HasOpenedUI() const;
    const Cell* Find(const std::string& name) const;

    // Hooks for the UI that draws the caption.
    std::function<void(const std::string& name, const Cell&)> onShown;
    std::function<void(const std::string& name, const Cell&)> onHidden;

    std::vector<Cell*> cells;
    std::map<std::string, Cell> usedCells;
    hx::Ref<hx::GameObject> cellTemp;
};

}  // namespace hexpop
