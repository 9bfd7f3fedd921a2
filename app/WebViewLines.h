#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

namespace hx {
class Engine;
class WebView;
}  // namespace hx

namespace hexpop::app {

// The "web" lines of a scripted run: every page a web view starts and finishes (or fails),
// and every script added to a page or evaluated on it. Addresses lose their query, fragment
// and user name, and a script is told by its length and digest, never its text: both may
// carry what belongs to the player or the payment alone.
class WebViewLines {
public:
    // makeLine gives a line of the type with its first keys (time, frame, type); emit prints it.
    WebViewLines(std::function<nlohmann::ordered_json(const char* type)> makeLine,
                 std::function<void(const nlohmann::ordered_json&)> emit)
        : makeLine_(std::move(makeLine)), emit_(std::move(emit)) {}

    // Listens to the engine's views not heard yet. A view's events come in the frame after
    // the call that caused them, so a view watched by the end of the frame that made it is
    // heard from its first event.
    void Watch(hx::Engine& engine);

    // "scheme://host[:port]/path"; empty when the address cannot be read.
    static std::string ShownAddress(const std::string& url);

private:
    void Script(const char* how, const std::string& script);

    std::function<nlohmann::ordered_json(const char*)> makeLine_;
    std::function<void(const nlohmann::ordered_json&)> emit_;
    std::map<hx::WebView*, uint64_t> watched_;  // the views heard, by their serial
};

}  // namespace hexpop::app
