/*
 * Checks that a charge reported to FunctionDefine reaches the coin balance through the listening
 * GameManager, and does so once. SetUp starts a new game for each test. The balance is compared
 * with its value before the charge, so the starting amount does not matter.
 */
#include <gtest/gtest.h>

#include <memory>

#include "app/GameSetup.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "game/system/GameManager.h"
#include "payment/Commodity.h"
#include "payment/FunctionDefine.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::Commodity;
using hexpop::FunctionDefine;
using hexpop::GameManager;

// The game as it starts, with the payment layer its persistent objects bring.
class ChargeCredit : public ::testing::Test {
protected:
    void SetUp() override {
        engine = simtest::StartGame();
        // The steps come before the checks, so the starting objects have run by the time the
        // payment layer is looked up.
        engine->Step(2);
        ASSERT_NE(FunctionDefine::Instance(), nullptr);
        ASSERT_TRUE(FunctionDefine::Instance()->configured()) << "the shipped payment file";
    }
    static Commodity Package(const std::string& productId) {
        Commodity c;
        c.id = 7;
        c.productID = productId;
        return c;
    }
    int Coins() { return GameManager::instance()->coins->Resource; }

    std::unique_ptr<hx::Engine> engine;
};

TEST_F(ChargeCredit, AConfirmedChargeCreditsItsPackageOnceAndAFailedOneNothing) {
    const int before = Coins();
    FunctionDefine::Instance()->OnChargeSucc(Package("coins_550"));
    EXPECT_EQ(Coins(), before + 550);
    // This names a real package, so a wrong credit would show as before + 1100.
    FunctionDefine::Instance()->OnChargeFailed(Package("coins_550"), 1, "declined", true);
    FunctionDefine::Instance()->OnChargeSucc(Package("no_such_package"));
    EXPECT_EQ(Coins(), before + 550);
}

TEST_F(ChargeCredit, AGameManagerSwitchedOffAndOnAgainIsCreditedOnce) {
    GameManager& game = *GameManager::instance();
    game.SetEnabled(false);
    const int before = Coins();
    FunctionDefine::Instance()->OnChargeSucc(Package("coins_100"));
    EXPECT_EQ(Coins(), before) << "a switched-off game manager is not listening";
    game.SetEnabled(true);
    // The extra round would reveal a listener added on each enabling but not removed: two of them
    // would credit 200, not 100.
    game.SetEnabled(false);
    game.SetEnabled(true);
    FunctionDefine::Instance()->OnChargeSucc(Package("coins_100"));
    EXPECT_EQ(Coins(), before + 100);
}

}  // namespace
