/*
 * Writes the amount once when enabled and again at each notification, until disabling ends the
 * subscription.
 */
#include "game/ui/LifeLabel.h"

#include "game/system/ResourceStore.h"

namespace hexpop {

void LifeLabel::OnEnable() {
    UpdateLabel(0);
    ResourceStore::Get().Life()->OnResourceUpdate.Subscribe(this, &LifeLabel::UpdateLabel);
}

void LifeLabel::OnDisable() {
    ResourceStore::Get().Life()->OnResourceUpdate.Unsubscribe(this, &LifeLabel::UpdateLabel);
}

// Reads the amount from the store, so OnEnable can pass 0.
void LifeLabel::UpdateLabel(int) {
    SetText(std::to_string(ResourceStore::Get().Life()->Resource));
}

}  // namespace hexpop
