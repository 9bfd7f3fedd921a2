#include <gtest/gtest.h>

#include "engine/platform/Base64.h"
#include "engine/platform/Crypto.h"
#include "engine/platform/Zlib.h"
#include "net/HttpRespCode.h"
#include "net/ResponseParser.h"
#include "net/api/ChargeCreateRequest.h"
#include "net/api/ChargeCreateResponse.h"
#include "net/api/ChargeMallRequest.h"
#include "net/api/ChargeMallResponse.h"
#include "net/api/KYCOptionalGetRewardRequest.h"
#include "net/paycenter/LaunchPaypalRequest.h"
#include "net/paycenter/LaunchPaypalResponse.h"
#include "net/paycenter/QueryOrderRequest.h"
#include "net/paycenter/QueryOrderResponse.h"
#include "payment/utils/AESUtils.h"
#include "payment/utils/HelperFuncs.h"
#include "tests/net/NetFixture.h"

namespace {

using namespace hexpop;
using hexpop::testing::NetFixture;

// The fraction in pack_id is deliberate input: PackId() is expected to give 7 for 7.9, so the
// value is cut and not rounded.
const char* kMall =
    R"({"code":0,"message":"ok","data":{"list":[{"id":3,"amount":9.99,"extra_items":{"1":1200,"pack_id":7.9},"posision":3,"first_buy":1}],"config":{"diamond":"d"}}})";

// Checks the game-server signature the way a server does: over the fields it received.
bool SignedRight(const httplib::Request& req, const std::string& key) {
    // The signature is taken out of the received fields, because it cannot be part of the text it
    // signs.
    ParamList params;
    std::string sig;
    for (auto& [k, v] : req.params)
        if (k == "signature")
            sig = v;
        else
            params.emplace_back(k, v);
    // The digest depends on the order of the fields, so they go through the same SortParams order
    // before joining.
    SortParams(params);
    std::string text;
    // Joins the fields as a query string without URL encoding. Fields a=1 and b=2 give "a=1&b=2",
    // and the key is then appended with no separator before hashing. std::get<std::string> cannot
    // throw here, since each value was stored as a string above.
    for (auto& [k, v] : params)
        text += (text.empty() ? "" : "&") + k + "=" + std::get<std::string>(v);
    return sig == hx::Crypto::ToHex(hx::Crypto::Sha1(text + key), false);
}

// Shared base of the suites here: it supplies canned server replies and a callback that gathers
// the answers.
class Manager : public NetFixture {
protected:
    // Answers every game-server path with the text, or with a status.
    void Answer(const std::string& path, std::function<void(httplib::Response&)> reply) {
        // The reply is captured by value because the handler outlives this call. Record comes
        // first, so a request is counted before its answer can reach the client. Post and Get
        // share the handler, so a test need not care which one the request uses.
        auto handler = [this, reply](const httplib::Request& req, httplib::Response& res) {
            Record(req);
            reply(res);
        };
        server.server.Post(path, handler);
        server.server.Get(path, handler);
    }
    // The returned function owns its copy of the text. The text is sent as it is, even when it is
    // not JSON; the compression test relies on that.
    static std::function<void(httplib::Response&)> Json(std::string text) {
        return [text](httplib::Response& res) { res.set_content(text, "application/json"); };
    }
    // Has no lock: it is read and cleared by the test between pumps, so the callbacks must run on
    // the test's thread.
    std::vector<std::shared_ptr<Response>> answers;
    // Each call makes a new callback, but all of them append to the same answers, in order of
    // arrival. It holds this, so it must not outlive the fixture.
    OnResponse Collect() {
        return [this](std::shared_ptr<Response> r) { answers.push_back(std::move(r)); };
    }
};

TEST_F(Manager, TypedAnswersReachTheCallerAndTheFormIsSigned) {
    bool signedRight = false;
    server.server.Post("/api/charge/create/", [&](const httplib::Request& req,
                                                  httplib::Response& res) {
        Record(req);
        signedRight =
            SignedRight(req, config->authKey) && req.get_param_value("name") == "paypal" &&
            req.get_param_value("charge_id") == "3" && req.get_header_value("AppPlatform") != "";
        res.set_content(
            R"({"code":0,"data":{"step":"webview","order_id":"o1","url":"https://pay.example/x","monitor":{"sub_string":["done"]}}})",
            "application/json");
    });
    server.Start();
    auto request = std::make_shared<ChargeCreateRequest>("", "paypal", 3, Collect());
    request->waitName = "DepositInfoUI";
    request->Post();
    EXPECT_TRUE(waitting->HasOpenedUI());
    ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
    EXPECT_TRUE(signedRight);
    EXPECT_FALSE(waitting->HasOpenedUI());
    auto* typed = answers[0]->As<ChargeCreateResponse>();
    ASSERT_NE(typed, nullptr) << answers[0]->ToJson();
    EXPECT_EQ(typed->code, 0);
    EXPECT_EQ(typed->data.order_id, "o1");
    EXPECT_EQ(typed->data.monitor.sub_string, std::vector<std::string>{"done"});
}

TEST_F(Manager, ASecondRequestForAPathInFlightIsDropped) {
    Answer("/api/charge/mall", Json(kMall));
    server.Start();
    // No frame runs between the two posts, so the first is still in flight when the second
    // arrives. The second is neither queued nor reported: one hit and one callback remain.
    std::make_shared<ChargeMallRequest>(Collect())->Post();
    std::make_shared<ChargeMallRequest>(Collect())->Post();
    ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
    // The extra frames give a wrongly sent second request time to show up before the counts are
    // checked.
    Frames(30);
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(Hits("/api/charge/mall"), 1);
    auto* mall = answers[0]->As<ChargeMallResponse>();
    ASSERT_NE(mall, nullptr);
    EXPECT_EQ(mall->data.list.at(0).PackId(), 7);
    // Once answered, the path is free again.
    std::make_shared<ChargeMallRequest>(Collect())->Post();
    ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
}

// An HTTP 500 is retried until the attempts run out. CallOnceWhenError decides only how often the
// caller hears of it: once after the last attempt, or once for each attempt. The request count is
// the same either way.
TEST_F(Manager, ClientFailuresAreRetriedAndReportedOnceWhenAsked) {
    Answer("/api/kyc/reward", [](httplib::Response& res) {
        res.status = 500;
        res.set_content("down", "text/plain");
    });
    server.Start();
    auto once = std::make_shared<KYCOptionalGetRewardRequest>("L1", Collect());
    once->CallOnceWhenError = true;
    // Shortens the pause between attempts so that all of them fit into the pump's time limit.
    once->repeatSpace = 0.1f;
    once->Post();
    ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
    Frames(30);
    // The request leaves repeat at its default, which gives three attempts here, yet only one
    // answer is reported.
    EXPECT_EQ(Hits("/api/kyc/reward"), 3);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->code, HttpRespCode::NetloomError);
    EXPECT_EQ(answers[0]->error,
              "[kyc/reward]: error=Request Successfully, but server error. Status Code: "
              "500-Internal Server Error, Text: down");

