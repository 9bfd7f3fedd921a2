#include <gtest/gtest.h>

#include "net/HttpRespCode.h"
#include "net/api/ChargeCreateRequest.h"
#include "net/api/ChargeCreateResponse.h"
#include "net/api/ChargeMallRequest.h"
#include "net/api/ChargeMallResponse.h"
#include "net/api/ChargeWebviewCommitRequest.h"
#include "net/api/ChargeWebviewCommitResponse.h"
#include "net/api/KYCOptionalGetRewardRequest.h"
#include "tests/integration/net/SandboxNetFixture.h"

namespace {

using namespace hexpop;
using hexpop::sandbox::EFaultMode;
using hexpop::testing::SandboxNet;

class GameServer : public SandboxNet {
protected:
    // Answers in order of arrival. One empties the list before it sends; tests that post directly
    // with Collect add to whatever is there.
    std::vector<std::shared_ptr<Response>> answers;
    OnResponse Collect() {
        return [this](std::shared_ptr<Response> r) { answers.push_back(std::move(r)); };
    }
    // Sends one request and returns its answer, or null if none came in time. It stops pumping at
    // the first answer, so a test that expects several callbacks or wants to rule out a late retry
    // has to pump on by itself.
    std::shared_ptr<Response> One(const std::shared_ptr<HttpRequest>& request, bool get = false) {
        answers.clear();
        request->OnResult = Collect();
        get ? request->Get() : request->Post();
        if (!Pump([&] { return !answers.empty(); })) return nullptr;
        return answers.back();
    }
};

// Finds a part of a message rather than the whole, so callers can leave out the end of a logged
// JSON text.
bool Logged(const std::vector<hx::LogEntry>& log, const std::string& text) {
    for (auto& e : log)
        if (e.text.find(text) != std::string::npos) return true;
    return false;
}

TEST_F(GameServer, EncryptedZippedAndPlainBodiesAllReachTheSandboxSigned) {
    struct Case {
        const char* name;
        bool encrypt;
        bool zip;
        bool get;
    };
    // Encryption and compression are tried apart and together, as they are switched on
    // independently. Every form must yield the same three packages.
    const Case cases[] = {{"form", false, false, false},
                          {"get", false, false, true},
                          {"envelope", true, false, false},
                          {"zipped", false, true, false},
                          {"envelope zipped", true, true, false}};
    for (const Case& c : cases) {
        auto mall = std::make_shared<ChargeMallRequest>();
        if (c.encrypt) mall->UseEncrypt();
        if (c.zip) mall->UseGZipCompress();
        auto r = One(mall, c.get);
        ASSERT_NE(r, nullptr) << c.name;
        ASSERT_EQ(r->code, 0) << c.name << ": " << r->ToJson();
        auto* typed = r->As<ChargeMallResponse>();
        ASSERT_NE(typed, nullptr) << c.name;
        // The size is asserted before the third entry is read by index.
        ASSERT_EQ(typed->data.list.size(), 3u) << c.name;
        EXPECT_EQ(typed->data.list[2].id, 3);
        EXPECT_EQ(typed->data.list[2].RewardCash(), 1200) << c.name;
        EXPECT_EQ(typed->data.config.diamond, "coins");
    }
    // One hit for each of the five cases: none of them needed a second attempt.
    EXPECT_EQ(Hits("/api/charge/mall"), 5);
}

TEST_F(GameServer, TheEnvelopeCarriesTheSignedParametersThatOpenAnOrder) {
    // Inside the envelope the parameters arrive as JSON texts; the sandbox reads them only
    // after opening it, so a created order proves the whole round trip.
    auto create = std::make_shared<ChargeCreateRequest>("", "paypal", 2);
    create->UseEncrypt();
    auto r = One(create);
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->code, 0) << r->ToJson();
    auto* typed = r->As<ChargeCreateResponse>();
    ASSERT_NE(typed, nullptr);
    EXPECT_EQ(typed->data.step, "webview");
    EXPECT_EQ(typed->data.charge_id, 2);
    // The order is looked up in the sandbox's own ledger by the id the client received, so both
    // sides are shown to mean the same order. Its 550 coins belong to package 2 and are the
    // server's figure.
    auto order = server->ledger().Find(typed->data.order_id);
    ASSERT_TRUE(order.has_value());
    EXPECT_EQ(order->chargeId, 2);
    EXPECT_EQ(order->channel, "paypal");
    EXPECT_EQ(order->coins, 550);
}

