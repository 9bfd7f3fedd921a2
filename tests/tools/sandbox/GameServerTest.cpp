/*
 * Talks to a running sandbox server over HTTP as the game client does: requests are signed with
 * the config's authKey, and the tests read the code and data of the JSON answer and, for charges,
 * the server's ledger. A charge runs through create, which gives an order id and a page address,
 * then a press of approve or cancel on that page, then commit, which reports the status and the
 * coins. Each test starts its own Sandbox, so orders and KYC progress do not carry over. The
 * server's clock stands at kFixedNow, which keeps the fixed time stamps in these requests valid.
 */
#include <gtest/gtest.h>

#include "SandboxTestClient.h"
#include "tools/sandbox/SandboxCrypto.h"

namespace {

using namespace hexpop::sandbox;
using sbtest::Pairs;
using sbtest::Sandbox;

// One signature rule has to hold however the parameters travel: as form fields, in a query, as
// JSON or as multipart. The helpers sign the first two; the others are built by hand.
TEST(SandboxGameServer, AcceptsSignedRequestsInEveryFormTheClientSends) {
    Sandbox sb;
    // POST form fields.
    auto mall = sb.GamePost("charge/mall", {});
    ASSERT_TRUE(mall.is_object());
    EXPECT_EQ(mall["code"], 0);
    EXPECT_EQ(mall["time"], sbtest::kFixedNow);
    EXPECT_EQ(mall["data"]["list"].size(), sb.config.commodities.size());
    EXPECT_EQ(mall["data"]["list"][0]["posision"], 1);
    // GET query.
    EXPECT_EQ(sb.GameGet("charge/channel", {})["data"][0]["name"], "paypal");
    // Raw JSON body with every value as a string.
    const Pairs pairs = {{"kyc_level", "basic"}, {"timestamp", "1781524800"}};
    auto res = sb.Client().Post("/api/kyc/status", sbtest::SignedJson(pairs, sb.config.authKey),
                                "application/json");
    // The result is empty when the request itself failed, so it is checked before the body is
    // read.
    ASSERT_TRUE(res);
    EXPECT_EQ(nlohmann::json::parse(res->body)["code"], 0);
    // Multipart with a file part that the signature leaves out.
    httplib::MultipartFormDataItems items = {
        {"kyc_level", "basic", "", ""},
        {"timestamp", "1781524800", "", ""},
        {"file", std::string("\x89PNG", 4), "id.png", "image/png"},
        {"signature", sbtest::GameSign(pairs, sb.config.authKey), "", ""}};
    res = sb.Client().Post("/api/kyc/info", items);
    ASSERT_TRUE(res);
    EXPECT_EQ(nlohmann::json::parse(res->body)["code"], 0);
}

TEST(SandboxGameServer, RefusesABadOrMissingSignatureWith1099) {
    Sandbox sb;
    const Pairs pairs = {{"name", "paypal"}, {"charge_id", "1"}, {"timestamp", "1781524800"}};
    struct Case {
        const char* what;
        std::string body;
    };
    // Signs exactly name, charge_id=1 and the time stamp. Sending charge_id=2 or an added extra=1
    // changes the text that the server signs for comparison, so this digest no longer matches.
    const std::string good = sbtest::GameSign(pairs, sb.config.authKey);
    const std::string forged = sbtest::GameSign(pairs, "some-other-key");
    const Case cases[] = {
        {"signed with another key",
         "name=paypal&charge_id=1&timestamp=1781524800&signature=" + forged},
        {"no signature", "name=paypal&charge_id=1&timestamp=1781524800"},
        {"parameter changed after signing",
         "name=paypal&charge_id=2&timestamp=1781524800&signature=" + good},
        {"parameter added after signing",
         "name=paypal&charge_id=1&timestamp=1781524800&extra=1&signature=" + good},
    };
    for (const Case& c : cases) {
        // The body is posted raw, because GamePost would sign it afresh and the request would then
        // be accepted.
        auto res =
            sb.Client().Post("/api/charge/create/", c.body, "application/x-www-form-urlencoded");
        ASSERT_TRUE(res) << c.what;
        const auto doc = nlohmann::json::parse(res->body);
        EXPECT_EQ(doc["code"], 1099) << c.what;
        EXPECT_FALSE(doc.contains("data")) << c.what;
    }
    // The code alone would not show this: an order could have been opened before the refusal.
    EXPECT_TRUE(sb.server->ledger().All().empty());  // nothing was charged
    // An upper-case digest of the right text is the same signature.
    std::string upper = good;
    // toupper is undefined for negative values other than EOF, and a plain char may be negative,
    // hence the cast to unsigned char.
    for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    auto res = sb.Client().Post("/api/charge/create/",
                                "name=paypal&charge_id=1&timestamp=1781524800&signature=" + upper,
                                "application/x-www-form-urlencoded");
    EXPECT_EQ(nlohmann::json::parse(res->body)["code"], 0);
}

TEST(SandboxGameServer, GetValuesWithAmpersandsAreSignedWithTheAmpersand) {
    Sandbox sb;
    // Inside a query the ampersand of the value has to travel as %26, yet the signed text holds
    // "a&b". Signing the encoded form on one side only would give 1099, and splitting the decoded
    // text at "&" would cut the value to "a".
    const auto doc = sb.GameGet("kyc/status", {{"kyc_level", "a&b"}});
    EXPECT_EQ(doc["code"], 0);
    EXPECT_EQ(doc["data"]["kyc_level"], "a&b");
}

// Two signatures are at work here: one inside the body, over its parameters, and one on the
// envelope, over the encrypted text and the time stamp. The refused requests below break one layer
// at a time, which shows that neither check stands in for the other.
TEST(SandboxGameServer, OpensTheEncryptedEnvelope) {
    Sandbox sb;
    const Pairs pairs = {{"name", "paypal"}, {"charge_id", "2"}, {"timestamp", "1781524800"}};
    const std::string body = sbtest::SignedJson(pairs, sb.config.authKey);
    auto res =
        sb.Client().Post("/api/charge/create/",
                         sbtest::Envelope(body, sbtest::kFixedNow, sb.config), "application/json");
    ASSERT_TRUE(res);
    auto doc = nlohmann::json::parse(res->body);
    ASSERT_EQ(doc["code"], 0) << res->body;
    // The id was sent as the text "2" and comes back as a number.
    EXPECT_EQ(doc["data"]["charge_id"], 2);

    // A body signed wrongly inside a well-signed envelope is still refused.
    const std::string forged = sbtest::SignedJson(pairs, "wrong-key");
    res = sb.Client().Post("/api/charge/create/",
                           sbtest::Envelope(forged, sbtest::kFixedNow, sb.config),
                           "application/json");
    EXPECT_EQ(nlohmann::json::parse(res->body)["code"], 1099);
    // So is an envelope whose own signature does not match.
    auto envelope = nlohmann::json::parse(sbtest::Envelope(body, sbtest::kFixedNow, sb.config));
    // Forty zeros have the length of a SHA-1 digest in hex, so the refusal is due to the value and
    // not to its shape.
    envelope["signature"] = std::string(40, '0');
    res = sb.Client().Post("/api/charge/create/", envelope.dump(), "application/json");
    EXPECT_EQ(nlohmann::json::parse(res->body)["code"], 1099);
    // Garbage that is signed correctly gets a clear error, not a crash.
    const std::string junk = Base64Encode("not zlib");
    // The signed text is the fields in name order, joined by "&", with the key appended directly:
    // encrypted=...&timestamp=5 and then authKey. A time stamp of 5 is far from the server's
    // clock, yet the error expected below is the one about zlib, so a failure to unpack must be
    // reported ahead of any complaint about the time.
    const nlohmann::json bad = {
        {"encrypted", junk},
        {"timestamp", 5},
        {"signature", Sha1Hex("encrypted=" + junk + "&timestamp=5" + sb.config.authKey)}};
    res = sb.Client().Post("/api/charge/create/", bad.dump(), "application/json");
    doc = nlohmann::json::parse(res->body);
    EXPECT_EQ(doc["code"], 20001);
    EXPECT_NE(doc["message"].get<std::string>().find("zlib"), std::string::npos);
}

TEST(SandboxGameServer, ZipsTheAnswerWhenAsked) {
    Sandbox sb;
    // The wish for a zipped answer is a parameter like any other, so it has to be among the signed
    // pairs.
    Pairs pairs = {{"gz_compress", "1"}, {"timestamp", "1781524800"}};
    httplib::Params form(pairs.begin(), pairs.end());
    // Added after signing, as the signature does not cover itself.
    form.emplace("signature", sbtest::GameSign(pairs, sb.config.authKey));
    auto res = sb.Client().Post("/api/charge/mall", form);
    ASSERT_TRUE(res);
    // Base64 text has no brace, so this shows that the answer is not plain JSON.
    EXPECT_EQ(res->body.find('{'), std::string::npos);
    // The layers come off in reverse order, first Base64 and then zlib. Either step can come back
    // empty, so each result is checked before it is used.
    const auto zipped = Base64Decode(res->body);
    ASSERT_TRUE(zipped);
    const auto text = ZlibInflate(*zipped);
    ASSERT_TRUE(text);
    EXPECT_EQ(nlohmann::json::parse(*text)["code"], 0);
}

TEST(SandboxGameServer, PaypalChargeEndsOnceAndCreditsCoinsOnce) {
    Sandbox sb;
    const auto created = sb.GamePost("charge/create/", {{"name", "paypal"}, {"charge_id", "1"}});
    ASSERT_EQ(created["code"], 0);
    const auto& data = created["data"];
    EXPECT_EQ(data["step"], "webview");
    const std::string orderId = data["order_id"];
    // rfind with start 0 can match only at the beginning, which makes it a test for the prefix.
    EXPECT_EQ(orderId.rfind("paypal_", 0), 0u);  // the channel is the part before the last "_"
    // The search starts at 7, the length of "paypal_". A further underscore in the rest would
    // become the last one, and the channel would be read wrongly.
    EXPECT_EQ(orderId.find('_', 7), std::string::npos);
    const auto markers = data["monitor"]["sub_string"];
    ASSERT_FALSE(markers.empty());

    // The page shows Pay and Cancel for the order.
    const std::string url = data["url"];
    // The client already knows host and port, so only the part from "/pay/" on is requested.
    const std::string path = url.substr(url.find("/pay/"));
    auto page = sb.Client().Get(path);
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("id=\"pay\""), std::string::npos);
    EXPECT_NE(page->body.find("id=\"cancel\""), std::string::npos);