    // Only answers is reset. Hits keeps counting through the test, so the second request's three
    // attempts bring it from 3 to 6.
    answers.clear();
    auto each = std::make_shared<KYCOptionalGetRewardRequest>("L1", Collect());
    each->repeatSpace = 0.1f;
    each->Post();
    ASSERT_TRUE(Pump([&] { return answers.size() == 3; }));
    Frames(30);
    EXPECT_EQ(answers.size(), 3u);
    EXPECT_EQ(Hits("/api/kyc/reward"), 6);
}

TEST_F(Manager, TransportFailuresGiveTheNegatedStateAfterTheLastAttempt) {
    server.Start();
    manager->GSAPIURL = "http://127.0.0.1:1/api";  // nothing listens there
    auto request = std::make_shared<KYCOptionalGetRewardRequest>("L1", Collect());
    request->CallOnceWhenError = true;
    request->repeatSpace = 0.05f;
    request->Post();
    ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
    Frames(30);
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->code, HttpRespCode::Error);
    // The attempts are counted down on the request object itself, so a request that has used them
    // all is left at 0.
    EXPECT_EQ(request->repeat, 0);
    // Only the start of the text is compared, since the rest comes from the transport. rfind with
    // position 0 is a prefix test.
    EXPECT_EQ(answers[0]->error.rfind("result=Error, error=", 0), 0u);
}

