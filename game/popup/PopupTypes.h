#pragma once

#include <array>
#include <string>
#include <string_view>

namespace hexpop {

// Every popup type the game can open, by the class that implements it (the classes live in
// game/ui, above the systems that open them). A popup is opened by its type,
// MenuManager::ShowPopup<MenuPause>(), from the template "Popups/" + the type's name.
// Adding a popup type: name its class here, then register its template in
// game/ui/PopupTemplates.cpp. A type that is opened but not named here does not compile.
#define HEXPOP_POPUP_TYPES(X) \
    X(Loading)                \
    X(PrePlayBanner)          \
    X(PreWinBanner)           \
    X(PreFail)                \
    X(PreFailTime)            \
    X(MenuFail)               \
    X(MenuWin)                \
    X(MenuPause)              \
    X(MenuPlay)               \
    X(Confirmation)           \
    X(CoinsShop)              \
    X(LifeShop)               \
    X(BoostShop)              \
    X(DailyBonus)             \
    X(TutorialBanner)         \
    X(GDPR)                   \
    X(PurchasedMenu)          \
    X(LuckySpin)              \
    X(RewardPopup)

// PopupType<T>::name is the type's name: its template is "Popups/" + name.
template <class T>
struct PopupType;

#define HEXPOP_DECLARE_POPUP_TYPE(Type)                 \
    class Type;                                         \
    template <>                                         \
    struct PopupType<Type> {                            \
        static constexpr std::string_view name = #Type; \
    };
HEXPOP_POPUP_TYPES(HEXPOP_DECLARE_POPUP_TYPE)
#undef HEXPOP_DECLARE_POPUP_TYPE

#define HEXPOP_POPUP_TYPE_NAME(Type) std::string_view(#Type),
inline constexpr std::array kPopupTypes = {HEXPOP_POPUP_TYPES(HEXPOP_POPUP_TYPE_NAME)};
#undef HEXPOP_POPUP_TYPE_NAME

// The template a popup type is built from.
inline std::string PopupTemplateName(std::string_view type) {
    return "Popups/" + std::string(type);
}

}  // namespace hexpop
