#pragma once

#include <functional>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/Event.h"

namespace hexpop::app {

using OrderedJson = nlohmann::ordered_json;

// What the headless driver prints beyond the frame's own lines. Modules add how their event
// payloads read and the fields of the final line; per engine, so runs never meet.
class SimHooks {
public:
    static SimHooks& Get();

    // Adds the payload's fields to an event line.
    template <class T>
    void AddPayload(std::function<void(const T&, OrderedJson&)> write) {
        payloads_.emplace_back(
            std::type_index(typeid(T)),
            [write](const void* p, OrderedJson& line) { write(*static_cast<const T*>(p), line); });
    }
    void WritePayload(const EventPayload& payload, OrderedJson& line) const;

    // A field of the final line; setting a name again replaces its value function and keeps
    // its place. Defaults: scene, status, score (0), moves (0), coins, lives, grid ([]).
    void SetFinalField(const std::string& name, std::function<OrderedJson()> value);
    OrderedJson Final() const;

private:
    std::vector<std::pair<std::type_index, std::function<void(const void*, OrderedJson&)>>>
        payloads_;
    std::vector<std::pair<std::string, std::function<OrderedJson()>>> finals_;
};

}  // namespace hexpop::app
