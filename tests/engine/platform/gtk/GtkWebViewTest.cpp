/*
 * Drives the embedded web view through real page loads, against pages served by a local HTTP
 * server and on a display shared by the tests. Each test skips when the backend or the display is
 * absent, then registers its routes, starts the server, and creates an engine that is not headless
 * and a view on it. Loads, scripts, snapshots and field fills answer through callbacks, so each
 * step pumps the engine until its callback has stored something in a local variable. One test
 * walks a payment form through its redirect, the other fills fields found in different ways.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/GtkWebView.h"
#include "engine/platform/WebView.h"
#include "engine/render/Png.h"
#include "tests/net/LocalServer.h"
#include "tests/window/PrivateDisplay.h"

namespace {

using hexpop::testing::PumpUntil;

// The input stands outside the form and belongs to it through its form attribute, so submitting
// still sends otp.
constexpr const char* kPage = R"html(<!DOCTYPE html><html><head><title>3-D Secure</title></head>
<body><input id="otp" name="otp" form="payform">
<form id="payform" method="post" action="/approve"><button id="pay">Pay</button></form>
</body></html>)html";

TEST(GtkWebView, LoadsPagesRunsAddedScriptsAndFollowsTheirNavigation) {
    if (!hx::WebView::HasEmbeddedBackend()) GTEST_SKIP() << "built without the embedded web view";
    const auto& display = hexpop::testing::SharedDisplay();
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    // Must come before the engine and view are created, since GTK takes the display from the
    // environment when it opens it. The last argument replaces a DISPLAY that is already set.
    setenv("DISPLAY", display.name().c_str(), 1);

    hexpop::testing::LocalServer server;
    std::string otp;
    server.server.Get("/3ds", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kPage, "text/html");
    });
    // Status 303 makes the browser follow the redirect with GET, the method the return route is
    // registered for.
    server.server.Post("/approve", [&otp](const httplib::Request& req, httplib::Response& res) {
        otp = req.get_param_value("otp");
        res.set_redirect("/return/hexpop-pay-success", 303);
    });
    server.server.Get("/return/hexpop-pay-success",
                      [](const httplib::Request&, httplib::Response& res) {
                          res.set_content("<title>Done</title>paid", "text/html");
                      });
    server.Start();

    hx::EngineConfig config;
    config.headless = false;
    hx::Engine engine(config);
    auto view = hx::WebView::Create(engine);
    ASSERT_EQ(view->kind(), hx::EWebViewKind::Embedded);
    std::vector<std::string> finished;
    view->onPageFinished.AddListener([&](int status, const std::string& url) {
        finished.push_back(std::to_string(status) + " " + url);
    });
    view->Show();
    view->Load(server.Url() + "/3ds");
    ASSERT_TRUE(PumpUntil(
        engine, [&] { return !finished.empty(); }, 30));
    EXPECT_EQ(finished[0], "200 " + server.Url() + "/3ds");
    EXPECT_TRUE(view->visible());
    // The title may come a moment after the page finished.
    EXPECT_TRUE(PumpUntil(
        engine, [&] { return !view->title().empty(); }, 30));
    EXPECT_EQ(view->title(), "3-D Secure");
    const std::string picture = ::testing::TempDir() + "gtk-webview.png";
    // Three states in one int: -1 while no answer has come, then 0 or 1 from the bool, so a failed
    // save ends the wait too.
    int written = -1;
    // The cast relies on the kind check above.
    static_cast<hx::GtkWebView*>(view.get())->SaveSnapshot(picture, [&](bool ok) { written = ok; });
    ASSERT_TRUE(PumpUntil(
        engine, [&] { return written >= 0; }, 30));
    EXPECT_EQ(written, 1);
    hx::Image shot;
    ASSERT_TRUE(hx::LoadPng(picture, shot));
    EXPECT_GT(shot.width, 100);

    std::vector<hx::WebViewPayload> answers;
    const auto keep = [&](const hx::WebViewPayload& p) { answers.push_back(p); };
    // Adding a script answers through keep as well, which is why three answers are awaited below.
    // The function stays defined in the page and is called later by name.
    view->AddJavaScript(
        "function all(){document.getElementById('otp').value='123456';"
        "document.getElementById('pay').click();}",
        keep);
    view->EvaluateJavaScript("document.title", keep);
    view->EvaluateJavaScript("no_such_function()", keep);
    ASSERT_TRUE(PumpUntil(
        engine, [&] { return answers.size() == 3; }, 30));
    EXPECT_TRUE(answers[0].ok());
    EXPECT_TRUE(answers[1].ok());
    EXPECT_EQ(answers[1].data, "3-D Secure");
    EXPECT_FALSE(answers[2].ok()) << "a script that throws reports a failure";

    // The click posts the form and leaves the page, so the wait is for the next finished page, not
    // for this script's answer. The post and its redirect count as one page, bringing finished
    // from 1 to 2.
    view->EvaluateJavaScript("all();", keep);
    ASSERT_TRUE(PumpUntil(
        engine, [&] { return finished.size() == 2; }, 30));
    EXPECT_EQ(otp, "123456");
    EXPECT_EQ(view->url(), server.Url() + "/return/hexpop-pay-success");
    view->Hide();
    EXPECT_FALSE(view->visible());
    // The callbacks refer to locals declared after the view, which would be destroyed before it.
    // Resetting here ends the view while they still exist.
    view.reset();
}

// The first input has an id and a label wrapped around it, the second a label tied by for, the
// third just a name. The listener sits on the document, so it hears only input events that bubble,
// and it logs the id or else the name.
constexpr const char* kCardPage = R"html(<!DOCTYPE html><html><head><title>Card</title></head>
<body><label>One-time code <input id="otp" name="code"></label>
<label for="holder">Name on card</label><input id="holder" name="holder">
<input name="email"><p id="heard"></p>
<script>document.addEventListener('input', (e) => {
  document.getElementById('heard').textContent += (e.target.id || e.target.name) + ' ';
});</script></body></html>)html";

// The text goes to the page as an argument, so quotes and backslashes in it stay text.
TEST(GtkWebView, FillingAFieldFindsItByIdNameOrLabelAndThePageHearsTheInput) {
    if (!hx::WebView::HasEmbeddedBackend()) GTEST_SKIP() << "built without the embedded web view";
    const auto& display = hexpop::testing::SharedDisplay();
    if (display.name().empty()) GTEST_SKIP() << "no Xvfb to open a window on";
    setenv("DISPLAY", display.name().c_str(), 1);

    hexpop::testing::LocalServer server;
    server.server.Get("/card", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kCardPage, "text/html");
    });
    server.Start();
    hx::EngineConfig config;
    config.headless = false;
    hx::Engine engine(config);
    auto view = hx::WebView::Create(engine);
    ASSERT_EQ(view->kind(), hx::EWebViewKind::Embedded);
    bool finished = false;
    view->onPageFinished.AddListener([&](int, const std::string&) { finished = true; });
    view->Load(server.Url() + "/card");
    ASSERT_TRUE(PumpUntil(
        engine, [&] { return finished; }, 30));
    // Turns the callback into a plain return value by pumping until it has run. The optional tells
    // an empty answer from one that has not come yet.
    const auto evaluate = [&](const std::string& script) {
        std::optional<std::string> result;
        view->EvaluateJavaScript(script, [&](const hx::WebViewPayload& p) { result = p.data; });
        EXPECT_TRUE(PumpUntil(
            engine, [&] { return result.has_value(); }, 30))
            << script;
        return result.value_or("");
    };

    // The rows run in order on one page: the second overwrites the 123456 of the first with
    // 654321, so a fill that did nothing would show. The third also matches its label in a
    // different letter case.
    struct Case {
        const char* field;
        const char* text;
        const char* id;  // where the text lands; empty: nowhere
    } cases[] = {
        {"otp", "123456", "otp"},
        {"One-time code", "654321", "otp"},
        {"name on card", "Ada 'Countess' \"L\" \\ Lovelace", "holder"},
        {"email", "ada@example.com", ""},  // by name: read below
        {"nothing", "x", ""},
        {"heard", "x", ""},  // there, but not a field
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::optional<bool> found;
        view->FillField(c.field, c.text, [&](bool ok) { found = ok; });
        ASSERT_TRUE(PumpUntil(
            engine, [&] { return found.has_value(); }, 30));
        // Judged by field name because an empty id does not mean a failure: email is found yet has
        // no id to read back by.
        const bool expected = std::string(c.field) != "nothing" && std::string(c.field) != "heard";
        EXPECT_EQ(*found, expected);
        if (!*c.id) continue;
        EXPECT_EQ(evaluate(std::string("document.getElementById('") + c.id + "').value"), c.text);
    }
    EXPECT_EQ(evaluate("document.getElementsByName('email')[0].value"), "ada@example.com");
    // One entry per successful fill, in row order: otp twice, then holder, then email by its name.
    // The two failed rows add nothing.
    EXPECT_EQ(evaluate("document.getElementById('heard').textContent"), "otp otp holder email ");
    view.reset();
}

}  // namespace