// A 200 answer whose code is not 0 is handled by that code. Some codes end without a callback,
// others reach the caller, and some also write a log line. A null logged means that the log is not
// checked for that case, not that it must be empty.
TEST_F(Manager, ServerCodesAreDispatchedByTheTable) {
    struct Case {
        const char* answer;
        bool callback;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"code":1204})", false, nullptr},
        {R"({"code":1119})", false, nullptr},
        {R"({"code":1128})", false, nullptr},
        {R"({"code":1099,"message":"bad sign"})", true,
         "签名错误：code=1099 api=charge/mall json={\"code\":1099"},
        {R"({"code":1000})", true, "服务器错误：code=1000 api=charge/mall"},
        {R"({"code":1200})", true, nullptr},
        {R"({"code":4242,"message":"m"})", true,
         "Netloom.HTTPRequest Success! but srever api=charge/mall code=4242 message=m"},
    };
    // The test thread sets this for each case while the handler reads it on the server's thread,
    // hence the mutex on both sides.
    std::string current;
    std::mutex m;
    server.server.Post("/api/charge/mall", [&](const httplib::Request&, httplib::Response& res) {
        std::lock_guard<std::mutex> lock(m);
        res.set_content(current, "application/json");
    });
    server.Start();
    for (const Case& c : cases) {
        {
            std::lock_guard<std::mutex> lock(m);
            current = c.answer;
        }
        answers.clear();
        hx::Log::StartCapture();
        std::make_shared<ChargeMallRequest>(Collect())->Post();
        // Codes without a callback never fill answers, so an empty uniqueAPIs is the second sign
        // that the request is over. The result of Pump is not needed, as the counts below decide.
        Pump([&] { return !answers.empty() || manager->uniqueAPIs.empty(); });
        // A few more frames let a late or repeated callback arrive, so that both 0 and 1 are
        // meaningful counts.
        Frames(10);
        auto log = hx::Log::StopCapture();
        EXPECT_EQ(answers.size(), c.callback ? 1u : 0u) << c.answer;
        if (c.logged) {
            bool found = false;
            for (auto& e : log) found |= e.text.find(c.logged) != std::string::npos;
            EXPECT_TRUE(found) << c.logged;
        }
    }
}

// A server answer ends the request whatever its code: attempts left are not spent on it.
TEST_F(Manager, AServerAnswerIsOneAttemptAndAtMostOneCallbackWithAttemptsLeft) {
    struct Case {
        const char* answer;
        size_t callbacks;
    };
    const Case cases[] = {{R"({"code":0})", 1},    {R"({"code":1000})", 1},
                          {R"({"code":1099})", 1}, {R"({"code":20001})", 1},
                          {R"({"code":4242})", 1}, {R"({"code":1204})", 0}};
    std::string current;
    std::mutex m;
    Answer("/api/charge/mall", [&](httplib::Response& res) {
        std::lock_guard<std::mutex> lock(m);
        res.set_content(current, "application/json");
    });
    server.Start();
    for (const Case& c : cases) {
        {
            std::lock_guard<std::mutex> lock(m);
            current = c.answer;
        }
        answers.clear();
        const int before = Hits("/api/charge/mall");
        auto request = std::make_shared<ChargeMallRequest>(Collect());
        request->repeat = 3;
        request->repeatSpace = 0.05f;
        request->Post();
        // Idle twice: a retry would put the path back in flight between the two.
        ASSERT_TRUE(Pump([&] { return manager->uniqueAPIs.empty(); })) << c.answer;
        Frames(10);
        ASSERT_TRUE(Pump([&] { return manager->uniqueAPIs.empty(); })) << c.answer;
        EXPECT_EQ(Hits("/api/charge/mall") - before, 1) << c.answer;
        EXPECT_EQ(answers.size(), c.callbacks) << c.answer;
        EXPECT_EQ(request->repeat, 2) << c.answer;
    }
}

