#pragma once

#include "engine/ui/LayoutGroup.h"

namespace hx {

// Children in a row or a column with spacing (Unity's algorithm, scale ignored): sizes read
// from the children's layout sizes when the group controls them, else their rects; spare
// room shared out by flexible sizes (childForceExpand makes every child flexible).
class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    // Recipe keys (besides the layout group's): "spacing", "childControlWidth",
    // "childControlHeight", "childForceExpandWidth", "childForceExpandHeight",
    // "reverseArrangement".
    void Configure(const RecordReader& values) override;

    float spacing = 0;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool reverseArrangement = false;

protected:
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(RectTransform& child, int axis, bool control, bool expand, float& min,
                       float& preferred, float& flexible) const;
};

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }
};

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    void CalculateLayoutInputHorizontal() override {
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, false);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, false); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, false); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, false); }
};

}  // namespace hx
