/*
 * Plays the "cheers" clip whenever the banner is enabled, after the base setup.
 */
#include "game/ui/PreWinBanner.h"

#include "game/popup/UiSounds.h"

namespace hexpop {

void PreWinBanner::OnEnable() {
    Popup::OnEnable();
    UiSounds::Play("cheers");
}

}  // namespace hexpop