TEST_F(Manager, ZippedAnswersAreInflatedUnlessTheyAreAlreadyJson) {
    // The order matters: the text is compressed first and the binary result then encoded as
    // Base64, which the client undoes in reverse.
    std::string zipped = hx::Base64::Encode(hx::Zlib::Compress(kMall));
    Answer("/api/charge/mall", Json(zipped));
    Answer("/api/charge/channel", Json(R"({"code":0,"data":[{"name":"paypal"}]})"));
    Answer("/api/kyc/token", Json("@@not base64@@"));
    server.Start();
    auto mall = std::make_shared<ChargeMallRequest>(Collect());
    // The flag also governs how the answer is read, so this request accepts the zipped text and
    // still yields a typed response.
    mall->UseGZipCompress();
    mall->Post();
    ASSERT_TRUE(Pump([&] { return answers.size() == 1; }));
    ASSERT_NE(answers[0]->As<ChargeMallResponse>(), nullptr);
    EXPECT_EQ(answers[0]->As<ChargeMallResponse>()->data.list.at(0).id, 3);

    auto plain = std::make_shared<HttpRequest>(Collect());
    plain->api = "charge/channel";
    // The same flag with an answer that is plain JSON: it is passed through and not treated as a
    // failed decompression.
    plain->UseGZipCompress();
    plain->Post();
    ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1]->code, 0);

    auto broken = std::make_shared<HttpRequest>(Collect());
    broken->api = "kyc/token";
    // This answer is neither JSON nor valid Base64, so no reading of it is left and the failure
    // gets its own code, UnZipFail.
    broken->UseGZipCompress();
    broken->Post();
    ASSERT_TRUE(Pump([&] { return answers.size() == 3; }));
    EXPECT_EQ(answers[2]->code, HttpRespCode::UnZipFail);
    EXPECT_EQ(answers[2]->error, "[kyc/token]: error=解压 http text 失败");
}

TEST_F(Manager, UnparsableAndUnregisteredAnswersAreClientFailures) {
    // Valid JSON of the wrong shape: list is a string where the typed response expects an array.
    // The error text carries the received JSON after the reason.
    Answer("/api/charge/mall", Json(R"({"code":0,"data":{"list":"not a list"}})"));
    Answer("/api/kyc/status", Json(R"({"code":0})"));
    server.Start();
    std::make_shared<ChargeMallRequest>(Collect())->Post();
    ASSERT_TRUE(Pump([&] { return answers.size() == 1; }));
    EXPECT_EQ(answers[0]->code, HttpRespCode::SerializeFail);
    EXPECT_EQ(answers[0]->error.rfind("[charge/mall]: error=", 0), 0u);
    EXPECT_NE(answers[0]->error.find(", json={\"code\":0"), std::string::npos);

    // Has to follow the first half: with the parsers gone, charge/mall would fail for want of a
    // parser and not because of its content. The next answer is well formed, so the missing
    // registration alone causes its failure.
    ResponseParser::Current().Clear();
    auto status = std::make_shared<HttpRequest>(Collect());
    status->api = "kyc/status";
    status->Post();
    ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
    EXPECT_EQ(answers[1]->code, HttpRespCode::SerializeFail);
    EXPECT_EQ(answers[1]->error, "[kyc/status]: error=未注册解析器");
}

