#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

namespace hexpop {

// Who registered a callback: the object and the method (or function), so that unsubscribing
// finds "the same callback on the same object" again, as a delegate comparison would.
struct CallbackKey {
    const void* target = nullptr;
    std::array<unsigned char, 16> method{};

    bool operator==(const CallbackKey&) const = default;

    template <class C, class M>
    static CallbackKey Of(const C* object, M C::*member) {
        static_assert(sizeof(member) <= 16, "member pointer too large for a key");
        CallbackKey key;
        key.target = object;
        std::memcpy(key.method.data(), &member, sizeof(member));
        return key;
    }
    template <class F>
    static CallbackKey OfFunction(F* function) {
        CallbackKey key;
        static_assert(sizeof(function) <= 16);
        std::memcpy(key.method.data(), &function, sizeof(function));
        return key;
    }
    // A lambda registered for an owner under a tag of its choosing.
    static CallbackKey OfOwner(const void* owner, int tag = 0) {
        CallbackKey key;
        key.target = owner;
        std::memcpy(key.method.data(), &tag, sizeof(tag));
        return key;
    }
};

// A raised payload with its type, for observers that do not know the type statically.
struct EventPayload {
    std::type_index type = typeid(void);
    const void* value = nullptr;
    template <class T>
    const std::remove_cvref_t<T>* As() const {
        return type == typeid(std::remove_cvref_t<T>)
                   ? static_cast<const std::remove_cvref_t<T>*>(value)
                   : nullptr;
    }
};

class EventBase {
public:
    virtual ~EventBase() = default;
    virtual std::type_index PayloadType() const = 0;
    virtual size_t SubscriberCount() const = 0;
    // Set for events that live on a bus: told of every raise, for the bus's observers.
    std::function<void(const EventPayload&)> reportRaise;
};

namespace detail {
template <class Fn>
class CallbackList {
public:
    void Add(CallbackKey key, Fn fn) {
        entries_.push_back({key, std::make_shared<Fn>(std::move(fn))});
    }
    // Removes the most recent registration with this key; nothing when there is none.
    bool Remove(const CallbackKey& key) {
        for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
            if (it->key == key) {
                entries_.erase(std::next(it).base());
                return true;
            }
        }
        return false;
    }
    // A copy, so that callbacks may subscribe or unsubscribe while the list is invoked.
    std::vector<std::shared_ptr<Fn>> Snapshot() const {
        std::vector<std::shared_ptr<Fn>> out;
        out.reserve(entries_.size());
        for (auto& e : entries_) out.push_back(e.fn);
        return out;
    }
    size_t Size() const { return entries_.size(); }
    void Clear() { entries_.clear(); }

private:
    struct Entry {
        CallbackKey key;
        std::shared_ptr<Fn> fn;
    };
    std::vector<Entry> entries_;
};
}  // namespace detail

// An ordered list of callbacks taking one argument. Subscribing the same callback twice makes
// it run twice; callbacks run in the order of subscription.
template <class T = void>
class Event : public EventBase {
public:
    using Callback = std::function<void(T)>;

    std::type_index PayloadType() const override { return typeid(std::remove_cvref_t<T>); }
    size_t SubscriberCount() const override { return _event.Size(); }

    void Subscribe(CallbackKey key, Callback callback) { _event.Add(key, std::move(callback)); }
    template <class C, class A>
    void Subscribe(C* object, void (C::*method)(A)) {
        Subscribe(CallbackKey::Of(object, method), [object, method](T v) { (object->*method)(v); });
    }
    void Subscribe(void (*function)(T)) {
        Subscribe(CallbackKey::OfFunction(function), [function](T v) { function(v); });
    }

    void Unsubscribe(const CallbackKey& key) { _event.Remove(key); }
    template <class C, class A>
    void Unsubscribe(C* object, void (C::*method)(A)) {
        Unsubscribe(CallbackKey::Of(object, method));
    }
    void Unsubscribe(void (*function)(T)) { Unsubscribe(CallbackKey::OfFunction(function)); }
    void Clear() { _event.Clear(); }

    void Invoke(T arg) {
        if (reportRaise) {
            const std::remove_cvref_t<T>& ref = arg;
            reportRaise(EventPayload{typeid(std::remove_cvref_t<T>), &ref});
        }
        for (auto& fn : _event.Snapshot()) (*fn)(arg);
    }

private:
    detail::CallbackList<Callback> _event;
};

// The event without a payload.
template <>
class Event<void> : public EventBase {
public:
    using Callback = std::function<void()>;

    std::type_index PayloadType() const override { return typeid(void); }
    size_t SubscriberCount() const override { return _event.Size(); }

    void Subscribe(CallbackKey key, Callback callback) { _event.Add(key, std::move(callback)); }
    template <class C>
    void Subscribe(C* object, void (C::*method)()) {
        Subscribe(CallbackKey::Of(object, method), [object, method] { (object->*method)(); });
    }
    void Subscribe(void (*function)()) {
        Subscribe(CallbackKey::OfFunction(function), [function] { function(); });
    }

    void UnSubscribe(const CallbackKey& key) { _event.Remove(key); }
    template <class C>
    void UnSubscribe(C* object, void (C::*method)()) {
        UnSubscribe(CallbackKey::Of(object, method));
    }
    void UnSubscribe(void (*function)()) { UnSubscribe(CallbackKey::OfFunction(function)); }
    void Clear() { _event.Clear(); }

    void Invoke() {
        if (reportRaise) reportRaise(EventPayload{typeid(void), nullptr});
        for (auto& fn : _event.Snapshot()) (*fn)();
    }

private:
    detail::CallbackList<Callback> _event;
};

}  // namespace hexpop
