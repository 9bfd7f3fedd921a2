#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Base64.h"
#include "engine/ui/RectTransform.h"
#include "net/paycenter/GetMerchantResponse.h"
#include "payment/utils/AESUtils.h"
#include "payment/utils/HelperFuncs.h"
#include "payment/utils/ServerTimeTool.h"
#include "payment/utils/UiHelpers.h"

namespace {

using hexpop::HelperFuncs;

// Sets TZ for the test's lifetime and puts the previous value back.
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const char* zone) {
        // The old value is copied into a string before setenv runs, because the pointer from
        // getenv may not survive the change.
        if (const char* old = std::getenv("TZ")) saved_ = old;
        setenv("TZ", zone, 1);
        // Makes the C library read TZ again; changing the variable alone need not affect later
        // conversions.
        tzset();
    }
    ~ScopedTimeZone() {
        // An unset TZ differs from an empty one, so it is removed again and not set to "".
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// Packs the date into a tuple, so that one comparison covers all its parts.
auto Fields(const hx::TimeZone::LocalDate& d) {
    return std::make_tuple(d.year, d.month, d.day, d.hour, d.minute, d.second);
}

TEST(ServerTimeTool, UnixSecondsBecomeTheLocalCalendarTime) {
    struct Case {
        const char* zone;
        int64_t seconds;
        std::tuple<int, int, int, int, int, int> local;
    };
    // The sign in a TZ string is reversed: "JST-9" is nine hours ahead of UTC. For "IST-5:30",
    // 22:13:20 plus 5:30 passes midnight and gives 03:43:20 on the next day. The second case
    // checks that times before 1970 count backwards.
    const Case cases[] = {
        {"UTC0", 0, {1970, 1, 1, 0, 0, 0}},
        {"UTC0", -1, {1969, 12, 31, 23, 59, 59}},
        {"UTC0", 1700000000, {2023, 11, 14, 22, 13, 20}},
        {"JST-9", 0, {1970, 1, 1, 9, 0, 0}},
        {"EST5EDT,M3.2.0,M11.1.0", 0, {1969, 12, 31, 19, 0, 0}},
        {"EST5EDT,M3.2.0,M11.1.0", 1700000000, {2023, 11, 14, 17, 13, 20}},  // standard time
        {"EST5EDT,M3.2.0,M11.1.0", 1690000000, {2023, 7, 22, 0, 26, 40}},    // summer time
        {"IST-5:30", 1700000000, {2023, 11, 15, 3, 43, 20}},                 // half an hour
    };
    for (const auto& c : cases) {
        // Lives for one case only, so the original zone is back before the next one starts.
        ScopedTimeZone zone(c.zone);
        EXPECT_EQ(Fields(hexpop::ServerTimeTool::TimeSpanToDateTime(c.seconds)), c.local)
            << c.zone << " " << c.seconds;
    }
}

// Turns pairs of hex digits into raw bytes, "2b7e" into the two bytes 0x2b and 0x7e. The loop
// needs two digits at a time, so an odd last digit is ignored.
std::string Hex(const std::string& hex) {
    std::string out;
    for (size_t i = 0; i + 1 < hex.size(); i += 2)
        out.push_back(static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return out;
}

TEST(AESTool, TheEncryptorMatchesThePublishedCbcVectorsForEveryKeySize) {
    // The first block of the CBC examples for AES-128, -192 and -256; the key "texts" are the
    // raw key bytes. A full block of plain text gets a whole block of padding after it.
    const std::string iv = Hex("000102030405060708090a0b0c0d0e0f");
    const std::string plain = Hex("6bc1bee22e409f96e93d7e117393172a");
    const std::pair<const char*, const char*> vectors[] = {
        {"2b7e151628aed2a6abf7158809cf4f3c", "7649abac8119b246cee98e9b12e9197d"},
        {"8e73b0f7da0e6452c810f32b809079e562f8ead2522c6b7b", "4f021db243bc633d7178183a9fa071e8"},
        {"603deb1015ca71be2b73aef0857d77811f352c073b6108d72d9810a30914dff4",
         "f58c4c04d6e5f1ba779eabfb5f7bfbd6"}};
    for (auto [key, first] : vectors) {
        hexpop::AESTool tool(Hex(key), iv);
        auto encryptor = tool.GetCrypto(true);
        EXPECT_TRUE(encryptor.isEncrypt());
        std::string cipher = encryptor.TransformFinalBlock(plain);
        // The 16 bytes of plain text fill one block exactly and the padding adds another, hence
        // 32.
        ASSERT_EQ(cipher.size(), 32u) << key;
        // In CBC the first block depends only on the key, the IV and the first 16 bytes of text,
        // so the padding block cannot affect this comparison.
        EXPECT_EQ(cipher.substr(0, 16), Hex(first)) << key;
        EXPECT_EQ(tool.GetCrypto(false).TransformFinalBlock(cipher), plain) << key;
    }
}

TEST(AESTool, EncryptorAndDecryptorRoundTripAndAgreeWithTheTextHelpers) {
    hexpop::AESTool tool("0123456789abcdef0123456789abcdef", "fedcba9876543210");
    auto encryptor = tool.GetCrypto(true);
    auto decryptor = tool.GetCrypto(false);
    EXPECT_FALSE(decryptor.isEncrypt());
    EXPECT_EQ(encryptor.model(), hexpop::ECipherMode::CBC);
    EXPECT_EQ(encryptor.padding(), hexpop::EPaddingMode::PKCS7);
    // The lengths surround the 16-byte block boundary, where padding mistakes show. The last text
    // holds multi-byte UTF-8, whose size counts in bytes and not in characters.
    const std::string plains[] = {"",
                                  "a",
                                  std::string(15, 'x'),
                                  std::string(16, 'y'),
                                  std::string(17, 'z'),
                                  "document.getElementById('pay').click();",
                                  "caf\xc3\xa9 \xe4\xb8\xad"};
    for (const auto& plain : plains) {
        std::string cipher = encryptor.TransformFinalBlock(plain);
        // By this formula 0 and 15 bytes give 16, while 16 and 17 give 32.
        EXPECT_EQ(cipher.size(), (plain.size() / 16 + 1) * 16) << plain;  // always padded
        // The same key and IV every time: the same cipher text, also from the text helpers.
        EXPECT_EQ(encryptor.TransformFinalBlock(plain), cipher) << plain;
        // The text helpers are the same cipher with Base64 around it, so the two interfaces can be
        // mixed.
        EXPECT_EQ(hx::Base64::Encode(cipher), tool.Encrypt(plain)) << plain;
        EXPECT_EQ(decryptor.TransformFinalBlock(cipher), plain) << plain;
        EXPECT_EQ(tool.Decipher(hx::Base64::Encode(cipher)), plain) << plain;
    }
    // A transform keeps the key it was made with.
    hexpop::AESTool other = tool;
    auto kept = other.GetCrypto(false);
    // The new key is 16 bytes long and so valid: the tool encrypts differently from here on, while
    // the transform made earlier still uses the old key.
    other.Key = "another key 16 b";
    EXPECT_EQ(kept.TransformFinalBlock(encryptor.TransformFinalBlock("kept")), "kept");
    EXPECT_NE(other.Encrypt("kept"), tool.Encrypt("kept"));

    // This text is exactly 16 bytes, so its length is acceptable; what fails is the padding that
    // deciphering leaves at the end. The 15 bytes in the next check are no whole block.
    EXPECT_THROW(decryptor.TransformFinalBlock("not whole blocks"), std::runtime_error);
    EXPECT_THROW(decryptor.TransformFinalBlock(std::string(15, 'q')), std::runtime_error);
    // The key has 5 bytes and, in the check after this one, the IV has 8. The whole chain sits
    // inside the macro, so the test fixes the type of the exception but not which step throws it.
    EXPECT_THROW(
        hexpop::AESTool("short", "fedcba9876543210").GetCrypto(true).TransformFinalBlock("x"),
        std::runtime_error);
    EXPECT_THROW(hexpop::AESTool(tool.Key, "short iv").GetCrypto(true).TransformFinalBlock("x"),
                 std::runtime_error);
}

TEST(GetMerchantResponse, DeclaresAMonitorThatItsDataDoesNotCarry) {
    auto monitor = hexpop::Json::parse(R"({"sub_string":["/done","success=1"]})")
                       .get<hexpop::GetMerchantResponse::Monitor>();
    EXPECT_EQ(monitor.sub_string, (std::vector<std::string>{"/done", "success=1"}));
    // The "monitor" in the input is skipped without an error.
    auto data = hexpop::Json::parse(
                    R"({"id":3,"merchant_id":"m-9","gateway":"card","group":"g1",
                        "monitor":{"sub_string":["/done"]}})")
                    .get<hexpop::GetMerchantData>();
    EXPECT_EQ(data.id, 3);
    EXPECT_EQ(data.merchant_id, "m-9");
    EXPECT_EQ(data.group, "g1");
    hexpop::Json back = data;
    // Writing the record back yields just its four fields, so a received monitor is lost on a
    // round trip.
    EXPECT_FALSE(back.contains("monitor"));
    EXPECT_EQ(back.size(), 4u);
}

// ---- UI helpers -------------------------------------------------------------------------

hx::RectTransform* RectNode(const std::string& name, hx::Transform* parent, hx::Vec2 size) {
    auto* go = hx::GameObject::CreateWith<hx::RectTransform>(name, parent);
    auto* rt = static_cast<hx::RectTransform*>(&go->transform());
    rt->SetSizeDelta(size);
    return rt;
}

// Counts warnings whose whole text matches; a message that merely contains the text does not
// count.
int CountWarnings(const std::vector<hx::LogEntry>& log, const std::string& text) {
    int n = 0;
    for (const auto& e : log) n += e.level == hx::ELogLevel::Warning && e.text == text;
    return n;
}

// Counts the object's activations and deactivations.
class ActiveProbe : public hx::Component {
public:
    void OnEnable() override { ++enables; }
    void OnDisable() override { ++disables; }
    int enables = 0;
    int disables = 0;
};

TEST(BaseCell, KeepsTheRectOfARectNodeAndTogglesTheObject) {
    hx::Engine engine;
    hx::Log::SetConsole(false);
    auto* rect = RectNode("Notice", nullptr, {300, 80});
    auto* probe = rect->gameObject().AddComponent<ActiveProbe>();
    hexpop::BaseCell cell(rect);
    EXPECT_EQ(cell.rectTransform, rect);
    EXPECT_EQ(cell.gameObject, &rect->gameObject());
    EXPECT_EQ(cell.transform, rect);
    EXPECT_TRUE(cell.activeSelf());
    // Each step gives the value to set and the running totals of enables and disables. Adding the
    // probe to an active node has already counted one enable, so setting true leaves {1, 0}.
    // Repeating false stays at {1, 1}: callbacks fire on a change, not on each call.
    const std::pair<bool, std::pair<int, int>> steps[] = {
        {true, {1, 0}}, {false, {1, 1}}, {false, {1, 1}}, {true, {2, 1}}};
    for (auto [value, counts] : steps) {
        cell.SetActiveSelf(value);
        EXPECT_EQ(cell.activeSelf(), value);
        EXPECT_EQ(std::make_pair(probe->enables, probe->disables), counts) << value;
    }

    auto* plain = hx::GameObject::Create("Plain");
    hexpop::BaseCell plainCell(&plain->transform());
    // A node without a rect is still usable as a cell; only rectTransform stays null.
    EXPECT_EQ(plainCell.rectTransform, nullptr);
    EXPECT_EQ(plainCell.transform, &plain->transform());

    // A cell over no node counts as inactive and ignores attempts to activate it.
    hexpop::BaseCell none(nullptr);
    EXPECT_FALSE(none.activeSelf());
    none.SetActiveSelf(true);  // nothing to set
    EXPECT_FALSE(none.activeSelf());

    hx::GameObject::Destroy(&rect->gameObject());
    // After this frame the destroyed object reads as null through the cell, so a cell that
    // outlives its node can still be asked and set without effect.
    engine.Step();
    EXPECT_EQ(cell.gameObject, nullptr);
    EXPECT_FALSE(cell.activeSelf());
    cell.SetActiveSelf(false);
}

TEST(CellMould, TakesTheCellSizeFromTheTemplatesRect) {
    hx::Engine engine;
    hx::Log::SetConsole(false);
    auto* content = RectNode("Content", nullptr, {400, 900});
    // With anchors stretched over the parent's full width, the delta of -20 gives 400 - 20 = 380.
    // Vertically both anchors are 1, so 120 is the height itself.
    auto* temp = RectNode("CellTemp", content, {-20, 120});
    temp->SetAnchors({0, 1}, {1, 1});  // as wide as the content less 20
    RectNode("Other", content, {50, 50});
    hexpop::CellMould mould(content, 12);
    EXPECT_EQ(mould.content, content);
    EXPECT_EQ(mould.cellTemp, &temp->gameObject());
    EXPECT_FLOAT_EQ(mould.cellSpace, 12);
    EXPECT_FLOAT_EQ(mould.cellWidth, 380);
    EXPECT_FLOAT_EQ(mould.cellHeight, 120);
    // The constructor only measures the template; it makes no cells.
    EXPECT_TRUE(mould.cells.empty());
}

TEST(CellMould, WithoutATemplateRectTheSizeIsZeroAndAWarningSaysSo) {
    hx::Engine engine;
    hx::Log::SetConsole(false);
    auto* content = RectNode("Content", nullptr, {400, 900});
    auto* nested = RectNode("Row", content, {400, 100});
    RectNode("CellTemp", nested, {200, 100});  // a grandchild is not the template
    auto* plainContent = RectNode("PlainContent", nullptr, {400, 900});
    // Found by name as a direct child, so cellTemp is set, but there is no rect to take a size
    // from.
    hx::GameObject::Create("CellTemp", plainContent);  // not a rect
    struct Case {
        const char* what;
        hx::RectTransform* content;
        bool templateFound;
    };
    // The flag tells a missing template from one that cannot be measured; in both cases the size
    // is zero and the mould still gets constructed.
    const Case cases[] = {{"only a grandchild", content, false},
                          {"a plain template", plainContent, true},
                          {"no content", nullptr, false}};
    for (const auto& c : cases) {
        hx::Log::StartCapture();
        hexpop::CellMould mould(c.content, 5);
        auto log = hx::Log::StopCapture();
        EXPECT_EQ(mould.cellWidth, 0) << c.what;
        EXPECT_EQ(mould.cellHeight, 0) << c.what;
        EXPECT_EQ(static_cast<bool>(mould.cellTemp), c.templateFound) << c.what;
        // Exactly one warning for each construction, also when the content itself is null.
        ASSERT_EQ(log.size(), 1u) << c.what;
        EXPECT_EQ(log[0].level, hx::ELogLevel::Warning) << c.what;
        EXPECT_NE(log[0].text.find("CellTemp"), std::string::npos) << c.what;
    }
}

TEST(ImageSpiner, TurnsBySpeedTimesGameTimeEveryFrame) {
    struct Case {
        std::optional<float> speed;  // nothing: the default
        float timeScale;
        int frames;
        float degrees;
    };
    // The angle is speed times frames / 60 times time scale: -200 * 15 / 60 = -50, 90 * 30 / 60 =
    // 45, and at half scale -200 * 0.5 = -100.
    const Case cases[] = {{std::nullopt, 1, 60, -200},  // one second, clockwise
                          {std::nullopt, 1, 15, -50},
                          {90, 1, 30, 45},
                          {std::nullopt, 0.5f, 60, -100},  // game time, not real time
                          {std::nullopt, 0, 60, 0}};
    for (const auto& c : cases) {
        // A new engine for each case starts time and rotation from zero.
        hx::Engine engine;
        auto* image = RectNode("Loading", nullptr, {64, 64});
        auto* spinner = image->gameObject().AddComponent<hexpop::ImageSpiner>();
        EXPECT_FLOAT_EQ(spinner->speed, -200);
        if (c.speed) spinner->speed = *c.speed;
        engine.time().timeScale = c.timeScale;
        engine.Step(c.frames);
        EXPECT_EQ(spinner->rtf, image);
        // The angle is compared as -200, not wrapped into 0 to 360. The tolerance absorbs the
        // rounding of up to 60 small additions.
        EXPECT_NEAR(image->localRotation(), c.degrees, 1e-2) << c.frames << " " << c.timeScale;
    }
}

TEST(Colors, RandomColoursComeFromThePaletteThroughTheEngineRandom) {
    hx::Engine engine;
    const auto& palette = hexpop::Colors::colors;
    ASSERT_FALSE(palette.empty());
    auto draw = [](int n) {
        std::vector<hx::Color> out;
        for (int i = 0; i < n; ++i) out.push_back(hexpop::Colors::GetRandColor());
        return out;
    };
    // Seeding the engine's generator makes the draws repeatable, and with them the check below
    // that all entries turn up.
    engine.random().Seed(42);
    auto first = draw(400);
    std::set<size_t> seen;
    for (const auto& c : first) {
        // The search finds the first equal entry, so two identical colours in the palette would
        // leave one index unseen and fail the size check.
        auto at = std::find(palette.begin(), palette.end(), c);
        ASSERT_NE(at, palette.end());
        seen.insert(static_cast<size_t>(at - palette.begin()));
    }
    EXPECT_EQ(seen.size(), palette.size());  // every entry can come up, the last one too
    engine.random().Seed(42);
    EXPECT_EQ(draw(400), first);  // replays with the engine's seed

    const hx::Color currencies[] = {hexpop::Colors::cash, hexpop::Colors::bonus,
                                    hexpop::Colors::gems, hexpop::Colors::exp};
    // Compares each pair once, so no two of these colours may be equal.
    for (size_t i = 0; i < 4; ++i)
        for (size_t j = i + 1; j < 4; ++j) EXPECT_NE(currencies[i], currencies[j]) << i << j;
}

// ---- Animator helpers -------------------------------------------------------------------

hx::AnimatorController Controller() {
    hx::AnimatorController c;
    hx::AnimatorState idle;
    idle.name = "idle";
    idle.clip = "idle";
    idle.length = 1;
    idle.loop = true;
    hx::AnimatorState warning;
    warning.name = "warning";
    warning.clip = "warn_clip";
    warning.length = 0.5f;
    warning.loop = true;
    hx::AnimatorState show;
    show.name = "show";
    show.clip = "show";
    show.length = 0.75f;
    c.states = {idle, warning, show};
    c.parameters = {{"Warn", hx::EAnimatorParameterType::Trigger, 0}};
    hx::AnimatorTransition toWarning;
    toWarning.from = "idle";
    toWarning.to = "warning";
    toWarning.conditions = {{"Warn", hx::EConditionMode::Trigger, 0}};
    c.transitions = {toWarning};
    c.defaultState = "idle";
    return c;
}

TEST(HelperFuncs, AnimatorHelpersWarnWithoutAnEnabledAnimator) {
    hx::Engine engine;
    hx::Log::SetConsole(false);
    auto* bare = hx::GameObject::Create("Bare");
    auto* off = hx::GameObject::Create("Off");
    auto* offAnimator = off->AddComponent<hx::Animator>();
    // The controller is set before disabling, so the helpers have something to play and can refuse
    // only because the animator is off.
    offAnimator->SetController(Controller());
    offAnimator->SetEnabled(false);
    // Three ways to have no usable animator: none on the object, one that is disabled, and no node
    // at all. Each must end in the same warnings and neutral results.
    hx::Transform* nodes[] = {&bare->transform(), &off->transform(), nullptr};
    for (hx::Transform* node : nodes) {
        hx::Log::StartCapture();
        HelperFuncs::PlayAnimatorAnimation(node, "warning");
        HelperFuncs::PlayAnimatorByTigger(node, "Warn");
        float length = HelperFuncs::GetAnimationLength(node, "warn_clip");
        bool playing = HelperFuncs::CheckAnimatorPlayClipByName(node, "idle");
        auto log = hx::Log::StopCapture();
        std::string which = node ? node->gameObject().name : "null";
        EXPECT_EQ(length, 0) << which;
        EXPECT_FALSE(playing) << which;
        // One warning from each of the four helpers, and nothing else.
        ASSERT_EQ(log.size(), 4u) << which;
        for (const char* text : {"PlayAnimatorAnimation Animator Is Can Not Use",
                                 "PlayAnimatorByTigger Animator Is Can Not Use",
                                 "GetAnimationLength Animator Is Can Not Use",
                                 "CheckAnimatorPlayClipByName Animator Is Can Not Use"})
            EXPECT_EQ(CountWarnings(log, text), 1) << which << ": " << text;
    }
    // The disabled animator was left alone.
    EXPECT_EQ(offAnimator->currentStateName(), "idle");
    // Had the trigger been stored, the transition could fire as soon as the animator was enabled
    // again.
    EXPECT_FALSE(offAnimator->GetTrigger("Warn"));
}

TEST(HelperFuncs, AnimatorHelpersPlayTriggerAndReadClips) {
    hx::Engine engine;
    hx::Log::SetConsole(false);
    auto* object = hx::GameObject::Create("Popup");
    auto* animator = object->AddComponent<hx::Animator>();
    animator->SetController(Controller());
    hx::Transform* node = &object->transform();
    hx::Log::StartCapture();

    // Clip names, not state names, and only exact ones.
    const std::pair<const char*, float> lengths[] = {
        {"warn_clip", 0.5f}, {"idle", 1}, {"show", 0.75f}, {"warning", 0}, {"Warn_clip", 0}};
    // An unknown clip gives 0, the same value as an unusable animator, but without a warning, as
    // the check at the end of the capture confirms.
    for (auto [clip, length] : lengths)
        EXPECT_FLOAT_EQ(HelperFuncs::GetAnimationLength(node, clip), length) << clip;

    EXPECT_TRUE(HelperFuncs::CheckAnimatorPlayClipByName(node, "idle"));
    HelperFuncs::PlayAnimatorByTigger(node, "Warn");
    EXPECT_TRUE(animator->GetTrigger("Warn"));
    // Setting the trigger does not change the state by itself; the transition is taken when the
    // engine steps.
    engine.Step();
    EXPECT_EQ(animator->currentStateName(), "warning");
    // The current state is "warning", yet only its clip name counts as playing.
    const std::pair<const char*, bool> playing[] = {
        {"warn_clip", true}, {"warning", false}, {"idle", false}, {"", false}};
    for (auto [clip, expected] : playing)
        EXPECT_EQ(HelperFuncs::CheckAnimatorPlayClipByName(node, clip), expected) << clip;

    // Played from its start, also when it is the state playing already.
    HelperFuncs::PlayAnimatorAnimation(node, "show");
    // A quarter of a second into a clip of 0.75 seconds is a normalized time of about 0.33,
    // clearly past the start, so the reset to 0 below cannot pass by chance.
    engine.RunFor(0.25f);
    EXPECT_GT(animator->normalizedTime(), 0.3f);
    HelperFuncs::PlayAnimatorAnimation(node, "show");
    EXPECT_EQ(animator->currentStateName(), "show");
    EXPECT_FLOAT_EQ(animator->normalizedTime(), 0);
    EXPECT_TRUE(HelperFuncs::CheckAnimatorPlayClipByName(node, "show"));

    auto log = hx::Log::StopCapture();
    for (const auto& e : log) EXPECT_NE(e.level, hx::ELogLevel::Warning) << e.text;

    // An animator with no controller plays no clip, not even an unnamed one.
    auto* empty = hx::GameObject::Create("Empty");
    // With no controller the current clip name could be empty and match the "" asked for below, so
    // the helpers must not rely on comparing names alone.
    empty->AddComponent<hx::Animator>();
    EXPECT_FALSE(HelperFuncs::CheckAnimatorPlayClipByName(&empty->transform(), ""));
    EXPECT_EQ(HelperFuncs::GetAnimationLength(&empty->transform(), ""), 0);
}

}  // namespace
