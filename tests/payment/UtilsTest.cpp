#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <set>

#include "engine/core/Engine.h"
#include "engine/platform/Base64.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Zlib.h"
#include "engine/prefs/Prefs.h"
#include "net/HttpRequest.h"
#include "payment/FunctionDefine.h"
#include "payment/utils/AESUtils.h"
#include "payment/utils/CultureConverter.h"
#include "payment/utils/HelperFuncs.h"
#include "payment/utils/IntervalTime.h"
#include "payment/utils/RandomCenter.h"
#include "payment/utils/ServerTimeTool.h"

namespace {

using hexpop::HelperFuncs;

TEST(HelperFuncs, PriceTextsCutToCentsRoundUpAndDropTrailingZeros) {
    // AutoDoubleCash rounds up to the next cent: 9.991 is 999.1 cents, becomes 1000 and prints as
    // "10". Amounts already on a whole cent, such as 4.99 and 19.99, have to come back unchanged,
    // so binary rounding error must not push them up a cent.
    const std::pair<double, const char*> cases[] = {
        {10, "10"},      {9.9, "9.9"},     {9.99, "9.99"},   {9.991, "10"},
        {0.001, "0.01"}, {0, "0"},         {1.2345, "1.24"}, {1.231, "1.24"},
        {0.05, "0.05"},  {19.99, "19.99"}, {4.99, "4.99"},   {99.99, "99.99"}};
    for (auto [cash, text] : cases) EXPECT_EQ(HelperFuncs::AutoDoubleCash(cash), text) << cash;
    EXPECT_DOUBLE_EQ(HelperFuncs::DoubleCashUp(9.991), 10);
    // AutoDoubleCash45 rounds to the nearest cent, so 1.234 gives 1.23 where the round-up above
    // would give 1.24.
    EXPECT_EQ(HelperFuncs::AutoDoubleCash45(1.234), "1.23");
    EXPECT_EQ(HelperFuncs::AutoDoubleCashEx(2.5), "2.5");
    EXPECT_EQ(HelperFuncs::AutoDoubleCashEx(3), "3");
    // Halves round away from zero, as money texts do; a value just below a half stays below.
    const std::pair<std::string, std::string> halves[] = {
        {HelperFuncs::AutoDoubleCash45(0.125), "0.13"},
        {HelperFuncs::AutoDoubleCash45(1.005), "1"},     // 1.00499999... as a double
        {HelperFuncs::AutoDoubleCash45(9.995), "9.99"},  // 9.9949999...
        {HelperFuncs::AutoDoubleCash45(0.375), "0.38"},
        {HelperFuncs::AutoDoubleCash45(-0.125), "-0.13"},
        {HelperFuncs::AutoDoubleCash45(-0.001), "0"},
        {HelperFuncs::AutoDoubleCash45(99.995), "100"},  // 99.99500000000000455
        {HelperFuncs::AutoDoubleCash(2.5, 10), "3"},
        {HelperFuncs::AutoDoubleCash(0.5, 10), "1"},
        {HelperFuncs::AutoDoubleCash(3.5, 10), "4"},
        {HelperFuncs::AutoDoubleCash(0.25, 10), "0.3"},
        {HelperFuncs::AutoDoubleCashEx(0.25), "0.3"},
        {HelperFuncs::AutoDoubleCashEx(0.35), "0.3"},  // 0.34999999999999997
        {HelperFuncs::AutoDoubleCashEx(9.95), "9.9"},  // 9.9499999999999993
        {HelperFuncs::AutoDoubleCashEx(99.96), "100.0"}};
    // For AutoDoubleCashEx the trailing zero depends on the input: a whole 3 prints as "3", while
    // 99.96, which only becomes whole by rounding, keeps it as "100.0".
    for (const auto& [got, want] : halves) EXPECT_EQ(got, want);
    EXPECT_EQ(HelperFuncs::CurrencyToStringStart0(0, 9.9), "$9.9");
    // The percent form drops the fraction and does not round, so 15.7 gives 15. The dollar form is
    // kind 0 in Start0 but kind 1 in Start1, so a kind number can't be passed from one to the
    // other unchanged.
    EXPECT_EQ(HelperFuncs::CurrencyToStringStart0(2, 15.7), "15%");
    EXPECT_EQ(HelperFuncs::CurrencyToStringStart1(1, 4.99), "$4.99");
}

TEST(HelperFuncs, PriceTextsUseAPointWhateverTheDeviceLanguage) {
    const char* previous = std::setlocale(LC_NUMERIC, nullptr);
    // The pointer from setlocale may be overwritten by the next setlocale call, so the name is
    // copied before the locale changes.
    std::string saved = previous ? previous : "C";
    // Both locales write decimals with a comma. If neither is installed, setlocale returns null
    // and leaves the locale alone, and the checks below then run under the current one.
    if (!std::setlocale(LC_NUMERIC, "de_DE.UTF-8")) std::setlocale(LC_NUMERIC, "fr_FR.UTF-8");
    EXPECT_EQ(HelperFuncs::AutoDoubleCash(9.99), "9.99");
    // The comma is read as a group separator and the point as the decimal mark, whatever the
    // locale says.
    EXPECT_DOUBLE_EQ(hexpop::CultureConverter::ToDouble("1,234.5"), 1234.5);
    // The locale belongs to the whole process, so it is put back before later tests format
    // numbers. The EXPECT checks above don't return on a mismatch, so a failed comparison still
    // reaches this line.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_THROW(hexpop::CultureConverter::ToDouble("abc"), std::invalid_argument);
}

TEST(HelperFuncs, NumberTextsInsertOneCommaOnly) {
    EXPECT_EQ(HelperFuncs::NumberToDotNumber(999), "999");
    EXPECT_EQ(HelperFuncs::NumberToDotNumber(1000), "1,000");
    EXPECT_EQ(HelperFuncs::NumberToDotNumber(-1000), "-1,000");
    // Only the last three digits are split off: 1234567 is 1234 thousands and 567, with no second
    // comma after the 1.
    EXPECT_EQ(HelperFuncs::NumberToDotNumber(1234567), "1234,567");
}

TEST(HelperFuncs, TimeTexts) {
    // Exactly one day still prints as a clock, "24:00:00"; the day form starts one second later.
    // 90000 is 86400 + 3600, hence one day and one hour, while 86401 has no whole hour left and
    // shows the day alone.
    const std::pair<float, const char*> dates[] = {{59, "00:00:59"},    {3600, "01:00:00"},
                                                   {86400, "24:00:00"}, {86401, "1 Day"},
                                                   {90000, "1Day1h"},   {172800, "2 Days"}};
    for (auto [t, text] : dates) EXPECT_EQ(HelperFuncs::TimeSpanToDate(t), text) << t;
    EXPECT_EQ(HelperFuncs::TimeSpanToFullDate(86400 + 3600 + 60 + 1), "1d:01:01:01");
    EXPECT_EQ(HelperFuncs::TimeSpanToFullDate(61), "00:01:01");
    EXPECT_EQ(HelperFuncs::SecondsToTimeString(125), "02:05");
    // Minutes don't carry into hours: 6000 / 60 gives 100 minutes.
    EXPECT_EQ(HelperFuncs::SecondsToTimeString(6000), "100:00");
    // These are the first and last seconds of one day, since days change at multiples of 86400.
    EXPECT_TRUE(HelperFuncs::IsSameDay(86400, 86400 * 2 - 1));
    EXPECT_EQ(HelperFuncs::GetDayInterval(0, 86400 * 3), 3);
}

TEST(HelperFuncs, RandomIdsAndOrderIds) {
    hx::Engine engine;
    // A length of zero or less gives an empty text, not an error.
    EXPECT_EQ(HelperFuncs::CreateRandomIds(0), "");
    EXPECT_EQ(HelperFuncs::CreateRandomIds(-3), "");
    std::string id = HelperFuncs::CreateRandomIds(32);
    ASSERT_EQ(id.size(), 32u);
    EXPECT_EQ(id.find_first_not_of("0123456789abcdefghijklmnopqrstuvwxyz"), std::string::npos);
    // With 36 characters in 32 places, two equal ids by chance are not a practical concern.
    EXPECT_NE(HelperFuncs::CreateRandomIds(32), id);

    std::string order = HelperFuncs::GenerateOrderId(15000);
    // yyyy-M-d-<ms>-<random>-<user>
    std::vector<std::string> parts;
    size_t start = 0;
    // Each pass cuts the piece before the next dash. The last piece has no dash after it, so it is
    // added after the loop.
    for (size_t dash; (dash = order.find('-', start)) != std::string::npos; start = dash + 1)
        parts.push_back(order.substr(start, dash - start));
    parts.push_back(order.substr(start));
    // This has to be an ASSERT, because the lines below index parts up to 5.
    ASSERT_EQ(parts.size(), 6u) << order;
    EXPECT_EQ(parts[0].size(), 4u);
    EXPECT_NE(parts[1][0], '0');  // month without padding
    int random = std::stoi(parts[4]);
    EXPECT_GE(random, 100000);
    EXPECT_LT(random, 999999);
    EXPECT_EQ(parts[5], "15000");
    // Both orders may be made in the same millisecond, and then only the random part tells them
    // apart.
    EXPECT_NE(HelperFuncs::GenerateOrderId(15000), order);
}

TEST(HelperFuncs, EachInstallDrawsItsPlayerNumberOnceAndKeepsIt) {
    int first = 0;
    {
        hx::Engine engine;
        first = HelperFuncs::GetUserId();
        EXPECT_GT(first, 0);
        EXPECT_EQ(HelperFuncs::GetUserId(), first);
        EXPECT_EQ(engine.prefs().GetInt(HelperFuncs::UserIdKey), first) << "stored";
        const std::string order = HelperFuncs::GenerateOrderId(HelperFuncs::GetUserId());
        EXPECT_EQ(order.substr(order.rfind('-') + 1), std::to_string(first));
    }
    // Another install (fresh preferences) draws its own; a stored number is kept, one that
    // is not a positive number is drawn again.
    std::set<int> others;
    for (int i = 0; i < 4; ++i) {
        hx::Engine engine;
        others.insert(HelperFuncs::GetUserId());
    }
    others.insert(first);
    EXPECT_GT(others.size(), 1u);
    hx::Engine engine;
    engine.prefs().SetInt(HelperFuncs::UserIdKey, 424242);
    EXPECT_EQ(HelperFuncs::GetUserId(), 424242);
    engine.prefs().SetInt(HelperFuncs::UserIdKey, -7);
    EXPECT_GT(HelperFuncs::GetUserId(), 0);
}

TEST(HelperFuncs, ZipRoundTripsAndRejectsWhatIsNotBase64) {
    hx::Log::StartCapture();
    std::string packed = HelperFuncs::ZipCompress("{\"code\":0}");
    EXPECT_EQ(HelperFuncs::ZipDecompress(packed), "{\"code\":0}");
    EXPECT_EQ(HelperFuncs::ZipCompress(""), "");
    EXPECT_EQ(HelperFuncs::ZipDecompress(""), "");
    EXPECT_EQ(HelperFuncs::ZipDecompress("not base64!"), "");
    // This text is valid Base64, so it passes the first step and fails only when its bytes are
    // unpacked.
    EXPECT_EQ(HelperFuncs::ZipDecompress(hx::Base64::Encode("plain bytes")), "");
    auto log = hx::Log::StopCapture();
    int failures = 0;
    for (auto& e : log)
        failures += e.level == hx::ELogLevel::Error && e.text.rfind("ZipDecompress fail ", 0) == 0;
    // One failure comes from the text that isn't Base64 and one from the bytes that aren't
    // compressed. Empty input returns early in effect: it gives an empty text and logs nothing.
    EXPECT_EQ(failures, 2);
    EXPECT_THROW(HelperFuncs::Base64StringToString("%%%"), std::invalid_argument);
    // Each byte becomes one int and is read as unsigned, so the second is 255 and not -1.
    EXPECT_EQ(HelperFuncs::Base64StringToInt32s("AP8="), (std::vector<int>{0, 255}));
}

TEST(HelperFuncs, EmailAndCharacterChecks) {
    EXPECT_TRUE(HelperFuncs::IsEmailString("John.Doe@Example.COM"));
    EXPECT_TRUE(HelperFuncs::IsEmailString("a_b-c@mail.co.uk"));
    EXPECT_TRUE(HelperFuncs::IsEmailString("a@example.info"));
    EXPECT_TRUE(HelperFuncs::IsEmailString("shop@coins.online"));
    EXPECT_FALSE(HelperFuncs::IsEmailString("a@example.c"));
    EXPECT_FALSE(HelperFuncs::IsEmailString("a@example.co.u"));
    EXPECT_FALSE(HelperFuncs::IsEmailString("a@@example.com"));
    EXPECT_FALSE(HelperFuncs::IsEmailString("@example.com"));
    EXPECT_FALSE(HelperFuncs::IsEmailString("a b@example.com"));
    EXPECT_TRUE(HelperFuncs::IsCashChar("12", '.'));
    EXPECT_FALSE(HelperFuncs::IsCashChar("1.2", '.'));
    EXPECT_TRUE(HelperFuncs::IsCashChar("1.2", '$'));
    EXPECT_FALSE(HelperFuncs::IsCashChar("$1", '$'));
    EXPECT_FALSE(HelperFuncs::IsCashCharNoMark("1", '$'));
    EXPECT_TRUE(HelperFuncs::IsCardNumberChar(' '));
    EXPECT_FALSE(HelperFuncs::IsNumberChar('a'));
    EXPECT_TRUE(HelperFuncs::IsChineseLetter(0x4e2d));
    EXPECT_FALSE(HelperFuncs::IsChineseLetter(0xa000));
}

TEST(ServerTimeTool, SetIgnoresZeroAndRepeatsAndAdvancesWithRealTime) {
    hx::Engine engine;
    using hexpop::ServerTimeTool;
    ServerTimeTool::Set(0);
    EXPECT_DOUBLE_EQ(ServerTimeTool::state().serverTimeSpanSeconds, 0);
    ServerTimeTool::Set(1000);
    engine.Tick(0.25f);
    engine.Tick(0.25f);
    ServerTimeTool::Set(1000);  // the same value: the base stays
    // The two ticks add 0.5 s to the base of 1000. If the repeated Set had moved the base, that
    // half second would be lost and the reading would be 1000.
    EXPECT_NEAR(ServerTimeTool::ServerTimeSpanSeconds(), 1000.5, 1e-6);
    EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), 1000);  // half to even
    // Constructing an engine clears the static clock state, even while the first engine is still
    // alive.
    hx::Engine fresh;
    EXPECT_DOUBLE_EQ(ServerTimeTool::state().serverTimeSpanSeconds, 0);
}

