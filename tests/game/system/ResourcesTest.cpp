/*
 * Checks coins, lives, boosts, level progress and purchases against preferences kept in a real
 * database file. The fixture swaps the engine's preferences for that file, and OnDisk opens it a
 * second time, which separates values merely held in memory from values already written. Tests
 * that need popups, the game manager or the progress record call Boot first; the others use the
 * resource store directly.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "FrameFixture.h"
#include "game/system/IAPManager.h"
#include "game/system/ResourceStore.h"
#include "game/system/StoredKeys.h"

namespace {

namespace fs = std::filesystem;
using frame_test::FrameTest;
using hexpop::ResourceStore;
namespace Keys = hexpop::StoredKeys;

// Preferences in an SQLite file, read back through a second store as a restarted game would.
class StoredResourcesTest : public FrameTest {
protected:
    // The base set-up creates the engine whose preferences are replaced here, so it has to run
    // first. The swap comes before a test touches a resource, so resources load from the file.
    void SetUp() override {
        FrameTest::SetUp();
        file =
            fs::temp_directory_path() /
            ("hexpop-prefs-" +
             std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + ".db");
        // The file name carries the test's name, which keeps tests apart. A file left by an
        // interrupted run would spoil the first-run defaults, so it is removed before the store
        // opens it.
        fs::remove(file);
        engine->SetPrefs(std::make_unique<hx::SqlitePrefs>(file.string()));
    }
    void TearDown() override {
        // Destroying the engine lets go of its preferences before the file is deleted; some
        // platforms refuse to remove a file that is still open.
        FrameTest::TearDown();
        fs::remove(file);
    }
    // What a fresh process would read from the file now, without a clean exit first.
    int OnDisk(const std::string& key, int missing = -999) {
        // The fallback of -999 is no value the game stores here, so it tells a key that was never
        // written from one written as 0.
        hx::SqlitePrefs reread(file.string());
        return reread.GetInt(key, missing);
    }
    fs::path file;
};

TEST_F(StoredResourcesTest, AFirstRunReadsTheDefaultsOfEveryStoredKey) {
    auto& store = ResourceStore::Get();
    EXPECT_EQ(store.Coins()->Resource, 200);      // GameSettings.coins
    EXPECT_EQ(store.Life()->Resource, 5);         // GameSettings.MaxLife
    EXPECT_EQ(store.Boost("Bomb")->Resource, 1);  // its startCount
    EXPECT_EQ(store.Boost("Bomb")->ResourceName(), "Boost_Bomb");
    struct Case {
        const char* key;
        int value;
    };
    // Nothing has been stored yet, so these values come from the defaults of the keys themselves.
    // "LevelScore7" stands for the keys that are built from a level number.
    for (Case c :
         {Case{"Level", 1}, Case{"OpenLevel", 1}, Case{"test", 0}, Case{"RewardStreak", -1},
          Case{"FreeSpin", 0}, Case{"Music", 1}, Case{"Sound", 1}, Case{"soundVolume", 0},
          Case{"musicVolume", 0}, Case{"npa", -1}, Case{"LevelScore7", 0}}) {
        SCOPED_TRACE(c.key);
        EXPECT_EQ(Keys::GetInt(c.key), c.value);
    }
    EXPECT_FLOAT_EQ(Keys::GetFloat("ElapsedTime"), 0);
    EXPECT_EQ(Keys::GetString("OpenLevelName"), "");
}

TEST_F(StoredResourcesTest, ABoostWithoutAnEntryFailsWithBoostNotFound) {
    EXPECT_THROW(ResourceStore::Get().Boost("NoSuchBoost"), std::runtime_error);
}

TEST_F(StoredResourcesTest, ConsumingMoreCoinsThanHeldChangesNothingAndOpensTheCoinShop) {
    Boot();
    auto coins = ResourceStore::Get().Coins();
    coins->Set(4);
    std::vector<int> told;
    coins->OnResourceUpdate.Subscribe(hexpop::CallbackKey::OfOwner(this),
                                      [&](int v) { told.push_back(v); });
    // The subscription was made after Set(4), so `told` holds only what Consume reports: nothing
    // for the refused 5, then one 0 for the accepted 4.
    EXPECT_FALSE(coins->Consume(5));
    EXPECT_EQ(coins->Resource, 4);
    EXPECT_TRUE(told.empty());
    EXPECT_NE(menus().GetPopupOpened<hexpop::CoinsShop>(), nullptr);

    EXPECT_TRUE(coins->Consume(4));
    EXPECT_EQ(coins->Resource, 0);
    EXPECT_EQ(told, (std::vector<int>{0}));
    EXPECT_EQ(OnDisk("Coins"), 0);  // Consume writes through
}

TEST_F(StoredResourcesTest, AddStoresWithoutWritingThroughAndSetWritesThrough) {
    auto life = ResourceStore::Get().Life();
    life->Set(2);
    EXPECT_EQ(OnDisk("Life"), 2);
    life->Add(1);
    EXPECT_EQ(life->Resource, 3);
    // After Add the preferences in memory say 3 while the file still says 2. The file catches up
    // with the next call that writes through, here RestoreLifes, which fills the lives to 5.
    EXPECT_EQ(engine->prefs().GetInt("Life"), 3);
    EXPECT_EQ(OnDisk("Life"), 2);
    life->RestoreLifes();
    EXPECT_EQ(OnDisk("Life"), 5);
}

TEST_F(StoredResourcesTest, AResourceReloadsItselfASecondAfterItIsFirstUsed) {
    auto coins = ResourceStore::Get().Coins();
    // The resource has already loaded 200 and does not notice this write. It still shows 200 after
    // 0.5 seconds and takes over 77 by 1.1 seconds, once the reload has run.
    engine->prefs().SetInt("Coins", 77);  // written behind its back, as by another part
    engine->RunFor(0.5f);
    EXPECT_EQ(coins->Resource, 200);
    engine->RunFor(0.6f);
    EXPECT_EQ(coins->Resource, 77);
}

TEST_F(StoredResourcesTest, SaveLevelUnlocksTheNextLevelAndKeepsTheBestScore) {
    Boot();
    auto& data = *hexpop::GameDataManager::instance();
    struct Case {
        const char* what;
        int storedLevel, storedScore, level, score;
        int expectLevel, expectScore;
    };
    // The level becomes the larger of the stored one and the finished one plus one: 5 and 7 give
    // 8, 10 and 3 stay at 10. The score becomes the larger of old and new. The cases share one
    // engine, but each sets both stored values itself.
    for (Case c : {Case{"lower score is not kept", 5, 1000, 7, 900, 8, 1000},
                   Case{"an old level keeps progress", 10, 0, 3, 400, 10, 400},
                   Case{"better score replaces", 2, 300, 2, 800, 3, 800}}) {
        SCOPED_TRACE(c.what);
        engine->prefs().SetInt("Level", c.storedLevel);
        engine->prefs().SetInt(Keys::LevelScoreKey(c.level), c.storedScore);
        data.SaveLevel(c.level, c.score);
        // What the map opens up to: a replayed old level takes no level reached away.
        EXPECT_EQ(data.Level, c.expectLevel);
        EXPECT_EQ(OnDisk("Level"), c.expectLevel);
        EXPECT_EQ(OnDisk(Keys::LevelScoreKey(c.level)), c.expectScore);
    }
}

TEST_F(StoredResourcesTest, TheProgressRecordReadsTheStoredLevelWhenEnabled) {
    // Stored before Boot, because the record reads the level when it is enabled.
    engine->prefs().SetInt("Level", 6);
    Boot();
    EXPECT_EQ(hexpop::GameDataManager::instance()->Level, 6);
}

// The charge handlers are given this local type, so all they can rely on is its productID.
struct Commodity {
    std::string productID;
};

TEST_F(StoredResourcesTest, APurchaseCreditsItsCoinsOnceAndSavesThemAtOnce) {
    Boot();
    std::vector<int> credited;
    gm().purchaseSucceded.Subscribe(hexpop::CallbackKey::OfOwner(this),
                                    [&](int n) { credited.push_back(n); });
    const int before = gm().coins->Resource;
    gm().OnChargeSuccess(Commodity{"coins_550"});
    EXPECT_EQ(gm().coins->Resource, before + 550);
    EXPECT_EQ(credited, (std::vector<int>{550}));
    // On disk already: a crash right now keeps the paid coins.
    EXPECT_EQ(OnDisk("Coins"), before + 550);

    gm().PurchaseSucceded(std::string("coins_100"));
    // 550 from the first purchase and 100 from the second.
    EXPECT_EQ(OnDisk("Coins"), before + 650);
    EXPECT_EQ(credited, (std::vector<int>{550, 100}));
}

TEST_F(StoredResourcesTest, AnUnknownOrFailedChargeCreditsNothing) {
    Boot();
    int raised = 0;
    gm().purchaseSucceded.Subscribe(hexpop::CallbackKey::OfOwner(this), [&](int) { ++raised; });
    const int before = gm().coins->Resource;
    gm().OnChargeSuccess(Commodity{"coins_999999"});
    gm().OnChargeFailed(Commodity{"coins_550"});
    EXPECT_EQ(gm().coins->Resource, before);
    EXPECT_EQ(raised, 0);
    // Still the fallback: a charge that credits nothing does not even write the unchanged balance.
    EXPECT_EQ(OnDisk("Coins"), -999);
}

TEST_F(StoredResourcesTest, ReEnablingTheGameManagerRegistersTheChargeHandlersOnce) {
    int registered = 0;
    auto& hooks = hexpop::GameHooks::Get();
    // The hooks are set before Boot, since the game manager registers its handlers when it is
    // enabled. The counter stands for the number of handlers registered at the moment.
    hooks.subscribeCharges = [&](hexpop::GameManager&) { ++registered; };
    hooks.unsubscribeCharges = [&](hexpop::GameManager&) {
        // Held at zero, so unsubscribing while nothing is registered does not hide a later double
        // registration.
        registered = std::max(0, registered - 1);
    };
    Boot();
    gm().SetEnabled(false);
    gm().SetEnabled(true);
    gm().SetEnabled(true);
    EXPECT_EQ(registered, 1);
    gm().SetEnabled(false);
    EXPECT_EQ(registered, 0);
}

// The store glue starts once, when the game manager does, and sells
// nothing: coins bought for money come through the deposit layer.
TEST_F(StoredResourcesTest, TheStoreServiceStartsOnceWithTheShopsProductsAndSellsNothing) {
    // The store objects exist before Boot, so they are there when the game manager starts.
    auto* store = hx::GameObject::Create("Store");
    auto* iap = store->AddComponent<hexpop::IAPManager>();
    store->AddComponent<hexpop::InitializeGamingServices>();
    Boot();
    engine->Step(2);
    EXPECT_EQ(iap->initializations(), 1);
    ASSERT_NE(iap->service(), nullptr);
    const int coins = gm().coins->Resource;
    for (const auto& item : gm().shopItems) {
        iap->BuyProduct(item.productID);
        EXPECT_EQ(iap->service()->GetProductLocalizedPriceString(item.productID), "");
    }
    // Two more frames give a credit that arrives late the chance to show up in the balance.
    engine->Step(2);
    EXPECT_EQ(gm().coins->Resource, coins);
}

}  // namespace
