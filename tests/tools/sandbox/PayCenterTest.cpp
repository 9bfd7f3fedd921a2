#include <gtest/gtest.h>

#include "SandboxTestClient.h"
#include "tools/sandbox/SandboxCrypto.h"

namespace {

using namespace hexpop::sandbox;
using sbtest::Pairs;
using sbtest::Sandbox;

// Takes the first list by value, so the caller's list is not changed. Pairs are appended as they
// are, with no check for repeated names.
Pairs Concat(Pairs a, const Pairs& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Pairs PaypalParams(const std::string& appOrderId) {
    return {{"app_order_id", appOrderId},
            {"amount", "4.99"},
            {"callback_url", "http://"},
            {"currency", "USD"}};
}

// The defaults form an acceptable expiry and security code, so a case needs to override only the
// field it tests.
Pairs CardParams(const std::string& appOrderId, const std::string& number,
                 const std::string& month = "03", const std::string& year = "2029",
                 const std::string& cvc = "123") {
    return {{"app_order_id", appOrderId},
            {"amount", "0.99"},
            {"callback_url", "http://"},
            {"currency", "USD"},
            {"country", "US"},
            {"card_number", number},
            {"cvc", cvc},
            {"year", year},
            {"month", month},
            {"first_name", "Ada"},
            {"last_name", "Lovelace"},
            {"email", "ada@example.com"},
            {"white_list", ""}};
}

TEST(SandboxPayCenter, ChecksNonceAppKeyAndMd5Signature) {
    Sandbox sb;
    const Pairs body = PaypalParams("2026-6-15-1-100001-15000");
    struct Case {
        const char* what;
        Pairs base;
        int errorCode;
    };
    // Each base has a single fault. The upper-case nonce is sixteen characters long like the one
    // in the app key case, so its letters alone cause the 1001.
    const Case cases[] = {
        {"short nonce", sb.PayBase("abc"), 1001},
        {"upper-case nonce", sb.PayBase("ABCDEFGHIJ012345"), 1001},
        {"unknown app key",
         {{"nonce", "abcdefghij012345"}, {"app_key", "other"}, {"app_user_id", "15000"}},
         1002},
    };
    for (const Case& c : cases) {
        const auto doc = sb.PayPost("payments/paypal", Concat(c.base, body));
        EXPECT_EQ(doc["status"], 0) << c.what;
        EXPECT_EQ(doc["error"]["error_code"], c.errorCode) << c.what;
    }
    // Signed with another secret.
    Pairs pairs = Concat(sb.PayBase(), body);
    // This request does not go through PayPost, so the timestamp is added by hand, and before
    // signing because the signature covers it.
    pairs.emplace_back("timestamp", "1781524800");
    httplib::Params form(pairs.begin(), pairs.end());
    // The signed pairs are exactly those sent; only the secret differs.
    form.emplace("signature", sbtest::PaySign(pairs, "another-secret-0123456789abcdef!"));
    auto res = sb.Client().Post("/api/v1/payments/paypal", form);
    auto doc = nlohmann::json::parse(res->body);
    EXPECT_EQ(doc["status"], 0);
    EXPECT_EQ(doc["error"]["error_code"], 1099);
    // A value changed after signing.
    form = httplib::Params(pairs.begin(), pairs.end());
    // Params can hold a name more than once, so emplace alone would add a second amount beside
    // 4.99. The signature below still covers the old value.
    form.erase("amount");
    form.emplace("amount", "0.01");
    form.emplace("signature", sbtest::PaySign(pairs, sb.config.payCenterAppSecret));
    res = sb.Client().Post("/api/v1/payments/paypal", form);
    EXPECT_EQ(nlohmann::json::parse(res->body)["error"]["error_code"], 1099);
    // None of the refused requests may have opened an order on the way.
    EXPECT_TRUE(sb.server->ledger().All().empty());
}

TEST(SandboxPayCenter, PaypalLaunchOpensOneOrderAndTheQueryFollowsThePage) {
    Sandbox sb;
    const std::string appOrderId = "2026-6-15-1781524800000-123456-15000";
    const auto launch =
        sb.PayPost("payments/paypal", Concat(sb.PayBase(), PaypalParams(appOrderId)));
    ASSERT_EQ(launch["status"], 1) << launch.dump();
    const auto& data = launch["data"];
    EXPECT_EQ(data["step"], "webview");
    EXPECT_EQ(data["app_order_id"], appOrderId);
    // Two ids are in play: app_order_id is chosen by the client and recognises a retry, while
    // order_no is issued by the server and used for the page and the query.
    const std::string orderNo = data["order_no"];
    // A retried launch (its first answer lost) gets the same order back.
    const auto again =
        sb.PayPost("payments/paypal", Concat(sb.PayBase(), PaypalParams(appOrderId)));
    EXPECT_EQ(again["data"]["order_no"], orderNo);
    EXPECT_EQ(sb.server->ledger().All().size(), 1u);

    auto query = sb.PayGet("client/orders/query", Concat(sb.PayBase(), {{"order_no", orderNo}}));
    ASSERT_EQ(query["status"], 1);
    EXPECT_EQ(query["data"]["status"], 1);
    // The amount comes back as text, so it keeps its two decimals exactly.
    EXPECT_EQ(query["data"]["amount"], "4.99");

    const std::string end = sb.Press("paypal", "approve", orderNo);
    EXPECT_NE(end.find(sb.config.successMarker), std::string::npos);
    for (int i = 0; i < 3; ++i) {
        // Repeated queries must keep giving the paid state, here also with pay_status among the
        // parameters.
        query = sb.PayGet("client/orders/query",
                          Concat(sb.PayBase(), {{"order_no", orderNo}, {"pay_status", "1"}}));
        EXPECT_EQ(query["data"]["status"], 3);
        EXPECT_FALSE(query["data"]["pay_at"].get<std::string>().empty());
    }
    query = sb.PayGet("client/orders/query", Concat(sb.PayBase(), {{"order_no", "PC-none"}}));
    EXPECT_EQ(query["status"], 0);
    // This 404 is a code inside the JSON answer, not an HTTP status.
    EXPECT_EQ(query["error"]["error_code"], 404);
}

TEST(SandboxPayCenter, OrdersArePlayersOwnAndALaunchNamesItsPlayer) {
    Sandbox sb;
    const std::string appOrderId = "2026-6-15-1781524800000-123456-77";
    const auto mine =
        sb.PayPost("payments/paypal", Concat(sb.PayBase("", "77"), PaypalParams(appOrderId)));
    ASSERT_EQ(mine["status"], 1) << mine.dump();
    const std::string orderNo = mine["data"]["order_no"];
    // Another player asking about it learns nothing; its owner does.
    auto query =
        sb.PayGet("client/orders/query", Concat(sb.PayBase("", "78"), {{"order_no", orderNo}}));
    EXPECT_EQ(query["status"], 0);
    EXPECT_EQ(query["error"]["error_code"], 404);
    query = sb.PayGet("client/orders/query", Concat(sb.PayBase("", "77"), {{"order_no", orderNo}}));
    EXPECT_EQ(query["status"], 1);
    // The same order id from another player is another order.
    const auto theirs =
        sb.PayPost("payments/paypal", Concat(sb.PayBase("", "78"), PaypalParams(appOrderId)));
    ASSERT_EQ(theirs["status"], 1);
    EXPECT_NE(theirs["data"]["order_no"], orderNo);
    EXPECT_EQ(sb.server->ledger().All().size(), 2u);
    for (const char* user : {"", "0", "-5", "12a"}) {
        const auto refused =
            sb.PayPost("payments/paypal", Concat(sb.PayBase("", user), PaypalParams("x-1")));
        EXPECT_EQ(refused["status"], 0) << user;
        EXPECT_EQ(refused["error"]["error_code"], 400) << user;
    }
}

TEST(SandboxPayCenter, ValidatesCardFieldsBeforeOpeningAnOrder) {
    Sandbox sb;  // clock: June 2026
    struct Case {
        const char* what;
        Pairs card;
        bool accepted;
    };
    // The Luhn sum of the valid number is 30, a multiple of ten; raising its last digit by one
    // makes it 31, so the card is refused. The expired card is one month behind the test clock,
    // and the two-digit year 29 is read like 2029.
    const Case cases[] = {
        {"valid", CardParams("c1", "4111111111111111"), true},
        {"two-digit year", CardParams("c2", "4111111111111111", "12", "29"), true},
        {"Luhn fails", CardParams("c3", "4111111111111112"), false},
        {"expired", CardParams("c4", "4111111111111111", "05", "2026"), false},
        {"month 13", CardParams("c5", "4111111111111111", "13", "2029"), false},
        {"CVC too short", CardParams("c6", "4111111111111111", "03", "2029", "12"), false},
        {"CVC too long", CardParams("c7", "4111111111111111", "03", "2029", "12345"), false},
    };
    for (const Case& c : cases) {
        const auto doc = sb.PayPost("payments/credit_card", Concat(sb.PayBase(), c.card));
        EXPECT_EQ(doc["status"], c.accepted ? 1 : 0) << c.what << " " << doc.dump();
        if (!c.accepted) {
            EXPECT_EQ(doc["error"]["error_code"], 400) << c.what;
            // A card refused by validation has no data because no order exists. A card declined by
            // its issuer, tested further down, does have data.
            EXPECT_FALSE(doc.contains("data")) << c.what;
        }
    }
    // The two accepted cards, and nothing from the five refused ones.
    EXPECT_EQ(sb.server->ledger().All().size(), 2u);
}

TEST(SandboxPayCenter, CardAnswerDeliversAHelperScriptSealedWithTheAppSecret) {
    Sandbox sb;
    const auto doc = sb.PayPost("payments/credit_card",
                                Concat(sb.PayBase(), CardParams("h1", "4111111111111111")));
    ASSERT_EQ(doc["status"], 1);
    const auto& data = doc["data"];
    EXPECT_EQ(data["step"], "webview");
    ASSERT_EQ(data["helpers"].size(), 1u);
    const std::string content = data["helpers"][0]["content"];
    const std::string url = data["url"];
    // The helper names part of an address, and that part must occur in the page address for the
    // script to apply to the page.
    EXPECT_NE(url.find(data["helpers"][0]["sub_string"].get<std::string>()), std::string::npos);
    // The content has two parts split by a hash sign, which cannot occur in Base64. For example,
    // abc#ZGVm would give abc as the first part and def as the decoded second part.
    const std::size_t hash = content.find('#');
    ASSERT_NE(hash, std::string::npos);
    const auto plain = AesCbcDecrypt(sb.config.payCenterAppSecret, content.substr(0, hash),
                                     Base64Decode(content.substr(hash + 1)).value_or(""));
    ASSERT_TRUE(plain);
    // The decrypted text is Base64 again, so one more decoding is needed to reach the script.
    const auto script = Base64Decode(*plain);
    ASSERT_TRUE(script);
    EXPECT_NE(script->find("function all()"), std::string::npos);
    EXPECT_NE(script->find(sb.config.threeDSecureCode), std::string::npos);

    // The 3-D Secure page: the right code pays, and the end address carries the marker.
    const std::string orderNo = data["order_no"];
    auto page = sb.Client().Get(url.substr(url.find("/pay/")));
    ASSERT_TRUE(page);
    EXPECT_NE(page->body.find("id=\"otp\""), std::string::npos);
    EXPECT_NE(sb.Press("3ds", "approve", orderNo, sb.config.threeDSecureCode)
                  .find(sb.config.successMarker),
              std::string::npos);
    EXPECT_EQ(sb.server->ledger().Find(orderNo)->status, EOrderState::PaySuccess);
}

TEST(SandboxPayCenter, WrongOneTimeCodeFailsThePayment) {
    Sandbox sb;
    const auto doc = sb.PayPost("payments/credit_card",
                                Concat(sb.PayBase(), CardParams("w1", "4111111111111111")));
    const std::string orderNo = doc["data"]["order_no"];
    // A wrong code does not ask again: it ends the order as failed, and the query then reports
    // state 2.
    EXPECT_NE(sb.Press("3ds", "approve", orderNo, "000000").find(sb.config.failedMarker),
              std::string::npos);
    const auto query =
        sb.PayGet("client/orders/query", Concat(sb.PayBase(), {{"order_no", orderNo}}));
    EXPECT_EQ(query["data"]["status"], 2);
}

TEST(SandboxPayCenter, TestCardsChooseTheFinishingStep) {
    Sandbox sb;
    struct Case {
        const char* number;
        int status;
        const char* step;
        int orderState;
    };
    // The columns are the card, the status of the answer, the next step and the state in the
    // ledger. Cards that complete at once end at 3 or 2; those needing a browser or a form stay at
    // 1, because the payment is still open.
    const Case cases[] = {
        {"5555555555554444", 1, "complete", 3},
        {"4000000000000002", 0, "complete", 2},  // declined, with the order to query
        {"4000000000003220", 1, "browser", 1},
        {"4000000000000077", 1, "wait_form", 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        // The running number makes each app_order_id new; a repeated one would return the earlier
        // order as a retry.
        const auto doc =
            sb.PayPost("payments/credit_card",
                       Concat(sb.PayBase(), CardParams("t" + std::to_string(n++), c.number)));
        EXPECT_EQ(doc["status"], c.status) << c.number;
        // Reading an absent key from a const JSON object is undefined, so this check must stop the
        // test before data is read.
        ASSERT_TRUE(doc.contains("data")) << c.number;
        EXPECT_EQ(doc["data"]["step"], c.step) << c.number;
        const auto order = sb.server->ledger().Find(doc["data"]["order_no"]);
        ASSERT_TRUE(order) << c.number;
        EXPECT_EQ(static_cast<int>(order->status), c.orderState) << c.number;
    }
}

TEST(SandboxPayCenter, MerchantAndApplePayGivePlausibleAnswers) {
    Sandbox sb;
    const auto merchant =
        sb.PayPost("pay/merchant", Concat(sb.PayBase(), {{"group", "main"}, {"version", "1"}}));
    ASSERT_EQ(merchant["status"], 1);
    EXPECT_EQ(merchant["data"]["group"], "main");
    const auto apple = sb.PayPost(
        "payments/apple_pay", Concat(sb.PayBase(), {{"app_order_id", "ap1"}, {"amount", "0.99"}}));
    ASSERT_EQ(apple["status"], 1);
    // Apple Pay needs no page, so the answer already reports the order as paid.
    EXPECT_EQ(apple["data"]["status"], 3);
    // The base is well signed but carries no order fields, so the 400 comes from field validation
    // and not from the signature check.
    EXPECT_EQ(sb.PayPost("payments/apple_pay", Concat(sb.PayBase(), {}))["error"]["error_code"],
              400);
}

// The client's retry sends the same nonce with a fresh time stamp: it gets the first answer
// again and nothing happens twice. The same nonce for another request, or a time stamp
// outside the window, is a replay and refused.
TEST(SandboxPayCenter, ARetryIsAnsweredAsBeforeAndAReplayIsRefused) {
    Sandbox sb;
    const Pairs base = sb.PayBase();
    const auto first = sb.PayPost("payments/paypal", Concat(base, PaypalParams("order-a")));
    ASSERT_EQ(first["status"], 1) << first.dump();
    const std::string orderNo = first["data"]["order_no"];
    EXPECT_EQ(
        sb.PayPost("payments/paypal", Concat(base, PaypalParams("order-a")), sbtest::kFixedNow + 3),
        first);
    EXPECT_EQ(sb.PayPost("payments/paypal", Concat(base, PaypalParams("order-a"))), first);
    // At the window's edges a fresh request passes.
    for (long long at : {sbtest::kFixedNow - 900, sbtest::kFixedNow + 900}) {
        const auto edge =
            sb.PayPost("client/orders/query", Concat(sb.PayBase(), {{"order_no", orderNo}}), at);
        EXPECT_EQ(edge["status"], 1) << at << " " << edge.dump();
    }
    struct Case {
        const char* what;
        Pairs pairs;
        long long timestamp;
        const char* says;
    };
    const Case cases[] = {
        {"the nonce for another order", Concat(base, PaypalParams("order-b")), sbtest::kFixedNow,
         "nonce already used"},
        {"the nonce for a query", Concat(base, {{"order_no", orderNo}}), sbtest::kFixedNow,
         "nonce already used"},
        {"a time stamp from 2000", Concat(sb.PayBase(), PaypalParams("order-c")), 946684800,
         "timestamp is more than 900 s"},
        {"a time stamp past the window", Concat(sb.PayBase(), PaypalParams("order-c")),
         sbtest::kFixedNow + 901, "timestamp is more than 900 s"},
        {"no time stamp", Concat(sb.PayBase(), PaypalParams("order-c")), -1, "needs a timestamp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto doc = sb.PayPost("payments/paypal", c.pairs, c.timestamp);
        if (doc.value("status", -1) != 0 || !doc.contains("error")) {
            ADD_FAILURE() << "not refused: " << doc.dump();
            continue;
        }
        EXPECT_EQ(doc["error"]["error_code"], 1001);
        EXPECT_NE(doc["error"]["error_msg"].get<std::string>().find(c.says), std::string::npos)
            << doc.dump();
    }
    EXPECT_EQ(sb.server->ledger().All().size(), 1u);
}

}  // namespace
