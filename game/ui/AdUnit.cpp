/*
 * Forwards loading and showing to the unit's handler and passes its reports to the callbacks,
 * skipping whichever is unset.
 */
#include "game/ui/AdUnit.h"

#include "game/ui/AdsHandlerBase.h"

namespace hexpop {

void AdUnit::Load() {
    if (AdsHandler) AdsHandler->Load(*this);
}

void AdUnit::Show() {
    if (AdsHandler) AdsHandler->Show(*this);
}

// Either source suffices: Loaded counts even when the handler answers false.
bool AdUnit::IsAvailable() {
    return (AdsHandler && AdsHandler->IsAvailable(*this)) || Loaded;
}

void AdUnit::Initialized() {
    if (OnInitialized) OnInitialized(PlacementId);
}

void AdUnit::Complete() {
    if (OnShown) OnShown(PlacementId);
}

}  // namespace hexpop