TEST_F(Manager, EncryptedBodiesArriveAsTheEnvelope) {
    std::string inner;
    server.server.Post(
        "/api/charge/mall", [&](const httplib::Request& req, httplib::Response& res) {
            auto envelope = nlohmann::json::parse(req.body);
            // Opens the envelope in the reverse order of its making: ZipDecompress on the
            // encrypted field, then AES with the configured key. A failed decryption leaves inner
            // empty, and parsing it below then throws and fails the test.
            inner = AESUtils::AESDecrypt(
                        config->messageEncryptKey,
                        HelperFuncs::ZipDecompress(envelope["encrypted"].get<std::string>()))
                        .value_or("");
            res.set_content(kMall, "application/json");
        });
    server.Start();
    auto request = std::make_shared<ChargeMallRequest>(Collect());
    request->UseEncrypt();
    request->Post();
    ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
    EXPECT_EQ(answers[0]->code, 0);
    auto body = nlohmann::json::parse(inner);
    // The signature travels inside the encrypted text and equals the one that the request keeps
    // after sending.
    EXPECT_EQ(body["signature"], request->signatured);
}

TEST_F(Manager, RequestsThatMayNotBeSentAreDroppedSilently) {
    server.Start();
    auto request = std::make_shared<ChargeMallRequest>(Collect());
    // Without a token, a request with this flag off is refused inside Post. The empty uniqueAPIs
    // shows that the refusal does not leave the path marked as in flight, which would block later
    // requests for it.
    request->doWithNoToken = false;
    request->Post();
    EXPECT_TRUE(manager->uniqueAPIs.empty());
    hx::Engine other;  // no manager in this engine
    std::make_shared<ChargeMallRequest>(Collect())->Post();
    EXPECT_TRUE(answers.empty());
}

// Adds nothing to the fixture; it only groups the pay-center tests under their own suite name.
class PayCenter : public Manager {};

TEST_F(PayCenter, AnswersArriveAsTextAndHttpErrorsAsAFailedEnvelope) {
    server.server.Post("/api/v1/payments/paypal",
                       [&](const httplib::Request& req, httplib::Response& res) {
                           Record(req);
                           res.status = 500;
                           res.set_content("oops", "text/plain");
                       });
    server.server.Get("/api/v1/client/orders/query",
                      [&](const httplib::Request& req, httplib::Response& res) {
                          Record(req);
                          // The answer echoes the order number it was asked for, which lets the
                          // test tell which of two queries got through.
                          res.set_content(R"({"status":1,"data":{"order_no":")" +
                                              req.get_param_value("order_no") + R"(","status":3}})",
                                          "application/json");
                      });
    server.Start();
    std::vector<std::string> texts;
    auto launch =
        std::make_shared<LaunchPaypalRequest>([&](const std::string& t) { texts.push_back(t); });
    launch->AddParam("amount", 9.99);
    launch->Post();
    ASSERT_TRUE(Pump([&] { return texts.size() == 1; }));
    EXPECT_EQ(Hits("/api/v1/payments/paypal"), 1);  // an answer of any status ends the request
    auto failed = PayCenterResponse::ToObject<LaunchPaypalResponse>(texts[0]);
    // The HTTP error is turned into an envelope that parses like a real answer, so callers have
    // one way to detect failure: IsFailed, with the reason in ErrorString.
    EXPECT_TRUE(failed.IsFailed());
    EXPECT_EQ(failed.Status(), 0);
    EXPECT_EQ(failed.ErrorString(),
              "error_code=0,error_msg=Request Successfully, but server error. Status Code: "
              "500-Internal Server Error, Text: oops");

    std::make_shared<QueryOrderRequest>("N1", [&](const std::string& t) {
        texts.push_back(t);
    })->Get();
    // Both queries use the same path with different order numbers, and the path alone decides: N2
    // is dropped while N1 is in flight. texts therefore ends at two, the launch and N1.
    std::make_shared<QueryOrderRequest>("N2", [&](const std::string& t) {
        texts.push_back(t);
    })->Get();
    ASSERT_TRUE(Pump([&] { return texts.size() == 2; }));
    Frames(30);
    EXPECT_EQ(texts.size(), 2u);
    auto query = PayCenterResponse::ToObject<QueryOrderResponse>(texts[1]);
    EXPECT_FALSE(query.IsFailed());
    EXPECT_EQ(query.data.order_no, "N1");
    EXPECT_EQ(query.data.status, QueryOrderState::PaySuccess);
}

