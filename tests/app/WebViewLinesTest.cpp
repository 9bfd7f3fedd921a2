#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/WebViewLines.h"
#include "engine/core/Engine.h"
#include "engine/platform/HeadlessWebView.h"
#include "engine/platform/HttpClient.h"

namespace {

using Json = nlohmann::ordered_json;
using hexpop::app::WebViewLines;

TEST(WebViewLines, AddressesLoseTheirQueryFragmentAndUserName) {
    struct Case {
        const char* url;
        const char* shown;
    };
    for (const Case& c : {
             Case{"http://127.0.0.1:8870/pay/paypal?order_no=PC17&token=abc",
                  "http://127.0.0.1:8870/pay/paypal"},
             Case{"https://Pay.Example/return/ok#card=4111", "https://pay.example/return/ok"},
             Case{"https://ada:secret@pay.example/checkout", "https://pay.example/checkout"},
             Case{"not an address?token=abc", ""},
         }) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(WebViewLines::ShownAddress(c.url), c.shown);
    }
}

// Lines for a view that opens after the watching began: its page's start and failure (no
// server answers at that port), and its scripts by length and digest only.
TEST(WebViewLines, AViewIsHeardFromItsFirstEventAndAScriptNeverByItsText) {
    hx::Engine engine;
    std::vector<Json> lines;
    WebViewLines web(
        [](const char* type) {
            return Json{{"type", type}};
        },
        [&](const Json& line) { lines.push_back(line); });
    web.Watch(engine);
    auto view = std::make_unique<hx::HeadlessWebView>(engine);
    view->Load("http://127.0.0.1:1/pay/paypal?token=abc");
    const std::string script = "var card = '4111111111111111'; all();";
    view->AddJavaScript(script, [](const hx::WebViewPayload&) {});
    web.Watch(engine);
    hx::HttpClient::Of(engine).AwaitTransfers();
    for (int i = 0; i < 3; ++i) engine.Step(1);

    ASSERT_EQ(lines.size(), 3u) << Json(lines).dump();
    EXPECT_EQ(lines[0], Json::parse(R"({"type": "web", "action": "started",
                                        "url": "http://127.0.0.1:1/pay/paypal"})"));
    EXPECT_EQ(lines[1]["action"], "script");
    EXPECT_EQ(lines[1]["how"], "added");
    EXPECT_EQ(lines[1]["length"], script.size());
    EXPECT_EQ(lines[1]["digest"].get<std::string>().size(), 64u) << "SHA-256 in hex";
    EXPECT_EQ(lines[2]["action"], "error");
    EXPECT_EQ(lines[2]["url"], "http://127.0.0.1:1/pay/paypal");
    for (const Json& line : lines) {
        EXPECT_EQ(line.dump().find("4111"), std::string::npos) << line.dump();
        EXPECT_EQ(line.dump().find("token"), std::string::npos) << line.dump();
    }

    // A view made in place of a destroyed one is heard afresh, once.
    view = std::make_unique<hx::HeadlessWebView>(engine);
    web.Watch(engine);
    web.Watch(engine);
    view->EvaluateJavaScript("all()", [](const hx::WebViewPayload&) {});
    engine.Step(1);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[3]["how"], "evaluated");
    EXPECT_EQ(lines[3]["length"], 5);
}

}  // namespace
