#pragma once

#include <memory>
#include <mutex>
#include <vector>

#include "engine/core/Engine.h"

namespace hexpop {

// Base of plain objects that exist once per engine: created on first use, forgotten by
// ResetInstance so that the next use builds a fresh one. Subclasses may keep their
// constructor private and befriend Singleton<T>.
//   class ColorManager : public Singleton<ColorManager> { friend class Singleton<ColorManager>; ...
//   };
template <class T>
class Singleton {
public:
    virtual ~Singleton() = default;

    static T& instance() {
        std::lock_guard<std::mutex> lock(Mutex());
        Slot& slot = hx::Service<Slot>();
        if (!slot.current) slot.current = std::shared_ptr<T>(new T());
        return *slot.current;
    }
    // False also when no engine runs.
    static bool HasInstance() {
        std::lock_guard<std::mutex> lock(Mutex());
        Slot* slot = hx::FindService<Slot>();
        return slot && slot->current != nullptr;
    }
    // Makes this object the instance when none is stored. The caller keeps ownership.
    virtual void Init() {
        std::lock_guard<std::mutex> lock(Mutex());
        Slot& slot = hx::Service<Slot>();
        if (!slot.current) slot.current = std::shared_ptr<T>(static_cast<T*>(this), [](T*) {});
    }
    // A forgotten instance is kept alive until the engine goes, as subscriptions made by it
    // may still call into it.
    static void ResetInstance() {
        std::lock_guard<std::mutex> lock(Mutex());
        Slot& slot = hx::Service<Slot>();
        if (slot.current) slot.retired.push_back(std::move(slot.current));
        slot.current.reset();
    }

private:
    struct Slot {
        std::shared_ptr<T> current;
        std::vector<std::shared_ptr<T>> retired;
    };
    static std::mutex& Mutex() {
        static std::mutex mutex;  // guards creation and reset only; holds no game state
        return mutex;
    }
};

}  // namespace hexpop
