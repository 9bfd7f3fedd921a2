#pragma once

#include "engine/core/Component.h"

namespace hx {

// Sizes its rect to what its content asks for (a layout group or a text on the same object):
// scroll view contents grow with their rows.
class ContentSizeFitter : public Component {
public:
    enum class EFitMode { Unconstrained, MinSize, PreferredSize };

    // Recipe keys: "horizontalFit", "verticalFit".
    void Configure(const RecordReader& values) override;

    EFitMode horizontalFit = EFitMode::Unconstrained;
    EFitMode verticalFit = EFitMode::Unconstrained;

    void SetLayoutHorizontal() { Fit(0); }
    void SetLayoutVertical() { Fit(1); }

private:
    void Fit(int axis);
};

}  // namespace hx
