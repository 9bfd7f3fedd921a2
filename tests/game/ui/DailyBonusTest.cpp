#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "game/popup/MenuManager.h"
#include "game/system/GameClock.h"
#include "game/system/ResourceStore.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"
#include "game/ui/DailyBonus.h"
#include "game/ui/DayHandle.h"
#include "tests/app/SimTestSupport.h"

namespace {

using hexpop::DailyBonus;
using hexpop::EDailyStatus;
using hexpop::GameClock;
using hexpop::MenuManager;
using hexpop::ResourceStore;
namespace StoredKeys = hexpop::StoredKeys;

// The shipped seven days: 20, 30 coins, 1 ExtraMoves, 50 coins, 1 Bomb, 80 coins,
// 2 Multicolor.
class DailyBonusTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine = simtest::StartGame();
        SetDay(0);
        engine->Step(2);
    }
    void TearDown() override { engine.reset(); }
    // Noon of a day counted from 2024-06-01 (the clock of this engine).
    static void SetDay(int day) {
        GameClock::SetNow(
            [day] { return GameClock::HeadlessEpoch() + std::chrono::hours(24 * day); });
    }
    DailyBonus* Show() {
        auto ref = MenuManager::instance()->ShowPopup<DailyBonus>();
        engine->Step(60);
        return ref.As();
    }
    // The tile index of each status, as shown.
    static std::string Tiles(DailyBonus& bonus) {
        std::string out;
        for (auto& h : bonus.dayHandles) switch (h->DailyStatus()) {
                case EDailyStatus::passed:
                    out += 'x';
                    break;
                case EDailyStatus::current:
                    out += 'O';
                    break;
                case EDailyStatus::locked:
                    out += '.';
                    break;
            }
        return out;
    }
    void CloseAndWait(DailyBonus& bonus) {
        bonus.Close();
        engine->Step(180);
    }
    int Coins() { return ResourceStore::Get().Coins()->Resource; }
    std::unique_ptr<hx::Engine> engine;
};

// One tile further per day on which the bonus is shown; a day shown twice and skipped days
// do not move it more than one; after the last tile it starts again.
TEST_F(DailyBonusTest, TheStreakAdvancesOneTilePerDayShownAndStartsAgainAfterTheLast) {
    struct Step {
        int day;
        const char* tiles;
    };
    const Step steps[] = {
        {0, "O......"}, {0, "O......"}, {1, "xO....."},  {5, "xxO...."},  {6, "xxxO..."},
        {7, "xxxxO.."}, {8, "xxxxxO."}, {30, "xxxxxxO"}, {31, "O......"},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(testing::Message() << "day " << s.day);
        SetDay(s.day);
        DailyBonus* bonus = Show();
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(Tiles(*bonus), s.tiles);
        EXPECT_EQ(engine->prefs().GetString(StoredKeys::DailyBonusDay, ""),
                  GameClock::Format(GameClock::Today()));
        CloseAndWait(*bonus);
    }
}

// However it is closed and however often, today's reward is credited once.
TEST_F(DailyBonusTest, TodaysRewardIsCreditedOnceWhateverClosesIt) {
    const int before = Coins();
    DailyBonus* bonus = Show();
    ASSERT_NE(bonus, nullptr);
    EXPECT_EQ(Coins(), before) << "nothing is given before the close";
    bonus->Close();
    bonus->Close();
    MenuManager::instance()->BackKey();
    bonus->closeButton->Click();
    engine->Step(180);
    EXPECT_EQ(Coins(), before + 20);
    EXPECT_EQ(MenuManager::instance()->GetPopupOpened<DailyBonus>().As(), nullptr);
    EXPECT_EQ(engine->prefs().GetInt("Coins", 0), before + 20) << "stored at once";

    // Day three pays a boost.
    SetDay(1);
    CloseAndWait(*Show());
    SetDay(2);
    const int moves = ResourceStore::Get().Boost("ExtraMoves")->Resource;
    DailyBonus* third = Show();
    MenuManager::instance()->BackKey();
    MenuManager::instance()->BackKey();
    engine->Step(180);
    EXPECT_EQ(ResourceStore::Get().Boost("ExtraMoves")->Resource, moves + 1);
    EXPECT_TRUE(third == nullptr || third->credited());
}

// The day is stored in the game's one form and read back also from the forms of a device
// culture that older installs wrote; a broken value counts as yesterday.
TEST_F(DailyBonusTest, TheStoredDayIsReadInEitherFormAndABrokenOneGivesTheBonus) {
    struct Case {
        const char* stored;
        bool newDay;
    };
    // Today is 2024-06-01.
    const Case cases[] = {
        {"06/01/2024", false},           {"05/31/2024", true},  {"6/1/2024 12:00:00 AM", false},
        {"5/31/2024 12:00:00 AM", true}, {"2024-06-01", false}, {"2024-05-31T00:00:00", true},
        {"01.06.2024 00:00:00", false},  {"31.05.2024", true},  {"not a date", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        engine->prefs().SetString(StoredKeys::DailyBonusDay, c.stored);
        engine->prefs().SetInt(StoredKeys::RewardStreak, 2);
        DailyBonus* bonus = Show();
        ASSERT_NE(bonus, nullptr);
        EXPECT_EQ(bonus->rewardStreak, c.newDay ? 3 : 2);
        EXPECT_EQ(engine->prefs().GetString(StoredKeys::DailyBonusDay, ""),
                  c.newDay ? "06/01/2024" : c.stored);
        CloseAndWait(*bonus);
    }
}

TEST_F(DailyBonusTest, TheFirstMapVisitOffersTheBonusOnce) {
    hexpop::app::StartAtTitle(*engine);
    engine->Step(30);
    hexpop::SceneLoader::instance()->GoToMap();
    engine->Step(240);
    DailyBonus* bonus = MenuManager::instance()->GetPopupOpened<DailyBonus>().As();
    ASSERT_NE(bonus, nullptr);
    CloseAndWait(*bonus);
    hexpop::SceneLoader::instance()->GoMain();
    engine->Step(240);
    hexpop::SceneLoader::instance()->GoToMap();
    engine->Step(240);
    EXPECT_EQ(MenuManager::instance()->GetPopupOpened<DailyBonus>().As(), nullptr)
        << "offered once a day";
}

}  // namespace
