#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/SingletonBehaviour.h"
#include "engine/core/Object.h"
#include "game/popup/Popup.h"
#include "game/popup/PopupRef.h"
#include "game/popup/PopupTypes.h"

namespace hx {
class Canvas;
}

namespace hexpop {

class Fader;

// Stacks the open popups over the persistent popup canvas, darkens the screen behind them
// with the fader and answers the back key. Popups are opened by their type
// (game/popup/PopupTypes.h names them all), each built from its template "Popups/" + the
// type's name as a child of the manager's object.
class MenuManager : public SingletonBehaviour<MenuManager> {
public:
    static constexpr const char* kCanvasName = "PopupCanvas";

    hx::Ref<Fader> fader;
    // Open popups, oldest first; the last one is the top.
    std::vector<hx::Ref<Popup>> popupStack;
    // The popup canvas; the one on the manager's own object when none is given.
    hx::Ref<hx::Canvas> canvas;

    // The persistent popup canvas: an overlay above every screen of the game, with the
    // manager and the fader behind the popups.
    static MenuManager* CreatePopupCanvas();

    // Builds the popup from its template and shows it over the others (the previous top
    // fades out but stays open), darkening the screen when the popup asks for it, with the
    // actions to run when it has appeared and, with its result, when it has gone. Empty (and
    // an error logged) when the template is missing or holds no popup.
    template <class T>
    PopupRef<T> ShowPopup(std::function<void()> onShow = nullptr,
                          std::function<void(EPopupResult)> onClose = nullptr) {
        return PopupRef<T>(Show(PopupType<T>::name, std::move(onShow), std::move(onClose)));
    }

    // The notice of a boost received, showing the boost's picture (its template) and name.
    // The notice's class lives above this layer: a caller that includes it makes it whole.
    template <class TNotice = class PurchasedMenu>
    PopupRef<TNotice> ShowPurchased(const std::string& image, const std::string& boostName) {
        PopupRef<TNotice> notice = ShowPopup<TNotice>();
        if (TNotice* shown = notice.As()) shown->SetIconSprite(image, boostName);
        return notice;
    }

    // The first open popup of exactly this type (a popup of a derived type does not count).
    template <class T>
    PopupRef<T> GetPopupOpened() const {
        return PopupRef<T>(FindOpened(PopupType<T>::name));
    }
    Popup* Top() const;

    // Told when the back key is released while no popup is open (the scene flow listens: on
    // the map it goes back to the title). Per engine.
    static Event<>& OnBackWithoutPopup();
    // Windows drawn over the popups (the payment windows) take the back key first: true when
    // one was shown and took it. Unset, the popups have it. Per engine.
    static std::function<bool()>& BackKeyAbovePopups();
    // The back key: a window over the popups takes it first; else the top popup's close
    // button is pressed (nothing when it has none); with no popup open, OnBackWithoutPopup.
    void BackKey();

    // Removes a popup that has finished hiding and brings back the one below; the fader
    // lightens once the last has gone. Bound to Popup::OnClosePopup.
    void ClosePopup(Popup* popup);
    void CloseAllPopups();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    Popup* Show(std::string_view type, std::function<void()> onShow,
                std::function<void(EPopupResult)> onClose);
    Popup* FindOpened(std::string_view type) const;
    void Compact();
};

}  // namespace hexpop
