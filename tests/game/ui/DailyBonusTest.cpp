#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioBackend.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/popup/MenuManager.h"
#include "game/system/GameClock.h"
#include "game/system/ResourceStore.h"
#include "game/system/SceneLoader.h"
#include "game/system/StoredKeys.h"
#include "game/ui/DailyBonus.h"
#include "game/ui/DayHandle.h"
#include "tests/app/SimTestSupport.h"

extern char** environ;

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
    // Held weakly: the closed popup is destroyed 2 s after its hide.
    hx::Ref<DailyBonus> third(Show());
    MenuManager::instance()->BackKey();
    MenuManager::instance()->BackKey();
    engine->Step(180);
    EXPECT_EQ(ResourceStore::Get().Boost("ExtraMoves")->Resource, moves + 1);
    EXPECT_TRUE(!third || third->credited());
}

// A coin day flies coins into the coin counter with their sound; a boost day (which has no
// counter on the panel) shows its amount rising from the tile and flies no coins for it.
TEST_F(DailyBonusTest, OnlyCoinsFlyIntoTheCoinCounterABoostShowsItsOwnAmount) {
    auto* audio = engine->GetSubsystem<hx::Audio>();
    ASSERT_TRUE(audio && audio->nullBackend());
    struct Day {
        int day;
        bool coinsFly;
    };
    for (const Day d : {Day{0, true}, Day{1, true}, Day{2, false}}) {
        SCOPED_TRACE(testing::Message() << "day " << d.day);
        SetDay(d.day);
        DailyBonus* bonus = Show();
        ASSERT_NE(bonus, nullptr);
        audio->nullBackend()->ClearPlayed();
        bonus->Close();
        engine->Step(60);
        int coinSounds = 0;
        for (const auto& p : audio->nullBackend()->played()) coinSounds += p.clip == "coins";
        EXPECT_EQ(coinSounds, d.coinsFly ? 1 : 0);
        bool amountShown = false;
        for (hx::Text* t : engine->FindObjectsOfType<hx::Text>())
            amountShown |= t->text() == (d.coinsFly ? (d.day == 0 ? "+20" : "+30") : "+1");
        EXPECT_TRUE(amountShown);
        engine->Step(180);
    }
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

// The game killed while the bonus is open: the day has moved on, the reward is not paid yet.
// The game started again on the same preferences shows that reward again at the first map
// visit, pays it once, and the streak goes on from there.
class DailyBonusKilled : public ::testing::Test {
protected:
    static constexpr const char* kStoreVar = "HEXPOP_BONUS_KILL_DIR";

    // The game on the preferences in dir, at noon of the given day from 2024-06-01.
    static std::unique_ptr<hx::Engine> StartOn(const std::string& dir, int day) {
        hexpop::app::GameOptions options;
        options.common.contentDir = HEXPOP_CONTENT_DIR;
        options.common.dataDir = dir;
        hx::Log::SetConsole(false);
        auto engine = hexpop::app::CreateEngine(options);
        // The clock is the engine's: set once it exists.
        GameClock::SetNow(
            [day] { return GameClock::HeadlessEpoch() + std::chrono::hours(24 * day); });
        hexpop::app::StartBackends(*engine, options, nullptr);
        hexpop::app::RegisterGame(*engine);
        hexpop::TimeManager::SetWorldTimeEnabled(false);
        hexpop::app::CreatePersistentObjects();
        engine->Step(2);
        return engine;
    }
    // From the title to the map, as a player; the bonus shown there, if any.
    static DailyBonus* VisitMap(hx::Engine& engine) {
        hexpop::app::StartAtTitle(engine);
        engine.Step(30);
        hexpop::SceneLoader::instance()->GoToMap();
        engine.Step(240);
        return MenuManager::instance()->GetPopupOpened<DailyBonus>().As();
    }
    static int Coins() { return ResourceStore::Get().Coins()->Resource; }
    // This test binary again, as the game that gets killed: it opens the bonus on the map,
    // says so and waits for the kill.
    static void RunAndKill(const std::string& dir, int day) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        posix_spawn_file_actions_addclose(&actions, fds[1]);
        std::vector<std::string> vars;
        for (char** e = environ; *e; ++e) vars.emplace_back(*e);
        vars.push_back(std::string(kStoreVar) + "=" + dir);
        vars.push_back("HEXPOP_BONUS_KILL_DAY=" + std::to_string(day));
        std::vector<char*> envp;
        for (auto& v : vars) envp.push_back(v.data());
        envp.push_back(nullptr);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string filter = "--gtest_filter=DailyBonusKilled.TheGameThatIsKilled";
        char* argv[] = {self.data(), filter.data(), nullptr};
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, self.c_str(), &actions, nullptr, argv, envp.data()), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        std::string out;
        char chunk[512];
        ssize_t n;
        while (out.find("BONUS SHOWN\n") == std::string::npos &&
               (n = read(fds[0], chunk, sizeof chunk)) > 0)
            out.append(chunk, static_cast<size_t>(n));
        close(fds[0]);
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_NE(out.find("BONUS SHOWN\n"), std::string::npos) << "the game said: " << out;
        ASSERT_TRUE(WIFSIGNALED(status)) << "the game ended before it was killed";
    }
};

