/*
 * Keeps the open popups in a stack on one persistent canvas, with a shared fader as that canvas's
 * first child. Show builds a popup from its template, hides the previous top, pushes the new one
 * and darkens the screen if it asks for that. The way back starts in the popup: when its hide
 * animation has ended it raises OnClosePopup, and ClosePopup takes it off the stack, shows the one
 * below and decides whether the fader may lighten. Until then a closing popup still counts as
 * open. Entries are weak to destruction, so the stack is compacted before it is changed.
 */
#include "game/popup/MenuManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiImage.h"
#include "game/popup/Fader.h"

namespace hexpop {

namespace {
// Held as an engine service rather than in the manager, so both hooks can be set before a manager
// exists and outlive it.
struct BackKeyEvent {
    Event<> event;
    std::function<bool()> abovePopups;
};

// Above the field, the head-up display, floating scores and cheers; below the tutorial.
constexpr const char* kSortingLayer = "UI";
constexpr int kSortingOrder = 100;
}  // namespace

Event<>& MenuManager::OnBackWithoutPopup() {
    return hx::Service<BackKeyEvent>().event;
}

// Returned by reference: assigning to it installs the handler, and assigning nullptr gives the key
// back to the popups.
std::function<bool()>& MenuManager::BackKeyAbovePopups() {
    return hx::Service<BackKeyEvent>().abovePopups;
}

// The object is built inactive and switched on last, so that Awake and OnEnable find the fader and
// canvas already set; OnEnable starts the fade through that fader.
MenuManager* MenuManager::CreatePopupCanvas() {
    auto* go = hx::GameObject::CreateWith<hx::RectTransform>(kCanvasName);
    go->SetActive(false);
    auto* c = go->AddComponent<hx::Canvas>();
    c->sortingLayerName = kSortingLayer;
    c->sortingOrder = kSortingOrder;
    // Half width, half height: a resized window keeps the portrait layout on screen.
    go->AddComponent<hx::CanvasScaler>()->matchWidthOrHeight = 0.5f;
    c->UpdateRootRect();

    // First child, so every popup draws over it.
    auto* faderGo = hx::GameObject::CreateWith<hx::RectTransform>("Fader", &go->transform());
    auto* rect = static_cast<hx::RectTransform*>(&faderGo->transform());
    rect->SetAnchors({0, 0}, {1, 1});
    rect->SetSizeDelta({0, 0});
    rect->SetAnchoredPosition({0, 0});
    auto* shade = faderGo->AddComponent<hx::UiImage>();
    shade->SetColor({0.02f, 0.01f, 0.06f, 0});
    auto* f = faderGo->AddComponent<Fader>();
    f->fader = shade;

    auto* manager = go->AddComponent<MenuManager>();
    manager->fader = f;
    manager->canvas = c;
    go->SetActive(true);
    return manager;
}

void MenuManager::Awake() {
    SingletonBehaviour<MenuManager>::Awake();
    // A duplicate must leave before the next line, or it would persist across scenes as well.
    if (IsDuplicate()) return;
    hx::GameObject::DontDestroyOnLoad(&gameObject());
    if (!canvas) canvas = GetComponent<hx::Canvas>();
}

void MenuManager::OnEnable() {
    if (Fader* f = fader.Get()) f->FadeAfterLoadingScene();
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
    // Both failures end here: no template, or an object without a Popup, which is destroyed again.
    // The stack and the fader are still untouched at this point.
    if (!popup) {
        hx::Log::Error("Popup template not found for " + typeName + ": \"" + path + "\"");
        if (go) hx::GameObject::Destroy(go);
        return nullptr;
    }
    popup->popupName = typeName;
    Compact();
    // Must come before the push, since afterwards Top() would return the new popup and hide that
    // one.
    if (Popup* top = Top()) top->Hide();
    popupStack.emplace_back(popup);
    popup->Show(std::move(onShow), std::move(onClose));
    // It fills the area its anchors give.
    if (auto* rect = dynamic_cast<hx::RectTransform*>(&go->transform())) {
        rect->SetAnchoredPosition({0, 0});
        rect->SetSizeDelta({0, 0});
    }
    if (Fader* f = fader.Get(); f && popup->fade) f->FadeIn();
    return popup;
}

// Searches from the oldest, so of two popups of one type the lower is returned. One that is still
// playing its hide animation is found too.
Popup* MenuManager::FindOpened(std::string_view type) const {
    for (auto& p : popupStack)
        if (Popup* popup = p.Get(); popup && popup->popupName == type) return popup;
    return nullptr;
}

// Skips entries whose popup was destroyed without passing through ClosePopup.
Popup* MenuManager::Top() const {
    for (auto it = popupStack.rbegin(); it != popupStack.rend(); ++it)
        if (Popup* p = it->Get()) return p;
    return nullptr;
}

// For example, with A and B stacked, both asking for darkness, closing B shows A again and the
// screen stays dark; closing A then leaves the stack empty and the fader lightens.
void MenuManager::ClosePopup(Popup* popup) {
    Compact();
    if (!popupStack.empty()) {
        auto it = std::find_if(popupStack.begin(), popupStack.end(),
                               [popup](const hx::Ref<Popup>& p) { return p.Get() == popup; });
        if (it != popupStack.end()) popupStack.erase(it);
        if (Popup* top = Top()) top->Show();
    }
    // However dark it got: a fader left up with no popup that asks for it would block every
    // tap (the tutorial banner stays open under a closed pause menu and waits for a shot).
    const bool darkened = std::any_of(popupStack.begin(), popupStack.end(),
                                      [](const hx::Ref<Popup>& p) { return p && p->fade; });
    if (Fader* f = fader.Get(); f && !darkened) f->FadeOut();
}

void MenuManager::CloseAllPopups() {
    // A copy, because closing a popup may change popupStack during the loop.
    auto stack = popupStack;
    for (auto& p : stack)
        if (Popup* popup = p.Get()) popup->Close();
    // The popups still play their hide animations after this. The first to finish finds no popup
    // left that wants darkness, so the fader lightens then.
    popupStack.clear();
}

// Keeps the order of the remaining entries, on which Top() relies.
void MenuManager::Compact() {
    popupStack.erase(std::remove_if(popupStack.begin(), popupStack.end(),
                                    [](const hx::Ref<Popup>& p) { return !p; }),
                     popupStack.end());
}

void MenuManager::BackKey() {
    if (auto& above = BackKeyAbovePopups(); above && above()) return;
    if (Popup* top = Top()) {
        // Goes through the button, so the key does exactly what a tap on it would do.
        if (hx::Button* close = top->closeButton.Get()) close->Click();
        return;
    }
    OnBackWithoutPopup().Invoke();
}

void MenuManager::Update() {
    // The escape key is the device's back key.
    if (hx::Engine::Current().input().GetKeyUp("escape")) BackKey();
}

}  // namespace hexpop
