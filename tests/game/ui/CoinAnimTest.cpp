/*
 * Follows a coin from StartAnim to its end: it grows from nothing, flies to a world position,
 * spins there, then calls back and deactivates itself. Deactivating it from outside cancels the
 * rest, callback included.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/CoinAnim.h"
#include "tests/game/ui/ScreenFixture.h"

namespace {

using hexpop::CoinAnim;

class CoinAnimTest : public screentest::ScreenTest {
protected:
    CoinAnim* Coin() {
        auto* go =
            hx::GameObject::CreateWith<hx::RectTransform>("Coin", &canvasObject->transform());
        return go->AddComponent<CoinAnim>();
    }
};

TEST_F(CoinAnimTest, TheCoinGrowsInReachesItsTargetAndIsPutAwayAfterItsSpins) {
    CoinAnim* coin = Coin();
    int arrived = 0;
    coin->StartAnim({300, 500, 0}, [&] { ++arrived; });
    EXPECT_FLOAT_EQ(coin->transform().localScale().x, 0) << "starts unseen";
    Seconds(1);
    EXPECT_NEAR(coin->transform().position().x, 300, 0.5f);
    EXPECT_NEAR(coin->transform().position().y, 500, 0.5f);
    EXPECT_EQ(arrived, 0) << "still spinning";
    // Six seconds in all, enough for the spins to end; the count also shows that the callback came
    // just once.
    Seconds(5);
    EXPECT_EQ(arrived, 1);
    EXPECT_FLOAT_EQ(coin->transform().localScale().x, 1);
    EXPECT_FALSE(coin->gameObject().activeSelf()) << "back in its pool";
}

TEST_F(CoinAnimTest, ACoinPutAwayInFlightNeverCallsBack) {
    CoinAnim* coin = Coin();
    int arrived = 0;
    coin->StartAnim({300, 500, 0}, [&] { ++arrived; });
    // Early in the flight, well before the callback is due.
    Seconds(0.2f);
    coin->gameObject().SetActive(false);
    // Longer than the six seconds in which an undisturbed coin calls back.
    Seconds(7);
    EXPECT_EQ(arrived, 0);
}

}  // namespace