TEST_F(GameServer, WrongKeysAreRefusedByTheSandbox) {
    // A wrong sign key: the sandbox's own check answers 1099, logged and called back.
    define->authKey = "not-the-sandbox-key";
    // Only the client's key was changed, so the request still goes out and the refusal comes back
    // as an ordinary answer.
    hx::Log::StartCapture();
    auto r = One(std::make_shared<ChargeMallRequest>());
    auto log = hx::Log::StopCapture();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->code, HttpRespCode::SignError);
    EXPECT_TRUE(Logged(log, "签名错误：code=1099 api=charge/mall json={\"code\":1099"));

    // The envelope under a wrong sign key fails its outer signature.
    auto sealed = std::make_shared<ChargeMallRequest>();
    sealed->UseEncrypt();
    r = One(sealed);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->code, HttpRespCode::SignError);

    // A wrong encryption key: the envelope is signed right but does not open.
    define->authKey = sandboxConfig.authKey;
    // The sign key is right again by now, so the outer signature passes and the failure comes from
    // opening the envelope. The code shows the difference: CommonErrorCode instead of SignError.
    define->messageEncryptKey = "0123456789abcdef";
    sealed = std::make_shared<ChargeMallRequest>();
    sealed->UseEncrypt();
    r = One(sealed);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->code, HttpRespCode::CommonErrorCode) << r->ToJson();
    // Refused requests count as hits too: one plain and two encrypted.
    EXPECT_EQ(Hits("/api/charge/mall"), 3);
}

TEST_F(GameServer, ValuesThatNeedEscapingAreSignedAsTheSandboxReadsThem) {
    // "&", "#", "+", "%", "=" and spaces in a GET query, and the "picture" rule.
    auto commit = std::make_shared<ChargeWebviewCommitRequest>(
        "nosuch", "https://x.example/end?a=1&b=2#frag", "k=v+w%20&z= y");
    commit->AddParam("picture_url", "https://img.example/p?x=1&y=2");
    // Sent as a GET, so these characters have to survive the query string. If the client signed
    // another form of a value than the server decodes, the answer would be a signature error and
    // the order would never be looked up.
    auto r = One(commit, true);
    ASSERT_NE(r, nullptr);
    // Signed right: the order is looked up and is unknown (20001), not a 1099.
    EXPECT_EQ(r->code, HttpRespCode::CommonErrorCode) << r->ToJson();
    EXPECT_EQ(r->message, "unknown order");

    auto form = std::make_shared<ChargeWebviewCommitRequest>("nosuch", "a&b=c", "x y+z");
    form->AddParam("picture_url", "p&q");
    // The same check for a POST form, where the values travel in the body.
    r = One(form);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->code, HttpRespCode::CommonErrorCode) << r->ToJson();
}

TEST_F(GameServer, KeysMixingCaseDigitsAndSymbolsAreSignedAsTheSandboxSortsThem) {
    // Byte order and the signing order disagree on every pair of these keys.
    struct Case {
        const char* name;
        bool encrypt;
        bool get;
    };
    const Case cases[] = {{"form", false, false}, {"get", false, true}, {"envelope", true, false}};
    for (const Case& c : cases) {
        auto mall = std::make_shared<ChargeMallRequest>();
        mall->AddParam("Zeta", "z").AddParam("b1", 1).AddParam("alpha", "a").AddParam("b_1", 2);
        if (c.encrypt) mall->UseEncrypt();
        auto r = One(mall, c.get);
        ASSERT_NE(r, nullptr) << c.name;
        EXPECT_EQ(r->code, 0) << c.name << ": " << r->ToJson();
    }
}

