/*
 * Checks the HTML reader, the URL helpers and the web views built on them. The parser and URL
 * cases work on text alone. The view cases load pages from a loopback server, fill fields and
 * press links or buttons by id or visible text, then step the engine until loading ends. Listeners
 * log what the view reports, and the tests compare that log, the page and the posted body with
 * what a browser would do. Events and script answers are delivered on later frames, so frames must
 * be pumped before a result is read.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/platform/HeadlessWebView.h"
#include "engine/platform/HtmlPage.h"
#include "engine/platform/HttpClient.h"
#include "engine/platform/Platform.h"
#include "engine/platform/SystemBrowserWebView.h"
#include "engine/platform/Url.h"
#include "tests/net/LocalServer.h"

namespace {

using hexpop::testing::PumpFrames;
using hexpop::testing::PumpUntil;

// Shared by parser and view tests, so a change here shifts the expectations of both. It is full of
// traps: links inside a script and a comment, a field outside its form, boxes with and without a
// tick, a button that submits nothing, and an action with its own query. The order number is
// written with an entity: code 49 is the digit 1, which gives "PC17".
constexpr const char* kShopPage = R"html(<!DOCTYPE html>
<html><head><title>Pay &amp; Play</title><style>body{color:red}</style>
<script>var hidden = "<a href='/nowhere'>not a link</a>";</script></head>
<body><h1>Checkout</h1><p>Total <b id="amount">4.99&nbsp;USD</b></p>
<a id="help" href="help?topic=pay">Need   help?</a>
<a href="javascript:void(0)">Script only</a>
<input id="otp" name="otp" form="payform" value="">
<form id="payform" method="post" action="/pay/approve">
  <input type="hidden" name="order_no" value="PC&#49;7">
  <input type="checkbox" name="save" value="yes">
  <input type="checkbox" name="terms" checked>
  <button id="pay" name="choice" value="card" type="submit">Pay now</button>
  <button id="noop" type="button">Details</button>
</form>
<form id="search" action="/find?old=1"><input name="q" value="coins"><input type="submit" value="Find"></form>
<!-- <a href="/commented">gone</a> -->
</body></html>)html";

TEST(HtmlPage, ReadsWhatAUserSeesLinksFormsAndTheirFields) {
    hx::HtmlPage page = hx::HtmlPage::Parse(kShopPage);
    EXPECT_EQ(page.title, "Pay & Play");
    // Text from separate elements is joined by one space, so the heading and the paragraph do not
    // run together.
    EXPECT_NE(page.text.find("Checkout Total 4.99"), std::string::npos) << page.text;
    EXPECT_EQ(page.text.find("color:red"), std::string::npos) << "styles are not text";
    EXPECT_EQ(page.text.find("not a link"), std::string::npos) << "scripts are not text";
    // The two are the help link and the one with a javascript address. The latter is listed as a
    // link even though pressing it leads nowhere.
    ASSERT_EQ(page.links.size(), 2u) << "the link inside the script and the comment do not count";
    EXPECT_EQ(page.links[0].text, "Need help?");
    ASSERT_EQ(page.forms.size(), 2u);
    EXPECT_EQ(page.forms[0].method, "post");
    // A form without a method attribute counts as "get".
    EXPECT_EQ(page.forms[1].method, "get");

    // Found by id, by visible text, and by text whatever its case; links before controls.
    EXPECT_EQ(page.FindPressable("pay")->id(), "pay");
    EXPECT_EQ(page.FindPressable("Pay now")->id(), "pay");
    EXPECT_EQ(page.FindPressable("need help?")->id(), "help");
    // A submit input has no inner text; its value attribute is what a user sees and what is
    // matched.
    EXPECT_EQ(page.FindPressable("Find")->Attr("type"), "submit");
    EXPECT_EQ(page.FindPressable("Cancel"), nullptr);

    // The code field stands outside the form but belongs to it; unchecked boxes stay home,
    // a checked box without a value sends "on", and only the pressed button is sent.
    page.FindControl("otp")->value = "123456";
    // The number is the form's position in page.forms, and the second argument is the pressed
    // control, whose name and value join the fields.
    auto fields = page.FormFields(0, page.FindPressable("pay"));
    std::vector<std::pair<std::string, std::string>> expected = {
        {"otp", "123456"}, {"order_no", "PC17"}, {"terms", "on"}, {"choice", "card"}};
    // The order is compared too. Fields follow the document, so "otp" comes first because it
    // stands above the form.
    EXPECT_EQ(fields, expected);
}

TEST(HtmlPage, FieldsAreFoundByIdNameOrTheTextOfTheirLabel) {
    hx::HtmlPage page = hx::HtmlPage::Parse(R"html(
<label>One-time <b>code</b> <input id="otp" name="code"></label>
<label for="holder">Name on card</label><p><input id="holder" name="name"></p>
<label for="nowhere">Lost label</label>
<label>Two fields <input name="first"><input name="second"></label>
<label><input id="unnamed"></label>
<textarea name="note">old</textarea>)html");
    // The words can match an id, a name or the text of a label. Label text is compared without
    // regard to case and extra spaces, even across inner tags, but has to match whole: "Name" does
    // not find "Name on card", nor the field named "name", since names keep their case. A label
    // around two fields leads to the first, and one pointing at an absent id leads nowhere.
    struct Case {
        const char* wanted;
        const char* found;  // the control's name; empty: none
    } cases[] = {
        {"otp", "code"},
        {"code", "code"},
        {"One-time code", "code"},
        {"one-time  CODE", "code"},
        {"Name on card", "name"},
        {"Two fields", "first"},
        {"note", "note"},
        {"Lost label", ""},
        {"Name", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wanted);
        const hx::HtmlElement* e = page.FindControl(c.wanted);
        if (std::string(c.found).empty()) {
            // The message is built only when the check fails, which means e is not null by then.
            EXPECT_EQ(e, nullptr) << e->Attr("name");
        } else {
            // An ASSERT, because the next line dereferences the pointer.
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->Attr("name"), c.found);
        }
    }
    // With an empty caption the field cannot be found by asking for "", which the last row above
    // relies on.
    EXPECT_EQ(page.FindControl("unnamed")->caption, "") << "a label without text names nothing";
    // A label's words stay in the page text as well, and the input between the two labels adds
    // nothing to it.
    EXPECT_NE(page.text.find("One-time code Name on card"), std::string::npos) << page.text;
}

TEST(HtmlPage, SurvivesBrokenMarkup) {
    for (const char* html :
         {"<", "<a href=", "<a href='x'>open", "<form><input name=a value=1", "&#xZZ; &unknown; &",
          "<script>never closed", "<!-- open", "<textarea name=t>x", "<label>x <input name=a",
          "</label><label for=>x</label>", "<label for=a><label>x</label></label><input id=a>"}) {
        SCOPED_TRACE(html);
        // The results do not matter: the case passes if parsing and both searches come back for
        // markup that is cut off in a tag, a script, a comment or a nested label.
        hx::HtmlPage page = hx::HtmlPage::Parse(html);
        (void)page.FindPressable("x");
        (void)page.FindControl("x");
    }
    // Named, hexadecimal and decimal entities are decoded: hex 41 is "A" and decimal 66 is "B". An
    // unknown name and a lone ampersand stay as written.
    EXPECT_EQ(hx::DecodeHtmlEntities("a&lt;b&#x41;&#66;&amp;&bogus;&"), "a<bAB&&bogus;&");
}

TEST(Url, ResolvesLinksAndMatchesOnHostAndPathOnly) {
    struct Case {
        const char* base;
        const char* reference;
        const char* resolved;
    } cases[] = {
        {"http://127.0.0.1:8870/pay/paypal?order_no=1", "/pay/paypal/approve",
         "http://127.0.0.1:8870/pay/paypal/approve"},
        {"http://127.0.0.1:8870/pay/paypal?order_no=1", "approve",
         "http://127.0.0.1:8870/pay/approve"},
        {"https://pay.example/a/b", "?x=1", "https://pay.example/a/b?x=1"},
        {"https://pay.example/a/b", "//other.example/c", "https://other.example/c"},
        {"https://pay.example/a/b", "https://x.example/", "https://x.example/"},
    };
    // A leading slash replaces the whole path and a bare word only the last segment, so "approve"
    // against "/pay/paypal" gives "/pay/approve". A query alone keeps the path, two slashes keep
    // only the scheme, and a full address ignores the base.
    for (auto& c : cases) EXPECT_EQ(hx::ResolveUrl(c.base, c.reference), c.resolved) << c.reference;
    // A base that is not an address gives an empty string, not the bare reference.
    EXPECT_EQ(hx::ResolveUrl("not an address", "x"), "");

    // The host is lowered and its port kept, while scheme, query and fragment go. This makes
    // return addresses comparable whatever parameters were added to them.
    EXPECT_EQ(hx::UrlHostAndPath("https://Pay.Example:8443/return/ok?order=1#top"),
              "pay.example:8443/return/ok");
    // Naming a wanted host in the query must not make an address match it.
    EXPECT_EQ(hx::UrlHostAndPath("https://evil.example/?x=pay.example"), "evil.example/");
    EXPECT_EQ(hx::UrlHostAndPath("garbage"), "");
    // A space becomes "%20", not a plus sign, and a field with an empty value still keeps its name
    // and equals sign.
    EXPECT_EQ(hx::EncodeFormFields({{"a b", "1&2"}, {"c", ""}}), "a%20b=1%262&c=");
}

// In the game the HTTP client runs before the web views' work each frame, and a run that
// waits for the network between frames (a scripted run) has the answer before the frame in
// which the page's start is told: the start still comes first.
TEST(HeadlessWebView, APageThatAnswersAtOnceIsToldStartedBeforeFinished) {
    hexpop::testing::LocalServer server;
    server.server.Get("/shop", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(kShopPage, "text/html");
    });
    server.Start();
    hx::Engine engine;
    hx::HttpClient& http = hx::HttpClient::Of(engine);
    hx::HeadlessWebView view(engine);
    std::vector<std::string> events;
    view.onPageStarted.AddListener([&](const std::string&) { events.push_back("started"); });
    view.onPageFinished.AddListener([&](int, const std::string&) { events.push_back("finished"); });
    // The second round checks that the order also holds for a view that has already finished a
    // page.
    for (int load = 0; load < 2; ++load) {
        view.Load(server.Url() + "/shop");
        // Completes the transfer but leaves its answer undelivered, so the finished page is
        // waiting before the first frame runs.
        http.AwaitTransfers();
        engine.Step(1);
        engine.Step(1);
    }
    EXPECT_EQ(events, (std::vector<std::string>{"started", "finished", "started", "finished"}));
}

// A tiny site: a shop page whose form posts and is redirected, a redirect loop, a POST
// redirect that keeps its method.
class HeadlessWebViewTest : public ::testing::Test {
protected:
    // Sets up the routes, starts the server, then makes the view and attaches its listeners before
    // any test can load a page, so that the log misses no event.
    void SetUp() override {
        auto& s = server.server;
        s.Get("/shop", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(kShopPage, "text/html");
        });
        s.Get("/help", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("<title>Help</title>topic " + req.get_param_value("topic"),
                            "text/html");
        });
        s.Post("/pay/approve", [this](const httplib::Request& req, httplib::Response& res) {
            // Keeps the body exactly as it was sent, so that the order and encoding of the fields
            // can be checked.
            posted = req.body;
            // With 303 the next request is a GET whatever the first one was, and the return page
            // is registered for GET only.
            res.set_redirect("/return/success?order_no=" + req.get_param_value("order_no"), 303);
        });
        s.Get("/return/success", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("<title>Done</title>paid " + req.get_param_value("order_no"),
                            "text/html");
        });
        s.Get("/find", [](const httplib::Request& req, httplib::Response& res) {
            // Reports whether "old" arrived, which shows if the action's own query survived the
            // submission.
            res.set_content("found " + req.get_param_value("q") +
                                " old=" + (req.has_param("old") ? "yes" : "no"),
                            "text/html");
        });
        s.Get("/loop", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("/loop", 302);
        });
        s.Get("/keepform", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(
                "<form method=post action=/keep><input name=a value=1><button>Go</button></form>",
                "text/html");
        });
        s.Post("/keep", [](const httplib::Request&, httplib::Response& res) {
            // 307 demands the same method and body again. The next page answers POST only and
            // echoes both.
            res.set_redirect("/kept", 307);
        });
        s.Post("/kept", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("kept " + req.method + " " + req.body, "text/html");
        });
        s.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("<title>Not here</title>", "text/html");
        });
        server.Start();
        view = std::make_unique<hx::HeadlessWebView>(engine);
        // Logs paths without the server's address, so the expected events can be written as plain
        // constants.
        view->onPageStarted.AddListener(
            [this](const std::string& url) { events.push_back("started " + Path(url)); });
        view->onPageFinished.AddListener([this](int status, const std::string& url) {
            events.push_back("finished " + std::to_string(status) + " " + Path(url));
        });
        view->onPageErrorReceived.AddListener(
            [this](int, const std::string& message) { events.push_back("error " + message); });
    }
    // The log is declared after the view and would be destroyed before it. Dropping the view here
    // keeps its listeners from outliving what they write to.
    void TearDown() override { view.reset(); }
    // Cuts the server's address off the front; an address elsewhere is returned unchanged.
    std::string Path(const std::string& url) const {
        return url.rfind(server.Url(), 0) == 0 ? url.substr(server.Url().size()) : url;
    }
    // True means only that loading has ended. It also ends that way after an error, so tests still
    // have to look at the events, the status or the page.
    bool Settle() {
        return PumpUntil(engine, [this] { return !view->loading(); });
    }
    bool Open(const std::string& path) {
        view->Load(server.Url() + path);
        return Settle();
    }

    hexpop::testing::LocalServer server;
    hx::Engine engine;
    std::unique_ptr<hx::HeadlessWebView> view;
    std::vector<std::string> events;
    // Written by the server's handler; read it only after Settle, when the answer to the post has
    // come back.
    std::string posted;
};

TEST_F(HeadlessWebViewTest, PressingPayPostsTheFormFollowsTheRedirectAndReportsEachPage) {
    ASSERT_TRUE(Open("/shop"));
    EXPECT_EQ(view->page().title, "Pay & Play");
    ASSERT_TRUE(view->SetFieldValue("otp", "123456"));
    ASSERT_TRUE(view->Press("Pay now"));
    ASSERT_TRUE(Settle());
    // "save" is missing because its box is not ticked, and the hidden order number is sent
    // decoded.
    EXPECT_EQ(posted, "otp=123456&order_no=PC17&terms=on&choice=card");
    EXPECT_EQ(Path(view->url()), "/return/success?order_no=PC17");
    // The title is kept apart and does not show up in the page text.
    EXPECT_EQ(view->page().text, "paid PC17");
    // The whole redirect chain counts as one page: started names the address posted to, finished
    // names the one reached in the end, and the step between is not reported.
    std::vector<std::string> expected = {"started /shop", "finished 200 /shop",
                                         "started /pay/approve",
                                         "finished 200 /return/success?order_no=PC17"};
    EXPECT_EQ(events, expected);
}

TEST_F(HeadlessWebViewTest, LinksAndGetFormsNavigateAndBackReturns) {
    ASSERT_TRUE(Open("/shop"));
    // The link's relative address resolves against "/shop" to "/help?topic=pay".
    ASSERT_TRUE(view->Press("help"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(view->page().text, "topic pay");
    view->GoBack();
    ASSERT_TRUE(Settle());
    EXPECT_EQ(Path(view->url()), "/shop");
    // A GET form replaces the action's query with its fields.
    ASSERT_TRUE(view->Press("Find"));
    ASSERT_TRUE(Settle());
    // "/find?old=1" with the field q becomes "/find?q=coins", so the server no longer sees "old".
    EXPECT_EQ(view->page().text, "found coins old=no");
}

TEST_F(HeadlessWebViewTest, PressesThatOnlyRunScriptsOrFindNothingAreRefused) {
    ASSERT_TRUE(Open("/shop"));
    // The link is found, but a javascript address gives the view nothing to load, so the press is
    // refused like one that finds nothing.
    EXPECT_FALSE(view->Press("Script only"));
    EXPECT_FALSE(view->Press("Details")) << "a plain button only runs a script";
    EXPECT_FALSE(view->Press("Cancel"));
    EXPECT_FALSE(view->SetFieldValue("nothing", "x"));
    // A refused press must not leave the view waiting for a page that was never requested.
    EXPECT_FALSE(view->loading());
}

TEST_F(HeadlessWebViewTest, RedirectsAreBoundedKeepTheirMethodWhenAskedAndErrorsAreReported) {
    ASSERT_TRUE(Open("/loop"));
    // The page redirects to itself, so without a limit loading would never end and Open would
    // fail.
    EXPECT_EQ(events.back(), "error too many redirects");

    ASSERT_TRUE(Open("/missing"));
    // A 404 is a page that arrived, reported as finished with its status; error events are for
    // loads that bring no page.
    EXPECT_EQ(events.back(), "finished 404 /missing");
    EXPECT_EQ(view->status(), 404);

    // Calls Load directly because Open puts the server's address in front. Plain HTTP to a host
    // that is not loopback is refused by the client, and that refusal reaches the error listener.
    view->Load("http://pay.example/");
    ASSERT_TRUE(Settle());
    EXPECT_NE(events.back().find("error address refused"), std::string::npos) << events.back();

    ASSERT_TRUE(Open("/keepform"));
    ASSERT_TRUE(view->Press("Go"));
    ASSERT_TRUE(Settle());
    EXPECT_EQ(view->page().text, "kept POST a=1");
}

TEST_F(HeadlessWebViewTest, ScriptsAreRecordedAndAnsweredOnALaterFrame) {
    ASSERT_TRUE(Open("/shop"));
    std::vector<std::string> answers;
    std::vector<std::string> seen;
    view->onScriptAdded.AddListener([&](const std::string& s) { seen.push_back("added " + s); });
    view->onScriptEvaluated.AddListener(
        [&](const std::string& s) { seen.push_back("evaluated " + s); });
    view->AddJavaScript("function all(){}", [&](const hx::WebViewPayload& p) {
        answers.push_back("add " + p.resultCode + " " + p.identifier);
    });
    // Stands in for running the script: it maps the script's text to a payload whose first value
    // is the result code and whose second is the data. Only the exact text "all();" succeeds here.
    view->scriptResult = [](const std::string& script) {
        return script == "all();" ? hx::WebViewPayload{"0", "42", ""}
                                  : hx::WebViewPayload{"-1", "no timers here", ""};
    };
    view->EvaluateJavaScript("setTimeout(all,1000);", [&](const hx::WebViewPayload& p) {
        answers.push_back("timer " + p.resultCode + " " + p.data);
    });
    view->EvaluateJavaScript("all();", [&](const hx::WebViewPayload& p) {
        answers.push_back("all " + p.resultCode + " " + p.data);
    });
    EXPECT_TRUE(answers.empty()) << "no answer inside the call";
    // A single frame has to deliver all three answers, in the order of the calls.
    PumpFrames(engine, 1);
    std::vector<std::string> expected = {"add 0 1", "timer -1 no timers here", "all 0 42"};
    EXPECT_EQ(answers, expected);
    EXPECT_EQ(view->addedScripts(), std::vector<std::string>{"function all(){}"});
    EXPECT_EQ(view->evaluatedScripts().size(), 2u);
    // One added and two evaluated scripts. The listeners hear of evaluated scripts too, even the
    // one answered with "-1".
    EXPECT_EQ(seen.size(), 3u);
}

TEST_F(HeadlessWebViewTest, ACloseRequestHidesTheViewUnlessAListenerKeepsItOpen) {
    view->Show();
    int asked = 0;
    bool keep = true;
    // The listener decides through the reference it is handed. Its answer comes from a captured
    // variable, so the same listener can refuse the first request and allow the second.
    view->onShouldClose.AddListener([&](bool& keepOpen) {
        ++asked;
        keepOpen = keep;
    });
    view->RequestClose();
    PumpFrames(engine, 1);
    EXPECT_EQ(asked, 1);
    EXPECT_TRUE(view->visible());
    // Now the listener leaves the flag false, and the view hides itself on the following frame.
    keep = false;
    view->RequestClose();
    PumpFrames(engine, 1);
    EXPECT_FALSE(view->visible());
}

TEST_F(HeadlessWebViewTest, AViewDestroyedWhileLoadingHearsNothingMore) {
    view->Load(server.Url() + "/shop");
    // Destroyed before any frame has run, so even the start of the page has not been told yet.
    view.reset();
    // Gives the abandoned request many frames in which a late answer could still reach the
    // destroyed view.
    PumpFrames(engine, 30);
    EXPECT_TRUE(events.empty());
    // The engine's list of living views must drop the entry, or it would hold a dangling pointer.
    EXPECT_TRUE(hx::WebView::Live(engine).empty());
}

TEST(WebView, HeadlessEnginesGetTheHeadlessViewAndTheBrowserFallbackOpensTheSystemBrowser) {
    hx::Engine engine;
    auto view = hx::WebView::Create(engine);
    EXPECT_EQ(view->kind(), hx::EWebViewKind::Headless);
    // Creating a view enters it in the engine's list, under the same pointer the caller owns.
    EXPECT_EQ(hx::WebView::Live(engine), std::vector<hx::WebView*>{view.get()});

    hx::SystemBrowserWebView browser(engine);
    EXPECT_FALSE(browser.embedded());
    // The fallback shows nothing itself: it hands the address to the platform, which in a headless
    // engine only records it.
    browser.Load("https://pay.example/checkout");
    EXPECT_EQ(browser.url(), "https://pay.example/checkout");
    EXPECT_EQ(hx::Platform::Of(engine).openedUrls,
              std::vector<std::string>{"https://pay.example/checkout"});
    std::string result;
    browser.EvaluateJavaScript("all();",
                               [&](const hx::WebViewPayload& p) { result = p.resultCode; });
    // Empty until the callback runs, so an answer of "not found" can be told from no answer at
    // all.
    std::optional<bool> filled;
    browser.FillField("otp", "123456", [&](bool found) { filled = found; });
    // Both callbacks are due within one frame. Failures are answered too, so a caller waiting on
    // the fallback is not left hanging.
    hexpop::testing::PumpFrames(engine, 1);
    EXPECT_EQ(result, "-1");
    EXPECT_EQ(filled, std::optional<bool>(false)) << "the system browser's pages are out of reach";
}

}  // namespace