TEST(ServerTimeTool, TheThirtyTwoBitTimeStopsAtItsLargestValueInsteadOfWrapping) {
    using hexpop::ServerTimeTool;
    struct Case {
        double set;
        float later;  // seconds of engine time after the set
        int32_t seconds;
    };
    // The cases sit around 2^31 - 1. 2147483646.5 rounds to the even neighbour below and still
    // fits; 2147483647.5 rounds to 2^31, one too many, and is held at the top. A wrapping
    // conversion would turn 2^32 + 5 into 5.
    const Case cases[] = {
        {2147483646.0, 0, 2147483646},
        {2147483646.5, 0, 2147483646},  // half to even, just under the top
        {2147483647.0, 0, INT32_MAX},
        {2147483647.0, 1, INT32_MAX},  // the clock runs past the top
        {2147483647.0, 600, INT32_MAX},
        {2147483647.5, 0, INT32_MAX},  // rounds up to 2^31
        {4294967296.0 + 5, 0, INT32_MAX},
        {1e300, 0, INT32_MAX},
        {std::numeric_limits<double>::infinity(), 0, INT32_MAX},
    };
    for (const Case& c : cases) {
        // Each case needs its own engine: several set the same value in a row, and without the
        // reset Set would ignore it as a repeat and keep the earlier base.
        hx::Engine engine;
        ServerTimeTool::Set(c.set);
        if (c.later > 0) engine.Tick(c.later);
        EXPECT_EQ(ServerTimeTool::ServerTimeSpanSecondsInt32(), c.seconds)
            << std::fixed << c.set << " + " << c.later;
        // The requests' timestamps come from the same clock.
        hexpop::HttpRequest request;
        request.AutoTimestampParam();
        ASSERT_EQ(request.Params.size(), 1u);
        EXPECT_EQ(hexpop::ParamText(request.Params[0].second), std::to_string(c.seconds));
    }
}

