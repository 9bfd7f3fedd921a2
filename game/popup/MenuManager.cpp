#include "game/popup/MenuManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"

namespace hexpop {

namespace {
struct BackKeyEvent {
    Event<> event;
};
}  // namespace

Event<>& MenuManager::OnBackWithoutPopup() {
    return hx::Service<BackKeyEvent>().event;
}

void MenuManager::Awake() {
    SingletonBehaviour<MenuManager>::Awake();
    if (IsDuplicate()) return;
    hx::GameObject::DontDestroyOnLoad(&gameObject());
}

void MenuManager::OnEnable() {
    Popup::OnClosePopup().Subscribe(this, &MenuManager::ClosePopup);
}

void MenuManager::OnDisable() {
    Popup::OnClosePopup().Unsubscribe(this, &MenuManager::ClosePopup);
}

Popup* MenuManager::Show(std::string_view type, std::function<void()> onShow,
                         std::function<void(EPopupResult)> onClose) {
    auto& templates = hx::Engine::Current().templates();
    const std::string typeName(type);
    const std::string path = PopupTemplateName(type);
    hx::GameObject* go = templates.Has(path) ? templates.Instantiate(path, &transform()) : nullptr;
    Popup* popup = go ? go->GetComponent<Popup>() : nullptr;
    if (!popup) {
        hx::Log::Error("Popup template not found for " + typeName + ": \"" + path + "\"");
        if (go) hx::GameObject::Destroy(go);
        return nullptr;
    }
    popup->popupName = typeName;
    Compact();
    if (Popup* top = Top()) top->Hide();
    popupStack.emplace_back(popup);
    popup->Show(std::move(onShow), std::move(onClose));
    return popup;
}

Popup* MenuManager::FindOpened(std::string_view type) const {
    for (auto& p : popupStack)
        if (Popup* popup = p.Get(); popup && popup->popupName == type) return popup;
    return nullptr;
}

Popup* MenuManager::Top() const {
    for (auto it = popupStack.rbegin(); it != popupStack.rend(); ++it)
        if (Popup* p = it->Get()) return p;
    return nullptr;
}

void MenuManager::ClosePopup(Popup* popup) {
    Compact();
    if (popupStack.empty()) return;
    auto it = std::find_if(popupStack.begin(), popupStack.end(),
                           [popup](const hx::Ref<Popup>& p) { return p.Get() == popup; });
    if (it != popupStack.end()) popupStack.erase(it);
    if (Popup* top = Top()) top->Show();
}

void MenuManager::CloseAllPopups() {
    auto stack = popupStack;
    for (auto& p : stack)
        if (Popup* popup = p.Get()) popup->Close();
    popupStack.clear();
}

void MenuManager::Compact() {
    popupStack.erase(std::remove_if(popupStack.begin(), popupStack.end(),
                                    [](const hx::Ref<Popup>& p) { return !p; }),
                     popupStack.end());
}

void MenuManager::Update() {
    // The back key (escape on desktop).
    if (!hx::Engine::Current().input().GetKeyUp("escape")) return;
    if (Popup* top = Top()) {
        top->OnBackKey();
        return;
    }
    OnBackWithoutPopup().Invoke();
}

}  // namespace hexpop
