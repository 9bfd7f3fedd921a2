#include <gtest/gtest.h>

#include <memory>

#include "base/Singleton.h"
#include "engine/core/Engine.h"
#include "tests/support/QuietEngine.h"

namespace {

// A singleton that counts how many of its kind have gone.
class Probe : public hexpop::Singleton<Probe> {
public:
    ~Probe() override { ++gone; }
    int value = 0;
    static inline int gone = 0;
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = hexpop::testsupport::QuietEngine();
        Probe::gone = 0;
    }
    std::unique_ptr<hx::Engine> engine;
};

TEST_F(SingletonTest, AResetInstanceStaysUsableByItsHoldersUntilTheEngineGoes) {
    Probe& first = Probe::instance();
    first.value = 7;
    Probe::ResetInstance();
    EXPECT_FALSE(Probe::HasInstance());
    EXPECT_EQ(Probe::gone, 0);
    EXPECT_EQ(first.value, 7);  // a holder of the old reference still reads it
    first.value = 8;            // and writes it

    Probe& second = Probe::instance();
    EXPECT_NE(&second, &first);
    EXPECT_EQ(second.value, 0);
    second.value = 9;
    Probe::ResetInstance();
    Probe::ResetInstance();  // with none stored: nothing to keep
    EXPECT_EQ(Probe::gone, 0);
    EXPECT_EQ(first.value, 8);
    EXPECT_EQ(second.value, 9);
    EXPECT_NE(&Probe::instance(), &second);

    engine.reset();
    EXPECT_EQ(Probe::gone, 3);  // both forgotten ones and the current one, once each
}

TEST_F(SingletonTest, AnObjectMadeTheInstanceByInitIsNeverDeletedByTheSingleton) {
    {
        Probe owned;
        owned.Init();
        EXPECT_EQ(&Probe::instance(), &owned);
        Probe::ResetInstance();
        EXPECT_NE(&Probe::instance(), &owned);
        engine.reset();
        EXPECT_EQ(Probe::gone, 1);  // the one the singleton built
    }
    EXPECT_EQ(Probe::gone, 2);  // the caller's own, when the caller lets it go
}

}  // namespace