TEST(AESUtils, EnvelopeCipherHidesTheIvAndRoundTrips) {
    std::string key = "0123456789abcdef";
    auto a = hexpop::AESUtils::AESEncrypt(key, "{\"a\":\"1\"}");
    auto b = hexpop::AESUtils::AESEncrypt(key, "{\"a\":\"1\"}");
    ASSERT_TRUE(a && b);
    EXPECT_NE(*a, *b);  // a fresh IV every time
    // IV + 9 bytes of body + padding: two blocks.
    EXPECT_EQ(hx::Base64::Decode(*a)->size(), 32u);
    EXPECT_EQ(hexpop::AESUtils::AESDecrypt(key, *a).value_or(""), "{\"a\":\"1\"}");
    hx::Log::StartCapture();
    // Nine bytes is no AES key length, so the call gives no value. It must log the failure, but
    // without quoting the key.
    EXPECT_FALSE(hexpop::AESUtils::AESEncrypt("short-key", "x").has_value());
    auto log = hx::Log::StopCapture();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0].text.find("short-key"), std::string::npos);

    hexpop::AESTool tool(key, "fedcba9876543210");
    EXPECT_EQ(tool.Decipher(tool.Encrypt("alert(1)")), "alert(1)");
    EXPECT_THROW(tool.Decipher("???"), std::runtime_error);
    // An AES IV is 16 bytes, so this five-byte one has to end in an exception. AESTool reports
    // failure by throwing, whereas the AESUtils functions return an empty optional.
    EXPECT_THROW(hexpop::AESTool(key, "short").Decipher(tool.Encrypt("x")), std::runtime_error);
}

