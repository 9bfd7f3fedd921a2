/*
 * Keeps the payload writers and final-line fields that modules register, and runs them when an
 * event line or the last line is built.
 */
#include "app/SimHooks.h"

#include <memory>

#include "engine/core/Engine.h"

namespace hexpop::app {

SimHooks& SimHooks::Get() {
    return hx::Service<SimHooks>();
}

void SimHooks::WritePayload(const EventPayload& payload, OrderedJson& line) const {
    if (!payload.value) return;
    // Every writer added for this exact type runs, in the order added; a type without one leaves
    // the line unchanged.
    for (auto& [type, write] : payloads_)
        if (type == payload.type) write(payload.value, line);
}

void SimHooks::SetFinalField(const std::string& name, std::function<OrderedJson()> value) {
    for (auto& f : finals_) {
        if (f.first == name) {
            f.second = std::move(value);
            return;
        }
    }
    finals_.emplace_back(name, std::move(value));
}

OrderedJson SimHooks::Final() const {
    OrderedJson out = OrderedJson::object();
    // A field whose function is empty becomes null, so its key still appears.
    for (auto& [name, value] : finals_) out[name] = value ? value() : OrderedJson();
    return out;
}

}  // namespace hexpop::app