    // Before payment the order is open and reports no coins.
    auto commit = sb.GamePost("charge/webview/commit", {{"order_id", orderId}});
    EXPECT_EQ(commit["data"]["status"], 1);

    // Press gives back the address on which the payment ends; commit passes it on as end_url.
    const std::string end = sb.Press("paypal", "approve", orderId);
    bool hasMarker = false;
    // One marker of the list is enough, as the client needs just one to see that the page has
    // reached its end.
    for (const auto& m : markers) hasMarker |= end.find(m.get<std::string>()) != std::string::npos;
    EXPECT_TRUE(hasMarker) << end;
    EXPECT_NE(end.find(sb.config.successMarker), std::string::npos);

    commit = sb.GamePost("charge/webview/commit",
                         {{"order_id", orderId}, {"end_url", end}, {"url_params", ""}});
    ASSERT_EQ(commit["code"], 0);
    EXPECT_EQ(commit["data"]["status"], 3);
    // charge_amount is what this call credits and balance is the total. Package 1 brings 100 coins
    // to a user who had none, so both are 100 here; on the repeats below the first falls to 0
    // while the second stays at 100. A client that adds up charge_amount thus gets 100 in all,
    // however often it asks.
    EXPECT_EQ(commit["data"]["charge_amount"]["chips"], 100);
    EXPECT_EQ(commit["data"]["balance"]["chips"], 100);
    // Asking again (the client retries confirmations) keeps it confirmed, without new coins.
    for (int i = 0; i < 3; ++i) {
        commit = sb.GamePost("charge/webview/commit", {{"order_id", orderId}});
        EXPECT_EQ(commit["data"]["status"], 3);
        EXPECT_EQ(commit["data"]["charge_amount"]["chips"], 0);
        EXPECT_EQ(commit["data"]["balance"]["chips"], 100);
    }
    // A late Cancel cannot undo the payment.
    EXPECT_NE(sb.Press("paypal", "cancel", orderId).find(sb.config.successMarker),
              std::string::npos);
    EXPECT_EQ(sb.server->ledger().Find(orderId)->status, EOrderState::PaySuccess);
}

