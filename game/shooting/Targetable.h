#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/shooting/AudioProperties.h"

namespace hx {
class Transform;
}

namespace hexpop {

// Anything that counts for a level target: balls and the items attached to them.
class Targetable : public hx::Component {
public:
    int targetIndex = 0;
    AudioProperties audioProperties;
    std::string fxTemplate;         // template name of the destruction effect
    hx::Ref<hx::Transform> parent;  // where the object returns when collected

    // The hash of the object's name, computed once.
    int GetTargetIndex();
    static int TargetIndexOf(const std::string& templateName);
    void RestoreParent();

    void Configure(const hx::RecordReader& values) override;
    void OnEnable() override { OnEnabled(); }

protected:
    virtual void OnEnabled() {}
};

}  // namespace hexpop
