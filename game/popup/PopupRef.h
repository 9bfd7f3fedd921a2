#pragma once

#include "engine/core/Object.h"
#include "game/popup/Popup.h"

namespace hexpop {

// An open popup of type T, as a checked handle: empty once the popup is gone. Every layer
// may use it as a Popup; As() gives the popup as its own type, which needs T's class and so
// is for the screens that know it.
template <class T>
class PopupRef {
public:
    PopupRef() = default;
    explicit PopupRef(Popup* popup) : popup_(popup) {}

    Popup* Get() const { return popup_.Get(); }
    Popup* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    bool operator==(const Popup* other) const { return Get() == other; }

    // None when the popup is gone or its template built a popup of another class.
    T* As() const { return dynamic_cast<T*>(Get()); }

private:
    hx::Ref<Popup> popup_;
};

}  // namespace hexpop
