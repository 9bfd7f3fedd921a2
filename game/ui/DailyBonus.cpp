#include "game/ui/DailyBonus.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/system/GameClock.h"
#include "game/system/ResourceStore.h"
#include "game/system/StoredKeys.h"
#include "game/ui/CustomButton.h"
#include "game/ui/DayHandle.h"
#include "game/ui/DayToggle.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/RewardIcon.h"
#include "game/ui/TopPanel.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {
using ui::kCentre;
using ui::kInk;
constexpr int kDays = 7;
}  // namespace

void DailyBonus::Build(hx::GameObject& go, DailyBonus& popup) {
    ui::Window w = ui::BuildWindow(go, popup, "Daily bonus", {960, 1240}, false);
    hx::RectTransform* panel = w.panel;
    ui::FitLabel(ui::Node("Caption", panel, kCentre, {0, 420}, {800, 90}),
                 "Come back every day for a bigger gift!", 50, kInk);
    auto settings = LoadSettings(DailyBonusSettings::kPath);
    for (int i = 0; i < kDays; ++i) {
        // Four tiles on the first row, three centred on the second.
        const int row = i < 4 ? 0 : 1;
        const int inRow = row == 0 ? 4 : 3;
        const int col = row == 0 ? i : i - 4;
        const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * 215;
        const float y = row == 0 ? 170.0f : -150.0f;
        hx::RectTransform* tile =
            ui::Node("Day " + std::to_string(i + 1), panel, kCentre, {x, y}, {200, 290});
        auto* plate = tile->gameObject().AddComponent<hx::UiImage>();
        plate->SetSprite("panel_slot");
        plate->type = hx::UiImage::EType::Sliced;
        plate->raycastTarget = false;
        auto* look = tile->gameObject().AddComponent<DayToggle>();
        look->passed = "panel_slot";
        look->current = "button_yellow";
        auto* day = tile->gameObject().AddComponent<DayHandle>();
        day->dayText = ui::FitLabel(ui::Node("Day", tile, {0.5f, 1}, {0, -40}, {180, 60}), "", 44);
        const std::string resource = i < static_cast<int>(settings.rewards.size())
                                         ? settings.rewards[static_cast<size_t>(i)].resource
                                         : std::string("Coins");
        hx::UiImage* icon = ui::Image(ui::Node("Icon", tile, kCentre, {0, 10}, {120, 120}),
                                      RewardIconSprite(resource));
        icon->gameObject().AddComponent<DayToggle>();
        day->coinsCountText =
            ui::FitLabel(ui::Node("Count", tile, {0.5f, 0}, {0, 45}, {180, 70}), "", 56);
        hx::RectTransform* tick = ui::Node("Check", tile, {0.5f, 0}, {0, 50}, {90, 90});
        ui::Image(tick, "icon_check");
        day->check = &tick->gameObject();
        day->sparkleTemplate = "";
        popup.dayHandles.emplace_back(day);
    }
    popup.closeButton = ui::Button(ui::Node("Collect", panel, {0.5f, 0}, {0, 180}, {560, 190}),
                                   "button_green", "Collect", 84);
}

DailyBonusSettings DailyBonus::LoadSettings(const std::string& path) {
    if (auto record = hx::Engine::Current().records().Load<DailyBonusSettings>(path))
        return *record;
    return {};
}

int DailyBonus::GetRewardStreak() {
    return hx::Engine::Current().prefs().GetInt(StoredKeys::RewardStreak, -1);
}

int DailyBonus::UpdateRewardStreak() {
    const int tiles = std::max(1, static_cast<int>(dayHandles.size()));
    hx::Prefs& prefs = hx::Engine::Current().prefs();
    // A reward shown before and never collected (the game was killed with the bonus open)
    // comes back first, whatever day it is now; the streak moves on at the next showing.
    if (const int pending = PendingReward(); pending >= 0) {
        if (pending < tiles) return pending;
        // A tile that no longer exists cannot be shown: let it go rather than offer it forever.
        hx::Log::Warning("Stored \"DailyBonusPending\" names no day tile: " +
                         std::to_string(pending));
        prefs.DeleteKey(StoredKeys::DailyBonusPending);
        prefs.Save();
    }
    const GameClock::Date today = GameClock::Today();
    const std::string stored = prefs.GetString(StoredKeys::DailyBonusDay,
                                               GameClock::Format(GameClock::AddDays(today, -1)));
    auto taken = GameClock::Parse(stored);
    if (!taken) {
        // A damaged date must not lock the bonus away for good: it counts as yesterday.
        hx::Log::Warning("Stored \"DailyBonusDay\" is not a date: \"" + stored + "\"");
        taken = GameClock::AddDays(today, -1);
    }
    const int streak = GetRewardStreak();
    if (today > *taken) {
        const int next = (((streak + 1) % tiles) + tiles) % tiles;
        prefs.SetString(StoredKeys::DailyBonusDay, GameClock::Format(today));
        prefs.SetInt(StoredKeys::RewardStreak, next);
        // Saved with the day: a day moved on is never a reward lost.
        prefs.SetInt(StoredKeys::DailyBonusPending, next);
        prefs.Save();
        return next;
    }
    // Shown again on the same day (or a stored streak out of range): a tile that exists.
    return ((streak % tiles) + tiles) % tiles;
}