TEST(SandboxGameServer, CancelledChargeIsReportedAsCancelled) {
    Sandbox sb;
    const auto created = sb.GamePost("charge/create/", {{"name", "paypal"}, {"charge_id", "2"}});
    const std::string orderId = created["data"]["order_id"];
    EXPECT_NE(sb.Press("paypal", "cancel", orderId).find(sb.config.cancelMarker),
              std::string::npos);
    const auto commit = sb.GamePost("charge/webview/commit", {{"order_id", orderId}});
    // A cancelled order has a status of its own, apart from 1 while it is open and 3 once it is
    // paid, so the client can stop asking.
    EXPECT_EQ(commit["data"]["status"], 9);
    EXPECT_EQ(commit["data"]["charge_amount"]["chips"], 0);
}

TEST(SandboxGameServer, RefusesUnknownPackagesOrdersAndPaths) {
    Sandbox sb;
    EXPECT_EQ(sb.GamePost("charge/create/", {{"name", "paypal"}, {"charge_id", "999"}})["code"],
              20001);
    // An id that is not a number must end in an ordinary answer with the same code as an unknown
    // id.
    EXPECT_EQ(sb.GamePost("charge/create/", {{"name", "paypal"}, {"charge_id", "x"}})["code"],
              20001);
    EXPECT_EQ(sb.GamePost("charge/webview/commit", {{"order_id", "paypal_nope"}})["code"], 20001);
    // The signature is good here, so the code is about the path: 1000, and not the 1099 of a bad
    // signature.
    EXPECT_EQ(sb.GamePost("no/such/api", {})["code"], 1000);
}

