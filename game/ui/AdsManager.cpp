/*
 * Builds ad units from the enabled profiles of this platform and shows them when popups open or
 * close, or when a caller asks by reference. Awake picks the platform and runs Setup, which fills
 * adList and adUnits side by side; popup events then walk adList for the rules and look up the
 * matching unit in adUnits. The listeners given to the handlers share that same unit list, so
 * network reports change what counts as available here.
 */
#include "game/ui/AdsManager.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "game/popup/Popup.h"
#include "game/ui/AdUnit.h"
#include "game/ui/AdsHandlerBase.h"
#include "game/ui/AdsListener.h"

namespace hexpop {

bool& AdsManager::RunningInEditor() {
    static bool inEditor = false;
    return inEditor;
}

void AdsManager::Awake() {
    SingletonBehaviour<AdsManager>::Awake();
    if (IsDuplicate()) return;
    hx::GameObject::DontDestroyOnLoad(&gameObject());
    platforms = GetPlatform();
    if (auto settings = hx::Engine::Current().records().Load<AdsSettings>(AdsSettings::kPath))
        Setup(*settings);
}

void AdsManager::Setup(const AdsSettings& settings) {
    for (const AdSetting& profile : settings.adProfiles) {
        if (profile.platforms != platforms || !profile.enable) continue;
        if (RunningInEditor() && !profile.testInEditor) continue;
        std::shared_ptr<AdsHandlerBase> handler = AdsHandlerBase::Create(profile.adsHandler);
        if (!handler) {
            hx::Log::Warning("Ads handler not found: " + profile.adsHandler);
            continue;
        }
        adList.push_back(profile);
        for (const AdElement& element : profile.adElements) {
            auto unit = std::make_shared<AdUnit>();
            unit->PlacementId = element.placementId;
            unit->AdReference = AdReference::Load(element.adReference);
            unit->AdsHandler = handler;
            // The unit owns this callback, so a shared pointer in it would keep the unit alive for
            // good.
            std::weak_ptr<AdUnit> weak = unit;
            unit->OnInitialized = [weak](const std::string&) {
                if (auto u = weak.lock()) u->Load();
            };
            adUnits->push_back(std::move(unit));
        }
        // Init comes after the units are in the list: a network that reports at once would
        // otherwise find none to initialise, and their first load would not be started.
        handler->Init(profile.appId, false, std::make_shared<AdsListener>(adUnits));
    }
}

void AdsManager::OnEnable() {
    // A duplicate never subscribes, otherwise each popup would be handled twice.
    if (IsDuplicate()) return;
    Popup::OnOpenPopup().Subscribe(this, &AdsManager::OnOpenPopup);
    Popup::OnClosePopup().Subscribe(this, &AdsManager::OnClosePopup);
}

void AdsManager::OnDisable() {
    if (IsDuplicate()) return;
    Popup::OnOpenPopup().Unsubscribe(this, &AdsManager::OnOpenPopup);
    Popup::OnClosePopup().Unsubscribe(this, &AdsManager::OnClosePopup);
}

void AdsManager::OnOpenPopup(Popup* popup) {
    OnPopupTrigger(popup, true);
}

void AdsManager::OnClosePopup(Popup* popup) {
    OnPopupTrigger(popup, false);
}

AdUnit* AdsManager::FirstUnitOf(const AdReference* ref) const {
    if (!ref) return nullptr;
    for (auto& unit : *adUnits)
        if (unit->AdReference.get() == ref) return unit.get();
    return nullptr;
}

void AdsManager::OnPopupTrigger(Popup* popup, bool open) {
    if (!popup) return;
    for (const AdSetting& profile : adList) {
        for (const AdElement& element : profile.adElements) {
            // Works by pointer because a record is loaded once: the same name gives the same
            // object as in Setup. Elements sharing a reference all resolve to the first unit with
            // it.
            AdUnit* unit = FirstUnitOf(AdReference::Load(element.adReference).get());
            if (!unit) continue;
            // Comes before the popup check, so any popup event also asks units that are not ready
            // to load, even those tied to another popup.
            if (!unit->IsAvailable()) {
                unit->Load();
                continue;
            }
            const bool wanted = open ? element.popup.showOnOpen : element.popup.showOnClose;
            if (!wanted || element.popup.popup != popup->popupName) continue;
            unit->Show();
            // Asks for the next advertisement right after showing, so the placement can serve a
            // later popup.
            unit->Load();
            return;
        }
    }
}

void AdsManager::ShowAdByType(const std::shared_ptr<const AdReference>& adRef,
                              std::function<void(const std::string&)> shown) {
    if (!adRef) return;
    for (auto& unit : *adUnits) {
        if (unit->AdReference != adRef || !unit->IsAvailable()) continue;
        // Set before Show, as a handler may report completion during the call. The move is
        // harmless because the loop ends here; with no available unit, shown is dropped uncalled.
        unit->OnShown = std::move(shown);
        unit->Show();
        return;
    }
}

bool AdsManager::IsRewardedAvailable(const std::shared_ptr<const AdReference>& adRef) const {
    if (!adRef) return false;
    for (auto& unit : *adUnits)
        if (unit->AdReference == adRef && unit->IsAvailable()) return true;
    return false;
}

}  // namespace hexpop