TEST_F(PayCenter, TransportFailuresAreRetriedAndNeverCalledBack) {
    server.Start();
    payCenter->APIURL = "http://127.0.0.1:1/api/v1";
    int calls = 0;
    auto query = std::make_shared<QueryOrderRequest>("N1", [&](const std::string&) { ++calls; });
    query->repeatSpace = 0.05f;
    hx::Log::StartCapture();
    query->Get();
    // No callback will come, so the end has to be read from the state: no path in flight and no
    // attempt left.
    ASSERT_TRUE(Pump([&] { return payCenter->uniqueAPIs.empty() && query->repeat == 0; }));
    Frames(20);
    auto log = hx::Log::StopCapture();
    EXPECT_EQ(calls, 0);
    int warnings = 0;
    for (auto& e : log)
        warnings += e.text.rfind("【PayCenter Netloom fail client/orders/query】:", 0) == 0;
    EXPECT_EQ(warnings, 5);
}

TEST_F(PayCenter, SecretsNeverReachTheLog) {
    Answer("/api/charge/mall", Json(kMall));
    server.server.Post(
        "/api/v1/payments/paypal", [&](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"status":1,"data":{"step":"complete"}})", "application/json");
        });
    server.Start();
    hx::Log::StartCapture();
    auto mall = std::make_shared<ChargeMallRequest>(Collect());
    mall->UseEncrypt();
    mall->Post();
    // This test registers no handler for the create path, so the server replies 404. That failure
    // counts as an answer and puts an error text into the searched log.
    auto form = std::make_shared<ChargeCreateRequest>("", "paypal", 3, Collect());
    form->Post();
    bool paid = false;
    std::make_shared<LaunchPaypalRequest>([&](const std::string&) { paid = true; })->Post();
    ASSERT_TRUE(Pump([&] { return answers.size() == 2 && paid; }));
    auto log = hx::Log::StopCapture();
    // With no lines captured, the loop below would pass without checking anything.
    ASSERT_FALSE(log.empty());
    for (auto& e : log)
        for (const std::string& secret :
             {config->authKey, config->payCenterAppSecret, config->messageEncryptKey})
            EXPECT_EQ(e.text.find(secret), std::string::npos) << e.text;
}

