#pragma once

#include <functional>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/SingletonBehaviour.h"
#include "engine/core/Object.h"
#include "game/popup/Popup.h"

namespace hexpop {

// Stacks the open popups over the persistent popup canvas. A popup kind is a class with a
// kPopupName and a template "Popups/" + kPopupName holding that component.
class MenuManager : public SingletonBehaviour<MenuManager> {
public:
    // Open popups, oldest first; the last one is the top.
    std::vector<hx::Ref<Popup>> popupStack;

    template <class T>
    T* ShowPopup(std::function<void()> onShow = nullptr,
                 std::function<void(EPopupResult)> onClose = nullptr) {
        return dynamic_cast<T*>(ShowPopup(T::kPopupName, std::move(onShow), std::move(onClose)));
    }
    // By type name, for kinds that code here does not know. None when the template is
    // missing or holds no popup.
    Popup* ShowPopup(const std::string& typeName, std::function<void()> onShow = nullptr,
                     std::function<void(EPopupResult)> onClose = nullptr);

    // The first open popup of exactly this type (a subclass does not count).
    template <class T>
    T* GetPopupOpened() const {
        for (auto& p : popupStack)
            if (Popup* popup = p.Get(); popup && typeid(*popup) == typeid(T))
                return static_cast<T*>(popup);
        return nullptr;
    }
    Popup* GetPopupOpened(const std::string& typeName) const;
    Popup* Top() const;

    // Told when the back key is released while no popup is open (the scene flow listens: on
    // the map it goes back to the title). Per engine.
    static Event<>& OnBackWithoutPopup();

    // Removes a popup that has finished hiding; bound to Popup::OnClosePopup.
    void ClosePopup(Popup* popup);
    void CloseAllPopups();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Compact();
};

}  // namespace hexpop
