#include <gtest/gtest.h>

#include <httplib.h>

#include <chrono>
#include <cstdio>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "net/RequestRegistry.h"
#include "tests/integration/net/SandboxNetFixture.h"
#include "tests/tools/sandbox/SandboxProcess.h"

namespace {

using hexpop::RequestRegistry;
using nlohmann::json;

// The exit code stays -1 when the pipe cannot be opened or the child does not exit normally, which
// keeps both cases apart from a real exit code.
struct CommandRun {
    int exitCode = -1;
    std::vector<std::string> lines;
    std::string errors;
};

// Makes one shell word of any text, since popen hands the command to a shell. A single quote
// cannot be escaped inside single quotes, so it closes the word, adds an escaped quote and reopens
// it: it's becomes 'it'\''s'.
std::string Quoted(const std::string& arg) {
    std::string out = "'";
    for (char c : arg) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

// Runs "hexpop net send ..." and collects its stdout lines and stderr.
CommandRun NetSend(const std::vector<std::string>& args, const std::string& configPath) {
    std::string errPath = ::testing::TempDir() + "netint-net-send.err";
    std::string command = Quoted(HEXPOP_BINARY) + " net send";
    for (auto& a : args) command += " " + Quoted(a);
    // One install for the whole test: its pay-center player stays the same across runs.
    command += " --payment-config " + Quoted(configPath) + " --data-dir " +
               Quoted(::testing::TempDir() + "netint-install") + " 2>" + Quoted(errPath);
    CommandRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::string out;
    char buffer[4096];
    while (size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
    int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) run.lines.push_back(line);
    std::ifstream err(errPath);
    run.errors.assign(std::istreambuf_iterator<char>(err), {});
    return run;
}

// One call of the command: the request, its arguments (values may name an earlier step's
// answer as "@step.path"), and what the sandbox answers for it.
struct Step {
    std::string name;  // label, and the key later steps refer to
    std::string request;
    std::vector<std::string> args;
    std::function<void(const json&)> check;
};

// Turns "data.order_id" into the JSON pointer "/data/order_id". Keys are not escaped, so a key
// that holds '.', '/' or '~' cannot be named this way.
json::json_pointer Pointer(const std::string& dotted) {
    std::string p;
    std::stringstream in(dotted);
    for (std::string part; std::getline(in, part, '.');) p += "/" + part;
    return json::json_pointer(p);
}

class NetCommand : public ::testing::Test {
protected:
    // The base class order does not matter here, but the member order does: config is built from
    // sandbox.BaseUrl(), so sandbox must stay declared before it. The in-memory database gives
    // each test an empty sandbox.
    NetCommand()
        : sandbox(HEXPOP_SANDBOX_BINARY,
                  {"--config", HEXPOP_SOURCE_DIR "/config/sandbox.json", "--db", ":memory:"}),
          config(hexpop::testing::WritePaymentConfig(sandbox.BaseUrl(), "netint-cli.json")) {}

    // Replaces a reference that starts at the first '$' and runs to the end of the argument; text
    // before it is kept. For "order_id=$create.data.order_id" the step is "create", the pointer is
    // "/data/order_id", and the result is "order_id=" plus that value. An unknown step, a missing
    // path or a value that is not a string throws, which fails the test.
    std::string Resolve(const std::string& arg) const {
        size_t at = arg.find('$');
        if (at == std::string::npos) return arg;
        std::string ref = arg.substr(at + 1);
        size_t dot = ref.find('.');
        const json& answer = answers.at(ref.substr(0, dot));
        return arg.substr(0, at) + answer.at(Pointer(ref.substr(dot + 1))).get<std::string>();
    }
    // Stands in for the player approving the hosted page, which answers with a 303 redirect.
    // ASSERT_TRUE leaves only this method, so the calling test goes on after a failure here.
    void Press(const std::string& page, const std::string& orderNo) {
        httplib::Client client("127.0.0.1", sandbox.Port());
        auto res = client.Post("/pay/" + page + "/approve", httplib::Params{{"order_no", orderNo}});
        ASSERT_TRUE(res);
        EXPECT_EQ(res->status, 303);
    }
    // Sums the sandbox's per-path counters for paths that start with "/api/". The approvals under
    // "/pay/" and this query of "/admin/stats" therefore do not count. Without an answer it
    // returns -1, which can never equal a number of steps.
    int ApiRequests() {
        httplib::Client client("127.0.0.1", sandbox.Port());
        auto res = client.Get("/admin/stats");
        if (!res) return -1;
        int total = 0;
        const json stats = json::parse(res->body);
        const json& requests = stats.at("requests");
        for (auto it = requests.begin(); it != requests.end(); ++it)
            if (it.key().rfind("/api/", 0) == 0) total += it.value().get<int>();
        return total;
    }

    hexpop::sandbox::SandboxProcess sandbox;
    std::string config;
    std::map<std::string, json> answers;
};

// A missing "code" reads as -1 and so fails too. Game server answers report success as code 0,
// while pay center answers use status 1, hence the two helpers.
void GameOk(const json& a) {
    EXPECT_EQ(a.value("code", -1), 0) << a.dump();
}
void PayOk(const json& a) {
    EXPECT_EQ(a.value("status", -1), 1) << a.dump();
}

TEST_F(NetCommand, EveryRequestOfBothCataloguesGetsItsAnswerAsOneJsonLine) {
    const std::string notify = sandbox.BaseUrl() + "/pay/notify";
    // The names "create" and "paypal" also trigger the page approvals in the loop below, and '$'
    // references use the step names, so renaming a step means changing both.
    std::vector<Step> steps = {
        {"channels", "ChargeChannelRequest", {}, GameOk},
        {"mall",
         "ChargeMallRequest",
         {},
         [](const json& a) {
             GameOk(a);
             EXPECT_EQ(a["data"]["list"].size(), 3u);
         }},
        {"mall sealed", "ChargeMallRequest", {"--encrypt"}, GameOk},
        {"mall by GET", "ChargeMallRequest", {"--get"}, GameOk},
        {"mall zipped",
         "ChargeMallRequest",
         {"--zip"},
         [](const json& a) {
             GameOk(a);
             EXPECT_EQ(a["data"]["list"].size(), 3u);
         }},
        {"mall zipped by parameter", "ChargeMallRequest", {"--param", "gz_compress=1"}, GameOk},
        {"create",
         "ChargeCreateRequest",
         {"method=", "channel=paypal", "charge_id=3"},
         [](const json& a) {
             GameOk(a);
             EXPECT_EQ(a["data"]["step"], "webview");
         }},
        {"commit",
         "ChargeWebviewCommitRequest",
         {"order_id=$create.data.order_id", "end_url=", "url_params="},
         [](const json& a) {
             GameOk(a);
             // Depends on the approval that follows the "create" step; without it the order would
             // still be unpaid at this point.
             EXPECT_EQ(a["data"]["status"], 3);
             EXPECT_EQ(a["data"]["charge_amount"]["chips"], 1200);
         }},
        {"card form",
         "ChargeCreateCreditRequest",
         {},
         [](const json& a) {
             GameOk(a);
             EXPECT_EQ(a["data"]["step"], "wait_form");
         }},
        {"recommend", "ChargeRecommendChannelRequest", {}, GameOk},
        // Card forms go to the pay center: the documented refusal inside a success.
        {"form commit",
         "ChargeFormCommitRequest",
         {},
         [](const json& a) {
             GameOk(a);
             EXPECT_EQ(a["data"]["error_code"], 400);
         }},
        {"pay channels", "ChargeChannelPayCRequest", {}, GameOk},
        {"order",
         "CraeteOrderPayCRequest",
         {"name=paypal", "charge_id=1", "use_channel_recommend=0"},
         GameOk},
        {"order query",
         "QueryOrderPayCRequest",
         {"app_order_id=$order.data.app_order_id"},
         [](const json& a) {
             GameOk(a);
             // No page was approved for this order, so it is still at its initial status, unlike
             // the paid orders that are checked for 3.
             EXPECT_EQ(a["data"]["status"], 0);
         }},
        // Submitting before a token was issued is refused.
        {"kyc too early",
         "KYCCompleteRequest",
         {"kyc_level=L1", "kyc_type=1"},
         [](const json& a) { EXPECT_EQ(a.value("code", -1), 20001) << a.dump(); }},
        {"kyc token", "KYCTokenRequest", {"kyc_level=L1"}, GameOk},
        {"kyc submit",
         "KYCCompleteRequest",
         {"kyc_level=L1", "kyc_type=1"},
         [](const json& a) {
             GameOk(a);
             // The same arguments were refused with 20001 two steps earlier; the token step in
             // between makes the difference.
             EXPECT_EQ(a["data"]["kyc_status"], 2);
         }},
        {"kyc info", "KYCOptionalInfoRequest", {"kyc_level=L1"}, GameOk},
        {"kyc reward",
         "KYCOptionalGetRewardRequest",
         {"kyc_level=L1"},
         [](const json& a) {
             GameOk(a);
             EXPECT_EQ(a["data"]["reward_bonus"], 10);
         }},
        {"kyc status", "KYCStatusRequest", {"kyc_level=L1"}, GameOk},
        {"paypal",
         "LaunchPaypalRequest",
         {"--param", "app_order_id=$order.data.app_order_id", "--param", "amount=0.99", "--param",
          "callback_url=" + notify, "--param", "currency=USD"},
         [](const json& a) {
             PayOk(a);
             EXPECT_EQ(a["data"]["step"], "webview");
         }},
        {"paypal query",
         "QueryOrderRequest",
         {"order_no=$paypal.data.order_no", "--get"},
         [](const json& a) {
             PayOk(a);
             EXPECT_EQ(a["data"]["status"], 3);
         }},
        {"card",
         "LaunchCreditCardRequest",
         {"--param", "app_order_id=card-1",
          "--param", "amount=4.99",
          "--param", "callback_url=" + notify,
          "--param", "currency=USD",
          "--param", "country=US",
          "--param", "card_number=5555555555554444",
          "--param", "cvc=123",
          "--param", "year=2039",
          "--param", "month=12",
          "--param", "first_name=Ada",
          "--param", "last_name=Lovelace",
          "--param", "email=ada@example.com",
          "--param", "white_list="},
         [](const json& a) {
             PayOk(a);
             EXPECT_EQ(a["data"]["step"], "complete");
         }},
        {"card query (typed body)",
         "QueryOrderRequest",
         {"order_no=$card.data.order_no", "--encrypt"},
         [](const json& a) {
             PayOk(a);
             EXPECT_EQ(a["data"]["status"], 3);
         }},
        {"merchant", "GetMerchantRequest", {"group=g1", "--get"}, PayOk},
        {"apple pay",
         "LaunchApplePayRequest",
         {"--param", "app_order_id=ap-1", "--param", "amount=0.99"},
         [](const json& a) {
             PayOk(a);
             EXPECT_EQ(a["data"]["status"], 3);
         }},
        // An order the pay center does not know: its documented refusal.
        {"unknown order",
         "QueryOrderRequest",
         {"order_no=PC-none"},
         [](const json& a) { EXPECT_EQ(a["error"]["error_code"], 404) << a.dump(); }},
    };

    std::set<std::string> covered;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        std::vector<std::string> args{step.request};
        for (auto& a : step.args) args.push_back(Resolve(a));
        CommandRun run = NetSend(args, config);
        // Refusals such as 20001 or 404 also pass here: the command exits with 0 whenever an
        // answer arrived, whatever that answer says.
        ASSERT_EQ(run.exitCode, 0) << run.errors;
        ASSERT_EQ(run.lines.size(), 1u) << run.errors;
        // With exceptions turned off, bad JSON gives a discarded value, which the object check
        // below rejects while printing the raw line.
        json answer = json::parse(run.lines[0], nullptr, false);
        ASSERT_TRUE(answer.is_object()) << run.lines[0];
        step.check(answer);
        // Stored only after the step has run, so a step can refer to earlier steps but not to
        // itself or later ones.
        answers[step.name] = answer;
        covered.insert(step.request);
        // The web view's part: the payment page is paid before the commit and the query.
        if (step.name == "create") Press("paypal", answer["data"]["order_id"]);
        // The "paypal query" step comes next and expects the paid status 3.
        if (step.name == "paypal") Press("paypal", answer["data"]["order_no"]);
    }
    // A request added to the registry without a step in the table fails here, and each missing one
    // is reported by name.
    for (auto& entry : RequestRegistry::Entries())
        EXPECT_TRUE(covered.count(entry.name)) << entry.name << " is never sent";
    // One request on the wire per call: nothing was retried.
    EXPECT_EQ(ApiRequests(), static_cast<int>(steps.size()));
}

// The pay center's retries wait their second of wall time: two dropped attempts and the
// answer of the third take at least two seconds, whatever the command's frame loop does.
TEST_F(NetCommand, RetriesAreSpacedInWallClockTime) {
    httplib::Client admin("127.0.0.1", sandbox.Port());
    auto set = admin.Post("/admin/fault",
                          R"({"path": "/api/v1/pay/merchant", "mode": "drop", "count": 2})",
                          "application/json");
    ASSERT_TRUE(set && set->status == 200);
    const auto start = std::chrono::steady_clock::now();
    CommandRun run = NetSend({"GetMerchantRequest", "group=g1"}, config);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_EQ(run.exitCode, 0) << run.errors;
    ASSERT_EQ(run.lines.size(), 1u);
    EXPECT_EQ(json::parse(run.lines[0])["status"], 1);
    EXPECT_GE(seconds, 2.0);
    auto stats = admin.Get("/admin/stats");
    ASSERT_TRUE(stats);
    EXPECT_EQ(json::parse(stats->body)["requests"]["/api/v1/pay/merchant"], 3);
}

// The config was written while the sandbox ran, so after Stop it points at an address where
// nothing answers. The failure must show on stderr and in the exit code, with stdout left empty so
// that a script never reads a partial answer.
TEST_F(NetCommand, NoAnswerIsAnErrorLineAndExitCodeOne) {
    sandbox.Stop();
    CommandRun run = NetSend({"GetMerchantRequest", "group=g1"}, config);
    // Five attempts a second apart: the pay center's transport failures are never answered.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.lines.empty());
    EXPECT_NE(run.errors.find("hexpop net: no answer for GetMerchantRequest"), std::string::npos)
        << run.errors;
}

}  // namespace