TEST(CultureCompare, SymbolsBeforeDigitsBeforeLettersLowerCaseFirst) {
    std::vector<std::string> keys = {"b",  "a", "app_user_id", "app_key",  "B",
                                     "_x", "1", "time",        "timestamp"};
    std::sort(keys.begin(), keys.end(), [](const std::string& x, const std::string& y) {
        return hexpop::CultureCompare(x, y) < 0;
    });
    // Plain byte order would give "1", "B", "_x", "a" instead. A text that is the start of another
    // comes first, so "time" precedes "timestamp".
    EXPECT_EQ(keys, (std::vector<std::string>{"_x", "1", "a", "app_key", "app_user_id", "b", "B",
                                              "time", "timestamp"}));
}

TEST(Timers, IntervalsFollowGameTime) {
    hx::Engine engine;
    hexpop::IntervalTime every(0.5f);
    hexpop::HighIntervalTime high(0.5f);
    EXPECT_FALSE(every.IsNextTime());
    EXPECT_TRUE(high.IsNextTime());  // starts due
    engine.Tick(0.3f);
    engine.Tick(0.3f);
    EXPECT_TRUE(every.IsNextTime());
    // A true answer also schedules the next one, so asking again at the same time gives false.
    EXPECT_FALSE(every.IsNextTime());
    EXPECT_TRUE(high.IsNextTime());
    // The next due time counts from the planned 0.5, not from the late 0.6, so it is 1.0 and not
    // 1.1.
    EXPECT_NEAR(high.nextTime, 1.0f, 1e-4);  // schedule kept despite the late tick
    every.ForceNextTime();
    EXPECT_TRUE(every.IsNextTime());
}