TEST_F(GameServer, TextThatIsNotUtf8IsSignedAsTheJsonBodySendsIt) {
    // The JSON writers send a replacement character for each broken sequence; the signature
    // must cover that, or a server that checks it refuses the request.
    for (bool encrypt : {false, true}) {
        auto mall = std::make_shared<ChargeMallRequest>();
        mall->AddParam("note", std::string("caf\xC3 \xFF\xFE ok"));
        mall->useRawData = true;
        if (encrypt) mall->UseEncrypt();
        auto r = One(mall);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->code, 0) << (encrypt ? "envelope: " : "json: ") << r->ToJson();
    }
}

TEST_F(GameServer, ASecondRequestForAPathInFlightIsDroppedAndNeverSent) {
    // Holds the first answer back for 300 milliseconds, so that the path is still busy when the
    // second request is posted two frames later.
    Fault("/api/charge/mall", EFaultMode::Delay, 1, 300);
    // The test keeps no pointer to the request; it has to be kept alive elsewhere until its answer
    // is delivered.
    std::make_shared<ChargeMallRequest>(Collect())->Post();
    Frames(2);
    std::make_shared<ChargeMallRequest>(Collect())->Post();
    ASSERT_TRUE(Pump([&] { return !answers.empty(); }));
    ASSERT_TRUE(PumpIdle());
    // A few more frames after everything is idle give a wrongly queued second request the chance
    // to show up.
    Frames(20);
    // The dropped request isn't called back either, so its caller gets no error to react to.
    EXPECT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->code, 0);
    EXPECT_EQ(Hits("/api/charge/mall"), 1);
    // Once answered the path is free again.
    std::make_shared<ChargeMallRequest>(Collect())->Post();
    ASSERT_TRUE(Pump([&] { return answers.size() == 2; }));
    EXPECT_EQ(Hits("/api/charge/mall"), 2);
}