TEST(SandboxGameServer, SellsTheCoinShopsPackagesByTheirCoinsWithoutListingThem) {
    Sandbox sb;
    const auto mall = sb.GamePost("charge/mall", {});
    ASSERT_EQ(mall["code"], 0);
    std::vector<int> listed;
    for (const auto& c : mall["data"]["list"]) listed.push_back(c["id"]);
    // The whole list is compared, so a coin package such as 100 or 550 slipping into the mall
    // would fail here even if 1, 2 and 3 were all present.
    EXPECT_EQ(listed, (std::vector<int>{1, 2, 3})) << "the mall lists its own packages only";

    struct Case {
        int chargeId;
        long long coins;
        double price;
    };
    // These packages have their coin count as id: charge_id 550 has to credit 550 coins and cost
    // 4.99. The three cases also show that price does not simply grow with coins at one rate.
    for (const Case& c : {Case{100, 100, 0.99}, Case{550, 550, 4.99}, Case{6500, 6500, 49.99}}) {
        SCOPED_TRACE(c.chargeId);
        const auto created = sb.GamePost(
            "charge/create/", {{"name", "paypal"}, {"charge_id", std::to_string(c.chargeId)}});
        ASSERT_EQ(created["code"], 0);
        EXPECT_EQ(created["data"]["charge_id"], c.chargeId);
        const std::string orderId = created["data"]["order_id"];
        // Only the effect on the order matters here, so the address that comes back is dropped.
        sb.Press("paypal", "approve", orderId);
        const auto commit = sb.GamePost("charge/webview/commit", {{"order_id", orderId}});
        EXPECT_EQ(commit["data"]["status"], 3);
        EXPECT_EQ(commit["data"]["charge_amount"]["chips"], c.coins);
        EXPECT_DOUBLE_EQ(sb.server->ledger().Find(orderId)->amount, c.price);

        // The same package can also be ordered through payment/order, and both ways must come to
        // the same price.
        const auto order =
            sb.GamePost("payment/order", {{"name", "paypal"},
                                          {"charge_id", std::to_string(c.chargeId)},
                                          {"use_channel_recommend", "0"},
                                          {"session_id", "abcdefghijklmnopqrstuvwxyz012345"}});
        ASSERT_EQ(order["code"], 0);
        EXPECT_DOUBLE_EQ(order["data"]["amount"].get<double>(), c.price);
        EXPECT_EQ(order["data"]["charge_id"], c.chargeId);
    }
    // Neither a coin count the shop does not sell nor a missing package is charged.
    for (const char* id : {"101", "0", "-550"}) {
        for (const char* api : {"charge/create/", "payment/order"}) {
            const auto refused = sb.GamePost(api, {{"name", "paypal"}, {"charge_id", id}});
            EXPECT_EQ(refused["code"], 20001) << api << " " << id;
            EXPECT_EQ(refused["message"], "unknown charge_id") << api << " " << id;
        }
    }
}

TEST(SandboxGameServer, CardChannelWithoutAPackageAsksForTheForm) {
    Sandbox sb;
    // No charge_id is sent, and on this path that is no error: the answer is a list of fields to
    // fill in, where charge/create/ would refuse an unknown package.
    const auto doc = sb.GamePost("charge/create/credit_card", {});
    ASSERT_EQ(doc["code"], 0);
    EXPECT_EQ(doc["data"]["step"], "wait_form");
    EXPECT_FALSE(doc["data"]["fields"].empty());
}

TEST(SandboxGameServer, PaymentOrderAndQueryFollowTheLedger) {
    Sandbox sb;
    const auto created =
        sb.GamePost("payment/order", {{"name", "paypal"},
                                      {"charge_id", "3"},
                                      {"use_channel_recommend", "0"},
                                      {"session_id", "abcdefghijklmnopqrstuvwxyz012345"}});
    ASSERT_EQ(created["code"], 0);
    const std::string appOrderId = created["data"]["app_order_id"];
    EXPECT_DOUBLE_EQ(created["data"]["amount"].get<double>(), 9.99);
    const auto query = sb.GamePost("payment/query", {{"app_order_id", appOrderId}});
    ASSERT_EQ(query["code"], 0);
    // The two APIs number their states differently: an unpaid order is 0 here, while
    // charge/webview/commit gives 1 for one whose page is open. Do not compare the two.
    EXPECT_EQ(query["data"]["status"], 0);
    EXPECT_EQ(query["data"]["recommend_charge"]["id"], 3);
    EXPECT_EQ(sb.GamePost("payment/query", {{"app_order_id", "nope"}})["code"], 20001);
}