TEST_F(Manager, AnEnvelopeThatCannotBeMadeEndsTheAttemptLocallyAndSendsNothing) {
    Answer("/api/charge/mall", Json(kMall));
    server.Start();
    // A copy, since the loop overwrites the configured key and the last part needs the working one
    // back.
    const std::string goodKey = config->messageEncryptKey;
    // AES keys are 16, 24 or 32 bytes long. The lengths tried are 0, 5, 15, 17 and 33, so they
    // include both neighbours of 16 and the first length above the largest.
    for (const std::string& badKey : {std::string(), std::string("short"), std::string(15, 'k'),
                                      std::string(17, 'k'), std::string(33, 'k')}) {
        SCOPED_TRACE("key of " + std::to_string(badKey.size()) + " bytes");
        config->messageEncryptKey = badKey;  // changed after the configuration was applied
        answers.clear();
        auto request = std::make_shared<ChargeMallRequest>(Collect());
        request->UseEncrypt();
        request->CallOnceWhenError = true;
        // Set explicitly so that several attempts have to fail. Each iteration also needs the path
        // released by the one before, or its request would be dropped as a duplicate.
        request->repeat = 3;
        request->repeatSpace = 0.02f;
        request->waitName = "DepositInfoUI";
        hx::Log::StartCapture();
        request->Post();
        ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
        Frames(20);
        auto log = hx::Log::StopCapture();
        ASSERT_EQ(answers.size(), 1u);  // every attempt failed, reported once after the last
        EXPECT_EQ(answers[0]->code, HttpRespCode::Error);
        EXPECT_EQ(answers[0]->error,
                  "result=Error, error=the encrypted envelope could not be made");
        EXPECT_EQ(request->repeat, 0);
        EXPECT_FALSE(waitting->HasOpenedUI());
        EXPECT_TRUE(manager->uniqueAPIs.empty());
        // Leaves out the empty key, which find would report at position 0 of every line. The
        // shortest one left has 5 bytes.
        if (badKey.size() > 4) {
            for (auto& e : log) EXPECT_EQ(e.text.find(badKey), std::string::npos) << e.text;
        }
    }
    // The count covers all five keys and their repeated attempts: none of them may fall back to
    // sending an unencrypted body.
    EXPECT_EQ(Hits("/api/charge/mall"), 0);

    // The server was there all along: with a usable key the same request reaches it.
    config->messageEncryptKey = goodKey;
    answers.clear();
    auto request = std::make_shared<ChargeMallRequest>(Collect());
    request->UseEncrypt();
    request->Post();
    ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
    EXPECT_EQ(answers[0]->code, 0);
    EXPECT_EQ(Hits("/api/charge/mall"), 1);
}

TEST_F(Manager, LongErrorBodiesAreCutInTheErrorText) {
    std::string body;
    std::mutex m;
    auto fail = [&](const httplib::Request& req, httplib::Response& res) {
        Record(req);
        std::lock_guard<std::mutex> lock(m);
        res.status = 500;
        res.set_content(body, "text/plain");
    };
    server.server.Post("/api/kyc/reward", fail);
    server.server.Post("/api/v1/payments/paypal", fail);
    server.Start();
    const std::string head =
        "Request Successfully, but server error. Status Code: 500-Internal Server Error, Text: ";
    // A cut inside a two-byte character leaves its lead byte alone before the dots.
    const std::string split = std::string(2047, 'a') + "\xC3\xA9" + "tail";
    // Pairs of the body sent and the text shown. The limit is 2048 bytes and the dots come on top:
    // exactly 2048 stays whole, while 2049 loses one byte. For the body of 100000 bytes, 2000 x
    // and 48 z remain. In the split case byte 2048 is the lead byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {std::string(2048, 'x'), std::string(2048, 'x')},
        {std::string(2048, 'x') + "y", std::string(2048, 'x') + "..."},
        {std::string(2000, 'x') + std::string(98000, 'z'),
         std::string(2000, 'x') + std::string(48, 'z') + "..."},
        {split, std::string(2047, 'a') + "\xC3" + "..."},
    };
    for (const auto& [sent, shown] : cases) {
        SCOPED_TRACE("body of " + std::to_string(sent.size()) + " bytes");
        {
            std::lock_guard<std::mutex> lock(m);
            body = sent;
        }
        answers.clear();
        auto request = std::make_shared<KYCOptionalGetRewardRequest>("L1", Collect());
        // One attempt is enough here, and it keeps each case to a single answer.
        request->repeat = 1;
        request->Post();
        ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
        EXPECT_EQ(answers[0]->code, HttpRespCode::NetloomError);
        EXPECT_EQ(answers[0]->error, "[kyc/reward]: error=" + head + shown);
    }

    // The pay center puts the same text into a JSON envelope, which stays valid JSON even
    // where the cut split a character.
    {
        std::lock_guard<std::mutex> lock(m);
        body = split;
    }
    std::vector<std::string> texts;
    std::make_shared<LaunchPaypalRequest>([&](const std::string& t) {
        texts.push_back(t);
    })->Post();
    ASSERT_TRUE(Pump([&] { return !texts.empty(); }));
    // With exceptions turned off, parse returns a discarded value for bad JSON, which the
    // assertion can report. The lone lead byte arrives as U+FFFD, because JSON text must be valid
    // UTF-8.
    auto envelope = nlohmann::json::parse(texts[0], nullptr, false);
    ASSERT_FALSE(envelope.is_discarded()) << texts[0].size();
    EXPECT_EQ(envelope["error"]["error_msg"],
              head + std::string(2047, 'a') + "\xEF\xBF\xBD" + "...");
}

