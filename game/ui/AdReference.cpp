/*
 * Loads advertisement kinds by bare name, putting the settings folder in front; an empty name
 * gives null before the records are asked.
 */
#include "game/ui/AdReference.h"

#include "engine/core/Engine.h"
#include "engine/core/Records.h"

namespace hexpop {

std::shared_ptr<AdReference> AdReference::Load(const std::string& name) {
    if (name.empty()) return nullptr;
    return hx::Engine::Current().records().Load<AdReference>(kFolder + name);
}

void ReadRecord(const hx::RecordReader& r, AdReference& out) {
    r.Field("adType", out.adType);
}

}  // namespace hexpop