TEST(RandomHelpers, ListsAndIndicesAreDistinct) {
    hx::Engine engine;
    auto& center = hexpop::RandomCenter::Instance();
    auto list = center.GetRandomList(0, 100, 10);
    std::sort(list.begin(), list.end());
    // unique compares only neighbours, which is why the list is sorted first; it returns the end
    // when nothing repeats.
    EXPECT_EQ(std::unique(list.begin(), list.end()), list.end());
    EXPECT_EQ(list.size(), 10u);
    // The upper bound is exclusive, so only three values exist; asking for ten gives all three in
    // ascending order.
    EXPECT_EQ(center.GetRandomList(3, 6, 10), (std::vector<int>{3, 4, 5}));
    hexpop::RandomIdxs idxs;
    idxs.Reset(5);
    std::vector<int> drawn;
    for (int i = 0; i < 5; ++i) drawn.push_back(idxs.GetValue());
    std::sort(drawn.begin(), drawn.end());
    EXPECT_EQ(drawn, (std::vector<int>{0, 1, 2, 3, 4}));
    // Reset(5) allows five draws, each index once; after that -1 means nothing is left.
    EXPECT_EQ(idxs.GetValue(), -1);
}

TEST(PaymentConfig, ShippedFilePointsAtTheLoopbackSandbox) {
    std::string error;
    auto config =
        hexpop::LoadPaymentConfig(std::string(HEXPOP_SOURCE_DIR) + "/config/payment.json", &error);
    ASSERT_TRUE(config) << error;
    // rfind with position 0 tests for a prefix; the port is left open.
    EXPECT_EQ(config->payCenterUrl.rfind("http://127.0.0.1:", 0), 0u);
}