// The order of the calls is what is tested, as each answer depends on those before it: submit is
// refused until a token was fetched, and the reward is 0 until submit has gone through. Moving a
// line changes the numbers expected after it.
TEST(SandboxGameServer, KycAnswersFollowTheUsersProgress) {
    Sandbox sb;
    const Pairs level = {{"kyc_level", "basic"}};
    EXPECT_EQ(sb.GamePost("kyc/status", level)["data"]["status"], 0);
    EXPECT_EQ(sb.GamePost("kyc/submit", {{"kyc_level", "basic"}, {"kyc_type", "1"}})["code"],
              20001);  // no token yet
    // Fetching the token is what lets the later submit through; the same submit was refused just
    // above.
    const auto token = sb.GamePost("kyc/token", level);
    EXPECT_FALSE(token["data"]["token"].get<std::string>().empty());
    EXPECT_EQ(sb.GamePost("kyc/info", level)["data"]["need_kyc"], 1);
    EXPECT_EQ(sb.GamePost("kyc/reward", level)["data"]["reward_bonus"], 0);  // not verified
    EXPECT_EQ(sb.GamePost("kyc/submit",
                          {{"kyc_level", "basic"}, {"kyc_type", "1"}})["data"]["kyc_status"],
              2);
    EXPECT_EQ(sb.GamePost("kyc/info", level)["data"]["need_kyc"], 0);
    // The first request after verification brings 10 and the next one 0, so a repeated request
    // cannot collect the bonus twice.
    EXPECT_EQ(sb.GamePost("kyc/reward", level)["data"]["reward_bonus"], 10);
    EXPECT_EQ(sb.GamePost("kyc/reward", level)["data"]["reward_bonus"], 0);  // once
    EXPECT_EQ(sb.GamePost("kyc/status", level)["data"]["status"], 2);
    EXPECT_EQ(sb.GamePost("kyc/status", {})["code"], 20001);
}

// Game-server requests carry no nonce; a signed one whose time stamp lies outside the window
// of the server's clock is a replay, in a form body as in the envelope.
TEST(SandboxGameServer, ASignedRequestFromOutsideTheTimeWindowIsRefused) {
    Sandbox sb;
    // The window includes its edges: 900 seconds off is accepted on either side, and 901 is
    // refused. For -1 the answer is that a time stamp is needed.
    struct Case {
        long long timestamp;
        int code;
        const char* says;
    } cases[] = {
        {sbtest::kFixedNow - 900, 0, ""},
        {sbtest::kFixedNow + 900, 0, ""},
        {946684800, 20001, "timestamp is more than 900 s"},
        {sbtest::kFixedNow + 901, 20001, "timestamp is more than 900 s"},
        {-1, 20001, "needs a timestamp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.timestamp);
        const auto doc = sb.GamePost("charge/mall", {}, c.timestamp);
        EXPECT_EQ(doc["code"], c.code) << doc.dump();
        // An empty text is found at position 0 of any string, so for the accepted cases this line
        // asks nothing and the code decides.
        EXPECT_NE(doc["message"].get<std::string>().find(c.says), std::string::npos);
    }
    // The text starts with digits, so a parser that stops at the first letter would read 12 and
    // complain about the window instead.
    EXPECT_EQ(sb.GamePost("charge/mall", {{"timestamp", "12abc"}}, -1)["message"],
              "timestamp is not a whole number of seconds");
    // Body and envelope are both signed correctly and both carry the old time. The expected code
    // is therefore 20001 for the time and not 1099 for a signature.
    const Pairs old = {{"name", "paypal"}, {"charge_id", "2"}, {"timestamp", "946684800"}};
    auto res = sb.Client().Post(
        "/api/charge/create/",
        sbtest::Envelope(sbtest::SignedJson(old, sb.config.authKey), 946684800, sb.config),
        "application/json");
    ASSERT_TRUE(res);
    EXPECT_EQ(nlohmann::json::parse(res->body)["code"], 20001) << res->body;
    // The envelope asked for a real package, so an order here would mean that the time was judged
    // too late.
    EXPECT_TRUE(sb.server->ledger().All().empty());
}

}  // namespace
