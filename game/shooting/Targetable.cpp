/*
 * Gives target objects a number derived from their name, and a way back to their recorded parent.
 */
#include "game/shooting/Targetable.h"

#include "engine/core/GameObject.h"
#include "engine/core/RecordReader.h"

namespace hexpop {

int Targetable::TargetIndexOf(const std::string& templateName) {
    // FNV-1a: stable across runs and platforms, unlike std::hash.
    uint32_t h = 2166136261u;
    for (unsigned char c : templateName) {
        h ^= c;
        h *= 16777619u;
    }
    // The sign bit is dropped, and 0 becomes 1 because GetTargetIndex reads 0 as "not computed
    // yet".
    int v = static_cast<int>(h & 0x7fffffffu);
    return v == 0 ? 1 : v;
}

int Targetable::GetTargetIndex() {
    // An index that is already set wins, so renaming the object later does not change it.
    if (targetIndex == 0) targetIndex = TargetIndexOf(gameObject().name);
    return targetIndex;
}

void Targetable::RestoreParent() {
    if (parent) transform().SetParent(parent.Get(), true);
}

void Targetable::Configure(const hx::RecordReader& values) {
    values.Field("audioProperties", audioProperties).Field("fxTemplate", fxTemplate);
}

}  // namespace hexpop