TEST(PaymentConfig, ErrorsNameTheFieldButNeverTheValue) {
    const std::pair<const char*, const char*> cases[] = {
        {R"({"payCenterAppKey":"k","payCenterAppSecret":"S3cretS3cretS3cr","authKey":"a"})",
         "payCenterUrl is missing"},
        {R"({"payCenterUrl":"http://pay.example","payCenterAppKey":"k","payCenterAppSecret":"S3cretS3cretS3cr","authKey":"a"})",
         "payCenterUrl: plain http"},
        {R"({"payCenterUrl":"https://pay.example","payCenterAppKey":"k","payCenterAppSecret":"TooShortSecret","authKey":"a"})",
         "payCenterAppSecret must be 16, 24 or 32 bytes"},
        {R"({"payCenterUrl":"http://127.0.0.1:1","payCenterAppKey":"k","payCenterAppSecret":"S3cretS3cretS3cr","authKey":"a","isOpenMessageEncrypt":true,"messageEncryptKey":"SevenKy"})",
         "messageEncryptKey must be"},
        {R"({"payCenterUrl":"http://127.0.0.1:1","payCenterAppKey":"k","payCenterAppSecret":"S3cretS3cretS3cr","authKey":5})",
         "authKey must be a text"},
        {"[1,2", "not a JSON object"}};
    for (auto [text, expected] : cases) {
        std::string error;
        EXPECT_FALSE(hexpop::PaymentConfigFromJson(text, "cfg.json", &error));
        EXPECT_NE(error.find(expected), std::string::npos) << error;
        EXPECT_EQ(error.rfind("cfg.json: ", 0), 0u) << error;
        for (const char* secret : {"TooShortSecret", "SevenKy", "S3cretS3cretS3cr"})
            EXPECT_EQ(error.find(secret), std::string::npos) << error;
    }
}

TEST(FunctionDefine, StartUpReadsTheConfigAsksPermissionsAndSetsTheClock) {
    hx::Engine engine;
    std::vector<std::string> args = {"--payment-config",
                                     std::string(HEXPOP_SOURCE_DIR) + "/config/payment.json", "x"};
    std::string error;
    ASSERT_TRUE(hexpop::FunctionDefine::TakeConfigOption(args, &error));
    // The option and its value are taken out, so later argument parsing sees only the rest.
    EXPECT_EQ(args, std::vector<std::string>{"x"});
    auto* object = hx::GameObject::Create("FunctionDefine");
    auto* config = object->AddComponent<hexpop::FunctionDefine>();
    EXPECT_EQ(hexpop::FunctionDefine::Instance(), config);
    EXPECT_TRUE(config->configured());
    // 1.6e9 seconds after 1970 falls in 2020, so a larger reading shows that start-up set the
    // clock to real time.
    EXPECT_GT(hexpop::ServerTimeTool::ServerTimeSpanSeconds(), 1.6e9);
    auto& platform = hx::Platform::Current();
    EXPECT_EQ(platform.requestedPermissions.size(), 2u);

    // A second holder destroys itself; the first stays the instance.
    auto* second =
        hx::GameObject::Create("FunctionDefine2")->AddComponent<hexpop::FunctionDefine>();
    EXPECT_TRUE(second->isDuplicate());
    EXPECT_EQ(hexpop::FunctionDefine::Instance(), config);

    hexpop::Commodity commodity;
    commodity.id = 7;
    int succ = 0, fail = 0;
    int id =
        config->chargeSuccessCallBackParams1.Add([&](const hexpop::Commodity& c) { succ += c.id; });
    config->chargeFailCallBackParams1.Add([&](const hexpop::Commodity&) { ++fail; });
    // The listener adds the commodity's id, so the sum of 7 shows both that the right commodity
    // arrived and that the second call, made after Remove, no longer reached it.
    config->OnChargeSucc(commodity);
    config->chargeSuccessCallBackParams1.Remove(id);
    config->OnChargeSucc(commodity);
    hx::Log::StartCapture();
    config->OnChargeFailed(commodity, 1, "x", false);
    auto log = hx::Log::StopCapture();
    EXPECT_EQ(succ, 7);
    EXPECT_EQ(fail, 1);
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "OnChargeFailed commondity id = 7");
    std::vector<std::string> bad = {"--payment-config"};
    // The option without a value after it is an error.
    EXPECT_FALSE(hexpop::FunctionDefine::TakeConfigOption(bad, &error));
}

}  // namespace
