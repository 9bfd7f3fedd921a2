#pragma once

#include <string>

#include "base/Event.h"

namespace hexpop {

// One counted resource stored in the preferences under ResourceName(). Shared for the whole
// run (see ResourceStore).
class ResourceObject {
public:
    virtual ~ResourceObject() = default;

    int Resource = 0;
    // Told the new amount after every change.
    Event<int> OnResourceUpdate;

    virtual std::string ResourceName() const = 0;
    // The amount used when the key is not stored yet.
    virtual int DefaultValue() const = 0;
    // Spends when enough is held: subtract, store, flush, notify, true. Otherwise false and
    // nothing changes.
    virtual bool Consume(int amount);

    void LoadPrefs();
    // Adds, stores and notifies; the flush is left to the next Set, Consume or save.
    void Add(int amount);
    // Sets, stores, flushes and notifies.
    void Set(int amount);
    bool IsEnough(int target) const { return Resource >= target; }
    int GetResource() const { return Resource; }
    void OnResourceChanged() { OnResourceUpdate.Invoke(Resource); }

protected:
    void Store();
    static void Flush();
};

}  // namespace hexpop
