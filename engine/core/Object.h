#pragma once

#include <cstdint>
#include <memory>
#include <type_traits>

namespace hx {

// Shared between an object and every handle to it: the object clears it when it is torn
// down, so a handle answers "gone" instead of dangling.
struct LifeToken {
    bool alive = true;
};

// Base of everything that lives in a scene: game objects and components.
class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    const std::shared_ptr<LifeToken>& Life() const { return life_; }
    uint64_t InstanceId() const { return id_; }
    // True once Destroy has been asked for; the object is torn down at the end of the frame.
    bool IsPendingDestroy() const { return pendingDestroy_; }

protected:
    void MarkDead() { life_->alive = false; }

private:
    friend class Engine;
    friend class GameObject;
    std::shared_ptr<LifeToken> life_;
    uint64_t id_;
    bool pendingDestroy_ = false;
};

// A checked handle: reads as empty once the object it points at has been destroyed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}  // NOLINT: a null handle reads naturally
    Ref(T* object)          // NOLINT: handles are made from plain pointers everywhere
        : ptr_(object), life_(object ? object->Life() : nullptr) {}
    template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
    Ref(const Ref<U>& other)  // NOLINT
        : ptr_(other.Get()), life_(other.Get() ? other.Get()->Life() : nullptr) {}

    T* Get() const { return life_ && life_->alive ? ptr_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }
    // Compares identity, like the engine's own equality: two dead handles are equal to null.
    bool operator==(const Ref& o) const { return Get() == o.Get(); }
    bool operator==(const T* o) const { return Get() == o; }
    bool operator==(std::nullptr_t) const { return Get() == nullptr; }
    void Reset() {
        ptr_ = nullptr;
        life_.reset();
    }
    // The raw pointer, dead or alive, for use as a map key only.
    const T* Key() const { return ptr_; }

private:
    T* ptr_ = nullptr;
    std::shared_ptr<LifeToken> life_;
};

template <class T>
bool IsAlive(const T* object) {
    return object != nullptr && object->Life()->alive;
}

}  // namespace hx
