#pragma once

#include "base/Singleton.h"

namespace hexpop {

// The network layer's name for a plain singleton created on first access: the same object
// as a Singleton<T>, reached as Instance().
template <class T>
class CSingleton : public Singleton<T> {
public:
    static T& Instance() { return Singleton<T>::instance(); }
    static bool Exists() { return Singleton<T>::HasInstance(); }
};

}  // namespace hexpop