TEST_F(DailyBonusKilled, TheGameThatIsKilled) {
    const char* dir = std::getenv(kStoreVar);
    if (!dir) GTEST_SKIP() << "the game process of the kill test";
    auto engine = StartOn(dir, std::atoi(std::getenv("HEXPOP_BONUS_KILL_DAY")));
    ASSERT_NE(VisitMap(*engine), nullptr);
    std::cout << "BONUS SHOWN" << std::endl;
    for (;;) pause();
}

TEST_F(DailyBonusKilled, AShownRewardLostToAKillIsShownAgainAndPaidOnce) {
    if (std::getenv(kStoreVar)) GTEST_SKIP() << "inside the game process";
    struct Case {
        const char* name;
        int restartDay;  // the kill was on day 1 (the second tile)
    };
    for (const Case c : {Case{"started again the same day", 1}, Case{"three days later", 4}}) {
        SCOPED_TRACE(c.name);
        const std::string dir = ::testing::TempDir() + "bonus-kill-" +
                                std::to_string(c.restartDay) + "-" + std::to_string(getpid());
        std::filesystem::remove_all(dir);
        int start = 0;
        {
            // Day 0 collected as usual.
            auto engine = StartOn(dir, 0);
            DailyBonus* first = VisitMap(*engine);
            ASSERT_NE(first, nullptr);
            first->Close();
            engine->Step(180);
            start = Coins();
        }
        RunAndKill(dir, 1);
        {
            auto engine = StartOn(dir, c.restartDay);
            EXPECT_EQ(Coins(), start) << "nothing was paid before the kill";
            DailyBonus* again = VisitMap(*engine);
            ASSERT_NE(again, nullptr) << "the lost reward is offered again";
            EXPECT_EQ(again->rewardStreak, 1) << "the tile of the day it was lost on";
            again->Close();
            MenuManager::instance()->BackKey();
            engine->Step(180);
            EXPECT_EQ(Coins(), start + 30);
            EXPECT_EQ(engine->prefs().GetInt("Coins", 0), start + 30) << "stored at once";
        }
        {
            // Started again on the same day: paid once, whatever happens next.
            auto engine = StartOn(dir, c.restartDay);
            EXPECT_EQ(Coins(), start + 30);
            DailyBonus* next = VisitMap(*engine);
            if (c.restartDay == 1) {
                EXPECT_EQ(next, nullptr) << "the day's bonus was had";
            } else {
                // A later day has a bonus of its own: the next tile (1 ExtraMoves).
                ASSERT_NE(next, nullptr);
                EXPECT_EQ(next->rewardStreak, 2);
                next->Close();
                engine->Step(180);
                EXPECT_EQ(Coins(), start + 30);
            }
        }
        std::filesystem::remove_all(dir);
    }
}

}  // namespace