TEST_F(Manager, JsonBodiesWithInvalidUtf8AreStillSentAsValidJson) {
    std::mutex m;
    std::vector<std::string> received;  // the "nick" values the server could parse
    int unparsable = 0;
    // Serves both clients: code is what the game-server client reads and status what the pay
    // center reads, so one answer suits either.
    auto take = [&](const httplib::Request& req, httplib::Response& res) {
        Record(req);
        std::lock_guard<std::mutex> lock(m);
        auto json = nlohmann::json::parse(req.body, nullptr, false);  // strict about UTF-8
        if (json.is_discarded() || !json.contains("nick"))
            ++unparsable;
        else
            received.push_back(json["nick"].get<std::string>());
        res.set_content(R"({"code":0,"status":1})", "application/json");
    };
    server.server.Post("/api/charge/channel", take);
    server.server.Post("/api/v1/payments/paypal", take);
    server.Start();
    const char* const invalid[] = {
        "\xFF",              // never a UTF-8 byte
        "\xC3",              // a lead byte without its continuation
        "\xC0\xAF",          // an overlong form of '/'
        "\xED\xA0\x80",      // a UTF-16 surrogate
        "\xF4\x90\x80\x80",  // above U+10FFFF
        "\xBF",              // a lone continuation byte
    };
    for (const char* bytes : invalid) {
        const std::string nick = std::string("ab") + bytes + "yz";
        // The trace shows the bytes as hex, since they could not be printed as text.
        SCOPED_TRACE(hx::Crypto::ToHex(bytes, false));
        {
            std::lock_guard<std::mutex> lock(m);
            received.clear();
        }
        answers.clear();
        auto game = std::make_shared<HttpRequest>(Collect());
        game->api = "charge/channel";
        // useRawData makes the body JSON and not a form, which is where invalid UTF-8 would
        // matter.
        game->useRawData = true;
        game->AddParam("nick", nick);
        game->Post();
        std::vector<std::string> texts;
        auto pay = std::make_shared<LaunchPaypalRequest>(
            [&](const std::string& t) { texts.push_back(t); });
        pay->useRawData = true;
        pay->AddParam("nick", nick);
        pay->Post();
        ASSERT_TRUE(Pump([&] { return !answers.empty() && !texts.empty(); }));
        // Taken only after both answers are in, so holding it to the end of the iteration does not
        // block a handler.
        std::lock_guard<std::mutex> lock(m);
        ASSERT_EQ(received.size(), 2u);
        // Only the first replacement and the intact ending are checked, so an invalid sequence of
        // several bytes may become one U+FFFD or more.
        for (const std::string& value : received) {
            EXPECT_EQ(value.rfind("ab\xEF\xBF\xBD", 0), 0u) << value;  // U+FFFD in its place
            EXPECT_EQ(value.substr(value.size() - 2), "yz") << value;
        }
    }
    EXPECT_EQ(unparsable, 0);
    // Six invalid sequences, each sent once through each client: a body that could not be built
    // would show up as a missing hit.
    EXPECT_EQ(Hits("/api/charge/channel"), 6);
    EXPECT_EQ(Hits("/api/v1/payments/paypal"), 6);
}

}  // namespace