int DailyBonus::PendingReward() {
    return hx::Engine::Current().prefs().GetInt(StoredKeys::DailyBonusPending, -1);
}

void DailyBonus::OnEnable() {
    PopupWithCurrencyLabel::OnEnable();
    settings = LoadSettings(DailyBonusSettings::kPath);
    if (settings.rewards.size() < dayHandles.size())
        hx::Log::Error("DailyBonusSettings has " + std::to_string(settings.rewards.size()) +
                       " rewards for " + std::to_string(dayHandles.size()) + " days");
    rewardStreak = UpdateRewardStreak();
    for (size_t i = 0; i < dayHandles.size(); ++i) {
        DayHandle* day = dayHandles[i].Get();
        if (!day) continue;
        day->SetDay(static_cast<int>(i) + 1,
                    i < settings.rewards.size() ? settings.rewards[i] : RewardSetting{});
        const int index = static_cast<int>(i);
        day->SetStatus(index < rewardStreak    ? EDailyStatus::passed
                       : index == rewardStreak ? EDailyStatus::current
                                               : EDailyStatus::locked);
    }
}

void DailyBonus::Close() {
    // One credit however the popup is closed and however often: the close button, the back
    // key, a second tap while the reward flies.
    if (credited_ || isClosing()) return;
    credited_ = true;
    hx::Vec3 from = transform().position();
    int count = 0;
    std::string paid;
    hx::Prefs& prefs = hx::Engine::Current().prefs();
    // Only the reward still waiting is paid: a bonus shown again after its day was collected
    // gives nothing more.
    if (rewardStreak >= 0 && rewardStreak < static_cast<int>(dayHandles.size()) &&
        PendingReward() == rewardStreak)
        if (DayHandle* day = dayHandles[static_cast<size_t>(rewardStreak)].Get()) {
            const RewardSetting& reward = day->RewardData();
            // The credit and the end of the wait reach the disk in one save.
            prefs.DeleteKey(StoredKeys::DailyBonusPending);
            if (auto resource = ResourceStore::Get().Find(reward.resource)) {
                count = reward.count;
                paid = resource->ResourceName();
                resource->Add(count);
            } else {
                hx::Log::Error("Daily bonus reward names no resource: " + reward.resource);
            }
            prefs.Save();
        }
    for (auto& handle : dayHandles)
        if (DayHandle* day = handle.Get(); day && day->DailyStatus() == EDailyStatus::current) {
            from = day->transform().position();
            break;
        }
    TopPanel* panel = topPanel.Get();
    if (count == 0 || !panel || !panel->gameObject().activeInHierarchy()) {
        PopupWithCurrencyLabel::Close();
        return;
    }
    hx::Ref<DailyBonus> self(this);
    auto close = [self] {
        if (self) self->PopupWithCurrencyLabel::Close();
    };
    const std::string amount = "+" + std::to_string(count);
    // Coins and lives fly into their counters; a boost, which has no counter there, shows
    // its amount rising from the tile instead of coins flying for it.
    if (paid == "Life") {
        panel->AnimateLife(from, amount, close);
    } else if (paid == "Coins") {
        panel->AnimateCoins(from, amount, close);
    } else {
        panel->PopupText(from, amount);
        close();
    }
}

void DailyBonus::DeclareFields(hx::PressFields& fields) {
    PopupWithCurrencyLabel::DeclareFields(fields);
    fields.Class("DailyBonus").Field("collectButton", closeButton).Field("dayHandles", dayHandles);
}

}  // namespace hexpop
