/*
 * Checks what the sandbox is set up from: fault rules, parsed from text and then taken from a
 * table by request path, and the JSON config, both the shipped file and documents broken on
 * purpose. The shipped config is also held against the game's ShopSettings.json, since the two
 * must agree on product ids, coins and prices. Bad input has to surface as a SandboxError from the
 * parser, the loader or the server's constructor. None of these tests sends a request.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>

#include "SandboxTestClient.h"
#include "tools/sandbox/FaultTable.h"
#include "tools/sandbox/SandboxConfig.h"
#include "tools/sandbox/SandboxServer.h"

namespace {

using namespace hexpop::sandbox;

// The text is a path, "=", a mode, and then numbers after colons whose meaning depends on the
// mode. For delay the first is the milliseconds and the second the count, so delay:200:2 gives ms
// 200 and count 2. For the other modes the one number is the count, so http500:3 gives ms 0 and
// count 3. A number left out is 0, and a path without its leading slash gets one.
TEST(SandboxFaultArgs, ParsesPathModeAndArgument) {
    struct Case {
        const char* text;
        const char* path;
        EFaultMode mode;
        int ms;
        int count;
    };
    const Case cases[] = {
        {"/api/charge/mall=http500", "/api/charge/mall", EFaultMode::Http500, 0, 0},
        {"/api/charge/mall=http500:3", "/api/charge/mall", EFaultMode::Http500, 0, 3},
        {"api/v1/client/orders/query=delay:1500", "/api/v1/client/orders/query", EFaultMode::Delay,
         1500, 0},
        {"/api/x=delay:200:2", "/api/x", EFaultMode::Delay, 200, 2},
        {"/api/charge/create/*=drop:1", "/api/charge/create/*", EFaultMode::Drop, 0, 1},
        {"/api/y=badsign", "/api/y", EFaultMode::BadSign, 0, 0},
        {"/api/y=malformed:4", "/api/y", EFaultMode::Malformed, 0, 4},
        {"/api/y=none", "/api/y", EFaultMode::None, 0, 0},
    };
    for (const Case& c : cases) {
        const FaultRule rule = ParseFaultArgument(c.text);
        EXPECT_EQ(rule.path, c.path) << c.text;
        EXPECT_EQ(rule.mode, c.mode) << c.text;
        EXPECT_EQ(rule.ms, c.ms) << c.text;
        EXPECT_EQ(rule.count, c.count) << c.text;
    }
    // In turn: no mode, an unknown mode, a delay that is no number, an empty path and a negative
    // count. Each must throw, as a default rule in its place would hide a typing error.
    for (const char* bad :
         {"/api/x", "/api/x=explode", "/api/x=delay:soon", "=drop", "/api/x=http500:-1"}) {
        EXPECT_THROW(ParseFaultArgument(bad), SandboxError) << bad;
    }
}

TEST(SandboxFaultTable, ClearsAFaultAfterItsCountAndPrefersExactPaths) {
    FaultTable table;
    table.Set({"/api/a", EFaultMode::Http500, 0, 2});
    table.Set({"/api/*", EFaultMode::Drop, 0, 0});
    // Take uses a rule up as well as finding it, so the number and order of these calls matter.
    // Two calls spend the exact rule's count of 2, and the third falls through to the wildcard,
    // whose count of 0 is not used up by being taken.
    EXPECT_EQ(table.Take("/api/a")->mode, EFaultMode::Http500);
    EXPECT_EQ(table.Take("/api/a")->mode, EFaultMode::Http500);
    EXPECT_EQ(table.Take("/api/a")->mode, EFaultMode::Drop);  // the exact one is used up
    EXPECT_EQ(table.Take("/api/b")->mode, EFaultMode::Drop);
    // No rule covers this path, and the answer is then an empty optional, not a rule with mode
    // None.
    EXPECT_FALSE(table.Take("/pay/paypal").has_value());
    // Setting mode None on a path takes its rule away, so the next Take finds nothing.
    table.Set({"/api/*", EFaultMode::None, 0, 0});
    EXPECT_FALSE(table.Take("/api/b").has_value());
}

TEST(SandboxConfigFile, ShippedConfigLoadsWithTheSandboxDefaults) {
    // The macro must expand to a string literal, because the compiler joins it to the path that
    // follows.
    const SandboxConfig c = LoadSandboxConfig(HEXPOP_SOURCE_DIR "/config/sandbox.json");
    EXPECT_EQ(c.authKey, "hexpop-sandbox-sign-key");
    EXPECT_EQ(c.payCenterAppKey, "hexpop-sandbox-app");
    EXPECT_EQ(c.payCenterAppSecret, "hexpop-sandbox-secret-0123456789");
    // This key is 16 bytes long; the last test of the file shows that one of 15 is refused.
    EXPECT_EQ(c.messageEncryptKey, "hexpop-sandbox16");
    EXPECT_EQ(c.bindAddress, "127.0.0.1");
    EXPECT_FALSE(c.commodities.empty());
    EXPECT_NO_THROW(ValidateSandboxConfig(c));
}

TEST(SandboxConfigFile, EveryPackageOnSaleIsOneTheGameShopCredits) {
    // A confirmed charge credits the shop item with the package's product id: a package the
    // shop does not know would be paid for and credit nothing.
    const SandboxConfig c = LoadSandboxConfig(HEXPOP_SOURCE_DIR "/config/sandbox.json");
    std::ifstream file(HEXPOP_SOURCE_DIR "/content/Settings/ShopSettings.json");
    const auto shop = nlohmann::json::parse(file);
    std::set<std::string> sold;
    for (const auto& item : shop.at("shopItems")) sold.insert(item.at("productID"));
    // With an empty list the loop below would pass without having checked a package.
    ASSERT_FALSE(c.commodities.empty());
    for (const auto& package : c.commodities)
        EXPECT_TRUE(sold.count(package.at("productID"))) << package.at("productID");
    // These packages are sold by id although the mall does not list them, so they need the same
    // check.
    for (const auto& package : c.shopPackages)
        EXPECT_TRUE(sold.count(package.at("productID"))) << package.at("productID");
}

TEST(SandboxConfigFile, SellsEveryCoinShopItemAsTheShopAsksForIt) {
    // The coin shop charges a package whose id is the item's coins and whose price is the
    // item's: a shop item missing here could never be paid for.
    const SandboxConfig c = LoadSandboxConfig(HEXPOP_SOURCE_DIR "/config/sandbox.json");
    std::ifstream file(HEXPOP_SOURCE_DIR "/content/Settings/ShopSettings.json");
    const auto shop = nlohmann::json::parse(file);
    ASSERT_FALSE(shop.at("shopItems").empty());
    for (const auto& item : shop.at("shopItems")) {
        const int coins = item.at("coins");
        SCOPED_TRACE(item.at("productID").get<std::string>());
        // For a coin package the id is the coin count, so an item of 550 coins is looked up as id
        // 550. The result is null when nothing is sold under that id, hence the ASSERT before it
        // is dereferenced.
        const nlohmann::json* package = FindCommodity(c, coins);
        ASSERT_NE(package, nullptr);
        EXPECT_DOUBLE_EQ(package->at("amount").get<double>(), item.at("price").get<double>());
        EXPECT_EQ(package->at("productID"), item.at("productID"));
        // JSON object keys are text, so the key is "2" in quotes and only the value is a number:
        // 550 coins give {"2": 550}.
        EXPECT_EQ(package->at("extra_items"), nlohmann::json({{"2", coins}}));
        // The key is spelled this way in the data and has to match letter for letter.
        EXPECT_EQ(package->at("posision"), coins);
        EXPECT_EQ(package->at("type"), 0);
        EXPECT_EQ(package->at("extra_recommend"), 0);
        EXPECT_FALSE(package->contains("first_buy"));
        EXPECT_EQ(CommodityCoins(*package), coins);
    }
}

TEST(SandboxConfigFile, BrokenConfigsGiveErrorsThatNameTheField) {
    // This document has to be acceptable by itself, or a case's error might not come from its
    // patch.
    const nlohmann::json base = {{"authKey", "k"},
                                 {"payCenterAppKey", "app"},
                                 {"payCenterAppSecret", "0123456789abcdef"},
                                 {"messageEncryptKey", "0123456789abcdef"}};
    struct Case {
        const char* what;
        // Top-level fields to replace or add; a null value means that the field is removed.
        nlohmann::json patch;
        const char* mentions;
    };
    const Case cases[] = {
        {"missing secret", {{"authKey", nullptr}}, "authKey"},
        {"port as text", {{"port", "80"}}, "port"},
        {"commodity without amount", {{"commodities", {{{"id", 1}}}}}, "commodities[0]"},
        {"shop package without id", {{"shopPackages", {{{"amount", 0.99}}}}}, "shopPackages[0]"},
        {"shop packages not a list", {{"shopPackages", {{"id", 100}}}}, "shopPackages"},
        {"one id sold twice",
         {{"commodities", {{{"id", 100}, {"amount", 0.99}}}},
          {"shopPackages", {{{"id", 100}, {"amount", 0.99}}}}},
         "100 is sold twice"},
        {"unknown card outcome", {{"testCards", {{"4111111111111111", "maybe"}}}}, "testCards"},
    };
    for (const Case& c : cases) {
        nlohmann::json doc = base;
        for (auto it = c.patch.begin(); it != c.patch.end(); ++it) {
            // Erasing the key tests a field that is absent, which is not the same as one that
            // holds null.
            if (it.value().is_null()) {
                doc.erase(it.key());
            } else {
                doc[it.key()] = it.value();
            }
        }
        // EXPECT_THROW would not show the message, and the message has to name the field at fault.
        // ADD_FAILURE is reached only when nothing was thrown.
        try {
            SandboxConfigFromJson(doc, "sandbox.json");
            ADD_FAILURE() << c.what << ": no error";
        } catch (const SandboxError& e) {
            EXPECT_NE(std::string(e.what()).find(c.mentions), std::string::npos)
                << c.what << ": " << e.what();
        }
    }
    // A file that cannot be opened gives the same error type as bad content, so a caller needs one
    // handler.
    EXPECT_THROW(LoadSandboxConfig("/nonexistent/sandbox.json"), SandboxError);
}

TEST(SandboxConfigFile, RefusesNonLoopbackAddressesAndBadKeyLengths) {
    SandboxConfig c = sbtest::ShippedConfig();
    for (const char* address : {"0.0.0.0", "192.168.1.5", "::", "localhost"}) {
        c.bindAddress = address;
        EXPECT_THROW(SandboxServer{c}, SandboxError) << address;
    }
    // A fresh copy is needed: the bad address still in c would make the constructor throw whatever
    // the key was.
    c = sbtest::ShippedConfig();
    c.messageEncryptKey = "fifteen-bytes!!";
    EXPECT_THROW(SandboxServer{c}, SandboxError);
    c = sbtest::ShippedConfig();
    c.payCenterAppSecret = "short";
    EXPECT_THROW(SandboxServer{c}, SandboxError);
}

}  // namespace
