/*
 * Tests how JSON files in a scratch content folder turn into typed records and game objects. Each
 * test first writes its files, then asks the engine's record store or template library for them by
 * name. Records pass through the ReadRecord overload for Sample and template components through
 * Speed::Configure, both driven by a RecordReader that looks fields up by name. Failures are
 * judged by the captured log, since a bad file gives an empty result and a logged line.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/Records.h"
#include "engine/core/Templates.h"
#include "tests/support/QuietEngine.h"
#include "tests/support/ScratchDir.h"

namespace {

namespace fs = std::filesystem;
using hx::GameObject;

// The enumerators have the values 0 and 1, so a record may give 1 for Square, while 2 and -1 are
// rejected.
enum class EShape { Round, Square };

// Holds one member for each kind of value under test. The initialisers are part of the contract: a
// field absent from the JSON keeps the value set here.
struct Sample {
    int count = 3;
    float speed = 25;
    std::string title;
    EShape shape = EShape::Round;
    std::vector<int> scores;
    hx::Color tint;
};

// Load<Sample> is given no reader, so this overload on the Sample type is what ties the JSON names
// to the members.
void ReadRecord(const hx::RecordReader& r, Sample& s) {
    r.Field("count", s.count).Field("speed", s.speed).Field("title", s.title);
    r.Field("shape", s.shape).Field("scores", s.scores).Field("tint", s.tint);
}

}  // namespace

// These are the spellings a record must use and the ones an error lists, as in "(one of Round,
// Square)". It stands at global scope, where names from the unnamed namespace above can still be
// used.
HX_ENUM_NAMES(EShape, {EShape::Round, "Round"}, {EShape::Square, "Square"});

namespace {

// A content folder of its own per test.
class ContentTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir = hexpop::testsupport::ScratchDir("content");
        // The folders must exist before Write is called, because an ofstream does not create
        // missing directories and would fail without a word.
        fs::create_directories(dir / "Settings");
        fs::create_directories(dir / "Templates");
        engine = hexpop::testsupport::QuietEngine(dir.string());
    }
    void TearDown() override {
        // The engine goes before its content folder is removed, so it never runs on a folder that
        // is gone.
        engine.reset();
        fs::remove_all(dir);
    }
    void Write(const std::string& rel, const std::string& text) {
        // The stream is a temporary that closes at the end of this statement, so a load right
        // after Write sees the whole text.
        std::ofstream(dir / rel) << text;
    }
    fs::path dir;
    std::unique_ptr<hx::Engine> engine;
};

TEST_F(ContentTest, RecordFieldsReadByNameWithDefaultsKept) {
    Write(
        "Settings/Sample.json",
        R"({"count": 5, "title": "Hi", "shape": "Square", "scores": [1, 2], "tint": "#ff000080"})");
    auto s = engine->records().Load<Sample>("Settings/Sample");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->count, 5);
    EXPECT_EQ(s->speed, 25);  // absent: default
    EXPECT_EQ(s->shape, EShape::Square);
    EXPECT_EQ(s->scores, (std::vector<int>{1, 2}));
    // The last two hex digits are the alpha: 80 is 128, so a is 128 / 255, about 0.502.
    EXPECT_NEAR(s->tint.a, 128 / 255.0f, 1e-3f);
    EXPECT_EQ(engine->records().Load<Sample>("Settings/Sample"), s);  // cached, shared
    // Edges that fit, and an enumeration value by its number.
    Write("Settings/Edges.json", R"({"count": -2147483648, "speed": 3e38, "shape": 1})");
    // -2147483648 is the smallest 32-bit integer, and 3e38 lies just under the largest float,
    // about 3.4e38.
    auto e = engine->records().Load<Sample>("Settings/Edges");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->count, -2147483648);
    EXPECT_FLOAT_EQ(e->speed, 3e38f);
    EXPECT_EQ(e->shape, EShape::Square);
}

TEST_F(ContentTest, BadRecordsGiveOneClearErrorAndNoRecord) {
    // Each text holds one fault, and expected is a part of the message, not the whole. The large
    // counts would look valid if they were cut to 32 bits: 4294967301 is 2^32 + 5 and would read
    // as 5, 18446744073709551615 as -1.
    struct Case {
        const char* text;
        const char* expected;
    } cases[] = {
        {R"({"count": "five"})", "field 'count' expected a whole number, got a string"},
        {R"({"count": 2.5})", "field 'count' expected a whole number"},
        {R"({"shape": "Oval"})", "unknown value \"Oval\" (one of Round, Square)"},
        {R"({"scores": [1, "x"]})", "field 'scores[1]' expected a whole number"},
        {R"({"count": 1,})", "not valid JSON"},
        // Numbers out of their field's range, in every form JSON writes them.
        {R"({"count": 4294967301})",
         "field 'count' expected a whole number from -2147483648 to 2147483647, got 4294967301"},
        {R"({"count": -2147483649})", "field 'count' expected a whole number from"},
        {R"({"count": 18446744073709551615})", "field 'count' expected a whole number from"},
        {R"({"count": 3e9})", "field 'count' expected a whole number from"},
        {R"({"count": 1e300})", "field 'count' expected a whole number from"},
        {R"({"speed": 1e39})", "field 'speed' expected a number of at most"},
        {R"({"tint": [1e39, 0, 0]})", "field 'tint[0]' expected a number of at most"},
        {R"({"shape": 2})", "field 'shape' unknown value 2 (one of Round, Square)"},
        {R"({"shape": -1})", "field 'shape' unknown value -1"},
        {R"({"shape": 0.5})", "field 'shape' unknown value 0.5"},
    };
    int i = 0;
    for (const Case& c : cases) {
        // Loads are cached by name, so each case gets a file name of its own.
        std::string name = "Settings/Bad" + std::to_string(i++);
        Write(name + ".json", c.text);
        hx::Log::StartCapture();
        auto s = engine->records().Load<Sample>(name);
        auto log = hx::Log::StopCapture();
        EXPECT_FALSE(s) << c.text;
        // An ASSERT, because the lines below index log[0].
        ASSERT_EQ(log.size(), 1u) << c.text;
        EXPECT_EQ(log[0].level, hx::ELogLevel::Error);
        EXPECT_NE(log[0].text.find(c.expected), std::string::npos) << log[0].text;
        EXPECT_NE(log[0].text.find(name + ".json"), std::string::npos) << log[0].text;
    }
}

TEST_F(ContentTest, MissingRecordAndEscapingPathsYieldNone) {
    hx::Log::StartCapture();
    EXPECT_FALSE(engine->records().Load<Sample>("Settings/Nope"));
    EXPECT_FALSE(engine->records().LoadJson("../../etc/passwd"));
    EXPECT_FALSE(engine->records().LoadJson("/etc/passwd"));
    auto log = hx::Log::StopCapture();
    // One line for each failed load, in call order, so log[0] belongs to the missing record.
    ASSERT_EQ(log.size(), 3u);
    EXPECT_NE(log[0].text.find("Record not found: Settings/Nope"), std::string::npos);
}

// Proves that Configure runs before Awake: awokeWithValue turns true if speed has already left its
// default of 1 by then. A recipe that sets speed to 1 would therefore leave it false.
class Speed : public hx::Component {
public:
    float speed = 1;
    bool awokeWithValue = false;
    void Configure(const hx::RecordReader& r) override { r.Field("speed", speed); }
    void Awake() override { awokeWithValue = speed != 1; }
};

// "Ball 3" states no layer, tag or children and takes them from "Ball". Its Speed entry is applied
// to the inherited component, so 9 replaces 2 and no second Speed appears.
TEST_F(ContentTest, TemplatesBuildFromRecipesWithBasesAndChildren) {
    // Gives layer 6 the name that the recipe uses; the test later expects the number 6 back.
    hx::Layers::SetName(6, "Bubble");
    Write("Templates/balls.json", R"({"templates": [
        {"name": "Ball", "layer": "Bubble", "tag": "Ball",
         "components": [{"type": "Speed", "speed": 2}],
         "children": [{"name": "Glow", "transform": {"position": [0, 1, 0]}}]},
        {"name": "Ball 3", "base": "Ball", "components": [{"type": "Speed", "speed": 9}]}
    ]})");
    engine->templates().RegisterComponent<Speed>("Speed");
    GameObject* parent = GameObject::Create("Field");
    // Moves the parent away from the origin so that local and world positions differ: Glow at
    // local (0, 1) must end up at world (5, 1).
    parent->transform().SetLocalPosition({5, 0, 0});
    GameObject* ball = engine->templates().Instantiate("Ball 3", &parent->transform());
    ASSERT_NE(ball, nullptr);
    EXPECT_EQ(ball->name, "Ball 3");
    EXPECT_EQ(ball->layer(), 6);
    EXPECT_EQ(ball->tag, "Ball");
    auto speeds = ball->GetComponents<Speed>();
    ASSERT_EQ(speeds.size(), 1u);  // the variant configures the base's component again
    EXPECT_EQ(speeds[0]->speed, 9);
    EXPECT_TRUE(speeds[0]->awokeWithValue);  // values arrive before Awake
    hx::Transform* glow = ball->transform().Find("Glow");
    ASSERT_NE(glow, nullptr);
    EXPECT_NEAR(glow->position().x, 5, 1e-5f);
    EXPECT_NEAR(glow->position().y, 1, 1e-5f);
}

TEST_F(ContentTest, UnknownTemplatesAndComponentTypesAreReported) {
    Write("Templates/bad.json", R"({"name": "Odd", "components": [{"type": "Nope"}]})");
    hx::Log::StartCapture();
    EXPECT_EQ(engine->templates().Instantiate("Missing"), nullptr);
    // The result is left unchecked; what counts here is the one logged line about the component
    // type.
    engine->templates().Instantiate("Odd");
    auto log = hx::Log::StopCapture();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[0].text, "Template not found: Missing");
    EXPECT_NE(log[1].text.find("unknown component type \"Nope\""), std::string::npos);
}

TEST_F(ContentTest, CodeBuildersAreTemplatesToo) {
    // The builder sets speed after AddComponent has returned, yet Awake must still see 4. So
    // Instantiate holds Awake back until the builder is done, whereas AddComponent on a plain
    // active object runs it at once.
    engine->templates().RegisterBuilder(
        "Marker", [](GameObject& go) { go.AddComponent<Speed>()->speed = 4; });
    GameObject* m = engine->templates().Instantiate("Marker");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->GetComponent<Speed>()->awokeWithValue);
}

}  // namespace
