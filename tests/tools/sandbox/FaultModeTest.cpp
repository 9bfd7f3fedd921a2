/*
 * Drives fault injection in a running sandbox over HTTP and checks what a client sees. Rules
 * arrive by three routes: the admin call, the server's own fault table and the start-up
 * configuration. A test sets a rule for a path, sends requests to that path and looks at the
 * status, the body or the lack of an answer. Counted rules are used up by requests, so the order
 * of the calls matters, and each test builds its own Sandbox to start without leftovers.
 */
#include <gtest/gtest.h>

#include "SandboxTestClient.h"
#include "tools/sandbox/FaultTable.h"
#include "tools/sandbox/RequestStats.h"

namespace {

using namespace hexpop::sandbox;
using sbtest::Sandbox;

// The result is false when no answer came. Callers that drop it rely on their next check to show
// that the rule took effect.
httplib::Result PostFault(const Sandbox& sb, const nlohmann::json& fault) {
    return sb.Client().Post("/admin/fault", fault.dump(), "application/json");
}

TEST(SandboxFaults, EachModeBreaksTheAnswerItsWay) {
    Sandbox sb;
    // The HTTP modes share this path. Each rule has count 1, so the request after it uses it up
    // and the next mode starts with no rule left over.
    const std::string path = "/api/charge/mall";
    // http500
    ASSERT_EQ(PostFault(sb, {{"path", path}, {"mode", "http500"}, {"count", 1}})->status, 200);
    auto res = sb.Client().Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 500);
    // malformed: a success status with a body that is not JSON.
    PostFault(sb, {{"path", path}, {"mode", "malformed"}, {"count", 1}});
    res = sb.Client().Get(path);
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
    // The last argument turns exceptions off, so text that is not JSON yields a discarded value
    // that can be tested.
    EXPECT_TRUE(nlohmann::json::parse(res->body, nullptr, false).is_discarded());
    // drop: the connection closes with no answer.
    PostFault(sb, {{"path", path}, {"mode", "drop"}, {"count", 1}});
    res = sb.Client().Get(path);
    EXPECT_FALSE(res);
    // badsign on a correctly signed request.
    PostFault(sb, {{"path", path}, {"mode", "badsign"}, {"count", 1}});
    // GamePost signs properly, so 1099 can only come from the rule. The game answer has the code
    // at its top level, while the payment answer below nests it under error.
    EXPECT_EQ(sb.GamePost("charge/mall", {})["code"], 1099);
    PostFault(sb, {{"path", "/api/v1/client/orders/query"}, {"mode", "badsign"}, {"count", 1}});
    // The lambda is called on the spot to add one pair to the signed base. The order number x
    // matches no order, so the fault has to answer before the lookup does.
    const auto pay = sb.PayGet("client/orders/query", [&] {
        auto p = sb.PayBase();
        p.emplace_back("order_no", "x");
        return p;
    }());
    EXPECT_EQ(pay["error"]["error_code"], 1099);
    // Every fault above was used up: the next request is answered normally.
    EXPECT_EQ(sb.GamePost("charge/mall", {})["code"], 0);
}

TEST(SandboxFaults, DelayOutlastsAShortClientTimeoutAndStillServes) {
    Sandbox sb;
    // The 600 ms delay is four times the 150 ms the client waits. Count 1 is used up by the
    // request the client abandons, so the second request is not delayed.
    sb.server->faults().Set({"/api/charge/channel", EFaultMode::Delay, 600, 1});
    auto res = sb.Client(150).Get("/api/charge/channel");
    EXPECT_FALSE(res);  // the client gave up
    // Once the delay is used up the same client gets through.
    res = sb.Client(150).Get("/api/charge/channel");
    ASSERT_TRUE(res);
    EXPECT_EQ(res->status, 200);
}

TEST(SandboxFaults, StatsCountEveryAttemptSoRetriesCanBeCounted) {
    Sandbox sb;
    // Two failures, then a normal answer: a client with three attempts makes exactly three.
    PostFault(sb, {{"path", "/api/v1/client/orders/query"}, {"mode", "http500"}, {"count", 2}});
    int attempts = 0;
    // The break skips the increment, so attempts counts failures only: rounds 0 and 1 fail, the
    // third request succeeds with attempts at 2, and the server has seen 3. The limit of 5 ends
    // the loop if the rule does not run out.
    for (; attempts < 5; ++attempts) {
        auto res = sb.Client().Get("/api/v1/client/orders/query");
        if (res && res->status == 200) break;
    }
    EXPECT_EQ(attempts, 2);
    auto stats = nlohmann::json::parse(sb.Client().Get("/admin/stats")->body);
    EXPECT_EQ(stats["requests"]["/api/v1/client/orders/query"], 3);
    EXPECT_EQ(stats["total"], 3);  // admin calls are not counted
    EXPECT_EQ(sb.server->stats().Get("/api/v1/client/orders/query"), 3);

    ASSERT_EQ(sb.Client().Post("/admin/reset", "{}", "application/json")->status, 200);
    stats = nlohmann::json::parse(sb.Client().Get("/admin/stats")->body);
    EXPECT_EQ(stats["total"], 0);
}

TEST(SandboxFaults, FaultsFromTheCommandLineAndModeNoneClear) {
    SandboxConfig config = sbtest::ShippedConfig();
    config.faults.push_back(ParseFaultArgument("/api/charge/mall=http500"));
    Sandbox sb(config);
    // The argument gave no count, so the rule keeps answering 500 until mode none withdraws it.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(sb.Client().Get("/api/charge/mall")->status, 500);
    PostFault(sb, {{"path", "/api/charge/mall"}, {"mode", "none"}});
    EXPECT_EQ(sb.GamePost("charge/mall", {})["code"], 0);
}

TEST(SandboxFaults, AdminRefusesBrokenFaultRequests) {
    Sandbox sb;
    // In turn: a body that is not JSON, a missing path, an unknown mode and a negative delay.
    for (const char* body : {"not json", R"({"mode":"drop"})", R"({"path":"/x","mode":"boom"})",
                             R"({"path":"/x","mode":"delay","ms":-5})"}) {
        auto res = sb.Client().Post("/admin/fault", body, "application/json");
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 400) << body;
    }
    // A refused request must not leave a partly filled rule behind.
    EXPECT_EQ(nlohmann::json::parse(sb.Client().Get("/admin/faults")->body).size(), 0u);
}

}  // namespace
