/*
 * The stored answer is read when the delay ends, so one given in the meantime still keeps the
 * popup away.
 */
#include "game/ui/GDPRPopupManager.h"

#include "game/popup/MenuManager.h"
#include "game/system/StoredKeys.h"
#include "game/ui/GDPR.h"

namespace hexpop {

void GDPRPopupManager::Start() {
    Invoke([this] { ShowGDPR(); }, kDelaySeconds);
}

void GDPRPopupManager::ShowGDPR() {
    if (StoredKeys::GetInt(StoredKeys::Npa) != -1) return;
    if (MenuManager* menus = MenuManager::instance()) menus->ShowPopup<GDPR>();
}

}  // namespace hexpop