TEST_F(GameServer, RetriesAndCallbacksAreCountedAgainstEachFaultMode) {
    struct Case {
        const char* name;
        EFaultMode mode;
        // With a count of 2 the first two attempts fail and the third gets the real answer.
        int faultCount;  // 0: every attempt
        int repeat;
        bool callOnce;
        int attempts;   // requests the sandbox saw
        int callbacks;  // answers the caller got
        int lastCode;
    };
    const int kTimedOut = HttpRespCode::TimedOut;
    // With callOnce only the outcome of the last attempt is reported; without it each failure is.
    // So three dropped attempts give one callback or three. "http500 twice, each" also gives
    // three: two failures and then the answer, with code 0 last. A signature error counts as a
    // server answer, so it ends the request after one attempt although three were allowed.
    const Case cases[] = {
        {"drop, once", EFaultMode::Drop, 0, 3, true, 3, 1, HttpRespCode::Error},
        {"drop, each", EFaultMode::Drop, 0, 3, false, 3, 3, HttpRespCode::Error},
        {"http500, once", EFaultMode::Http500, 0, 3, true, 3, 1, HttpRespCode::NetloomError},
        {"http500, each", EFaultMode::Http500, 0, 3, false, 3, 3, HttpRespCode::NetloomError},
        {"malformed, once", EFaultMode::Malformed, 0, 3, true, 3, 1, HttpRespCode::SerializeFail},
        {"malformed, each", EFaultMode::Malformed, 0, 3, false, 3, 3, HttpRespCode::SerializeFail},
        {"delay past the time-out, once", EFaultMode::Delay, 0, 2, true, 2, 1, kTimedOut},
        // A server answer of any code ends the request.
        {"badsign", EFaultMode::BadSign, 0, 3, true, 1, 1, HttpRespCode::SignError},
        // Two failures, then the answer: the retry gets through.
        {"drop twice, once", EFaultMode::Drop, 2, 3, true, 3, 1, 0},
        {"http500 twice, each", EFaultMode::Http500, 2, 3, false, 3, 3, 0},
    };
    const std::string path = "/api/kyc/reward";
    for (const Case& c : cases) {
        // All cases use the same path, so the server's hit count must start from zero for each.
        server->Reset(false);
        // 1300 milliseconds is longer than the time-out of 1 second set below, so the client gives
        // up before the delayed answer arrives.
        Fault(path, c.mode, c.faultCount, c.mode == EFaultMode::Delay ? 1300 : 0);
        answers.clear();
        auto request = std::make_shared<KYCOptionalGetRewardRequest>("L1", Collect());
        request->repeat = c.repeat;
        request->repeatSpace = 0.05f;
        request->CallOnceWhenError = c.callOnce;
        request->timeout = 1;
        request->Post();
        // Waits for the whole chain of attempts. Stopping at the first answer, as One does, would
        // miss the later callbacks.
        ASSERT_TRUE(PumpIdle(10)) << c.name;
        // An attempt beyond the allowed number would turn up in these frames and spoil the counts.
        Frames(10);
        EXPECT_EQ(Hits(path), c.attempts) << c.name;
        // Asserted, because taking the last element of an empty list is undefined.
        ASSERT_EQ(static_cast<int>(answers.size()), c.callbacks) << c.name;
        EXPECT_EQ(answers.back()->code, c.lastCode) << c.name << ": " << answers.back()->ToJson();
        // The request counts repeat down by one for each attempt: three dropped attempts leave 0,
        // while the single bad signature leaves 3 - 1 = 2. A request object can't be posted again
        // with its old number of attempts unless repeat is set anew.
        EXPECT_EQ(request->repeat, c.repeat - c.attempts) << c.name;
    }
}

TEST_F(GameServer, ASuccessWithAttemptsLeftIsSentOnceAndCalledBackOnce) {
    auto reward = std::make_shared<KYCOptionalGetRewardRequest>("L1", Collect());
    ASSERT_GT(reward->repeat, 1);  // the catalogue gives this request retries
    reward->repeatSpace = 0.05f;
    reward->Post();
    // Idle twice: a retry would put the path back in flight between the two.
    ASSERT_TRUE(PumpIdle());
    Frames(10);
    ASSERT_TRUE(PumpIdle());
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0]->code, 0) << answers[0]->ToJson();
    EXPECT_EQ(Hits("/api/kyc/reward"), 1);
}

TEST_F(GameServer, RealAnswersAreDispatchedByTheirCode) {
    // 1099: logged as an error and called back.
    Fault("/api/charge/mall", EFaultMode::BadSign);
    hx::Log::StartCapture();
    auto r = One(std::make_shared<ChargeMallRequest>());
    auto log = hx::Log::StopCapture();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->code, 1099);
    EXPECT_TRUE(Logged(log, "签名错误：code=1099 api=charge/mall json={\"code\":1099"));

    // 20001: an unknown package is called back without a retry.
    server->Reset(false);
    auto create = std::make_shared<ChargeCreateRequest>("", "paypal", 99);
    // Three attempts are allowed so that the single hit below means something: the server's
    // refusal is final and isn't retried.
    create->repeat = 3;
    r = One(create);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->code, HttpRespCode::CommonErrorCode);
    EXPECT_EQ(r->message, "unknown charge_id");
    // Lets a possible retry happen before the hits are counted.
    ASSERT_TRUE(PumpIdle());
    EXPECT_EQ(Hits("/api/charge/create/"), 1);

    // An unknown path answers HTTP 404: a client failure, retried.
    auto unknown = std::make_shared<HttpRequest>();
    unknown->api = "no/such/path";
    unknown->repeat = 2;
    unknown->repeatSpace = 0.05f;
    unknown->CallOnceWhenError = true;
    // Failures are reported once, after the last attempt, so by the time One returns both attempts
    // have been made and the hit count can be checked directly.
    r = One(unknown);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->code, HttpRespCode::NetloomError);
    // Searching backwards from position 0 succeeds only if the text begins this way; what follows
    // the dash is left open.
    EXPECT_EQ(r->error.rfind("[no/such/path]: error=Request Successfully, but server error. "
                             "Status Code: 404-",
                             0),
              0u)
        << r->error;
    EXPECT_EQ(Hits("/api/no/such/path"), 2);

    // A zipped answer that is not Base64 of a zlib stream: the malformed fault's truncated
    // JSON contains "{" and so is read as it is, failing the parser.
    Fault("/api/charge/mall", EFaultMode::Malformed, 1);
    auto zipped = std::make_shared<ChargeMallRequest>();
    zipped->UseGZipCompress();
    r = One(zipped);
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->code, HttpRespCode::SerializeFail);
}

TEST_F(GameServer, APaidOrderReportsItsCoinsOnceAcrossRepeatedCommits) {
    auto r = One(std::make_shared<ChargeCreateRequest>("", "paypal", 3));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->code, 0) << r->ToJson();
    // Copied out of the response, because r is assigned a new answer below while the id is still
    // needed for both commits.
    std::string orderId = r->As<ChargeCreateResponse>()->data.order_id;
    // Approves the payment in place of the player. The result goes into the commit as the place
    // where the payment page ended.
    std::string end = Press("paypal", "approve", orderId);
    EXPECT_NE(end.find("hexpop-pay-success"), std::string::npos) << end;

    r = One(std::make_shared<ChargeWebviewCommitRequest>(orderId, end, ""));
    ASSERT_NE(r, nullptr);
    ASSERT_EQ(r->code, 0) << r->ToJson();
    auto* paid = r->As<ChargeWebviewCommitResponse>();
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->data.status, 3);
    // Package 3 is worth 1200, and this first commit reports the sum both as newly charged and as
    // the balance.
    EXPECT_EQ(paid->data.charge_amount.chips, 1200);
    EXPECT_EQ(paid->data.balance.chips, 1200);

    r = One(std::make_shared<ChargeWebviewCommitRequest>(orderId, end, ""));
    ASSERT_NE(r, nullptr);
    // Fetched again, since the old pointer led into the previous response, which has been
    // replaced.
    paid = r->As<ChargeWebviewCommitResponse>();
    ASSERT_NE(paid, nullptr);
    EXPECT_EQ(paid->data.status, 3);
    // The repeated commit still says the order is paid but charges 0, while the balance stays at
    // 1200. A caller that adds up charge_amount gets 1200 + 0 and can't credit the order twice.
    EXPECT_EQ(paid->data.charge_amount.chips, 0);
    EXPECT_EQ(paid->data.balance.chips, 1200);
}

TEST_F(GameServer, AConnectionDroppedAfterAnEarlierAnswerIsOneAttemptOnTheWire) {
    // The first answer leaves a connection the transport could keep for the next request.
    ASSERT_NE(One(std::make_shared<ChargeMallRequest>()), nullptr);
    // Only one request is dropped. If the transport quietly sent it again over a new connection,
    // that second try would succeed, giving code 0 and two hits instead of an error and one.
    Fault("/api/charge/create/", EFaultMode::Drop, 1);
    auto r = One(std::make_shared<ChargeCreateRequest>("", "paypal", 1));
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->code, HttpRespCode::Error) << r->ToJson();
    ASSERT_TRUE(PumpIdle());
    Frames(10);
    // Not sent again behind the caller's back: no second order could be opened.
    EXPECT_EQ(Hits("/api/charge/create/"), 1);
    // One emptied the list before sending, so the earlier answer isn't counted here.
    EXPECT_EQ(answers.size(), 1u);
}

}  // namespace
