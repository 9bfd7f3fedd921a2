/*
 * Builds and runs a prize wheel whose outcome is decided by physics, not drawn beforehand. Build
 * makes the window and the wheel's body, and OnEnable loads the settings and lays the prizes out
 * on the wheel. A free, bought or advertisement spin ends up in StartSpin, whose routine pushes
 * and brakes the body, then passes the highest segment's index to CheckReward. That index is used
 * for both rewards and spinRewards, so the two lists must stay in the same order. isSpinning keeps
 * a second spin from starting and lets Update play the ticks.
 */
#include "game/ui/LuckySpin.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Records.h"
#include "engine/core/Templates.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/prefs/Prefs.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiImage.h"
#include "game/popup/MenuManager.h"
#include "game/popup/UiSounds.h"
#include "game/system/ResourceStore.h"
#include "game/system/StoredKeys.h"
#include "game/ui/AdReference.h"
#include "game/ui/AdsManager.h"
#include "game/ui/CustomButton.h"
#include "game/ui/PopupLayout.h"
#include "game/ui/RewardIcon.h"
#include "game/ui/RewardPopup.h"
#include "game/ui/RewardVisual.h"
#include "game/ui/UiBuilder.h"

namespace hexpop {

namespace {
using ui::kCentre;
constexpr float kWheelRadius = 330;
// Segment pictures are 190 high, so centred at 230 they reach out to 325, just inside the wheel's
// radius of 330.
constexpr float kSegmentDistance = 230;
constexpr int kLamps = 12;
}  // namespace

void RegisterSpinTemplates(hx::Templates& templates) {
    for (const char* resource :
         {"Coins", "Life", "Bomb", "ExtraMoves", "ExtraTime", "Multicolor", "Aim", "Rocket"}) {
        const std::string name = std::string("Spin ") + resource;
        // Skips names already registered, so calling this again adds nothing twice.
        if (templates.Has(name)) continue;
        const std::string sprite = RewardIconSprite(resource);
        // The builder runs later than this loop, so it captures its own copy of the sprite name.
        templates.RegisterBuilder(
            name,
            [sprite](hx::GameObject& go) {
                // The cast holds because the template is registered with RectTransform as its
                // transform type.
                auto* rt = static_cast<hx::RectTransform*>(&go.transform());
                rt->SetSizeDelta({150, 190});
                auto* visual = go.AddComponent<RewardVisual>();
                ui::Image(ui::Node("Picture", rt, {0.5f, 1}, {0, -55}, {110, 110}), sprite);
                visual->countText =
                    ui::FitLabel(ui::Node("Count", rt, {0.5f, 0}, {0, 35}, {150, 70}), "", 56);
            },
            "RectTransform");
    }
}

void LuckySpin::Build(hx::GameObject& go, LuckySpin& wheel) {
    ui::Window w = ui::BuildWindow(go, wheel, "Lucky wheel", {980, 1420});
    hx::RectTransform* panel = w.panel;
    hx::RectTransform* rim =
        ui::Node("Rim", panel, kCentre, {0, 120}, {2 * kWheelRadius + 60, 2 * kWheelRadius + 60});
    ui::Image(rim, "glow")->SetColor({1, 0.85f, 0.3f, 0.7f});
    for (int i = 0; i < kLamps; ++i) {
        // Sine for x and cosine for y start the lamps at the top and go clockwise: lamp index 3 of
        // 12 is at 90 degrees, on the right.
        const float a = static_cast<float>(i) * 2 * hx::kPi / kLamps;
        hx::RectTransform* lamp =
            ui::Node("Lamp " + std::to_string(i + 1), rim, kCentre,
                     hx::Vec2{std::sin(a), std::cos(a)} * (kWheelRadius + 10), {50, 50});
        hx::UiImage* image = ui::Image(lamp, "particle_circle");
        // Every other lamp starts dark. Lamps flips them all together, so neighbours stay
        // opposite.
        image->SetColor({1, 0.95f, 0.6f, i % 2 ? 0.0f : 1.0f});
        wheel.lights.emplace_back(image);
    }
    // Only this disc turns. The lamps and the pointer hang on the rim, its parent, and stay still
    // while the prizes laid out under the disc go round.
    hx::RectTransform* disc =
        ui::Node("Wheel", rim, kCentre, {0, 0}, {2 * kWheelRadius, 2 * kWheelRadius});
    ui::Image(disc, "ball_center");
    auto* body = disc->gameObject().AddComponent<hx::Rigidbody2D>();
    // No gravity and a frozen position leave the body free to do nothing but rotate about its
    // centre.
    body->SetGravityScale(0);
    body->SetConstraints(hx::ERigidbodyConstraints2D::FreezePosition);
    body->SetAngularDrag(0.05f);
    wheel.spin = &disc->gameObject();
    // The pointer at the top: the prize is the segment that ends highest.
    hx::RectTransform* pointer = ui::Node("Pointer", rim, {0.5f, 1}, {0, -10}, {90, 90});
    ui::Image(pointer, "icon_play")->transform().SetLocalRotation(-90);

    hx::RectTransform* buttons = ui::Node("Buttons", panel, {0.5f, 0}, {0, 170}, {860, 190});
    wheel.freeSpinButton = ui::Button(ui::Node("Free", buttons, kCentre, {0, 0}, {560, 190}),
                                      "button_green", "Free spin", 80);
    // Centred; moved aside when the advertisement button is offered beside it.
    hx::RectTransform* buy = ui::Node("Buy", buttons, kCentre, {0, 0}, {400, 190});
    wheel.buySpinButton = ui::Button(buy, "button_blue");
    ui::Image(ui::Node("Coin", buy, {0, 0.5f}, {70, 4}, {80, 80}), "coin");
    // The price is needed here before OnEnable has filled spinSettings, so the record is read
    // separately; without it the default cost is shown.
    auto settings = hx::Engine::Current().records().Load<SpinSettings>(SpinSettings::kPath);
    ui::FitLabel(
        ui::Node("Price", buy, kCentre, {55, 6}, {260, 130}),
        "Spin " + std::to_string(settings ? settings->costToSpin : SpinSettings{}.costToSpin), 68);
    wheel.rewardedAdButton = ui::Button(ui::Node("Ad", buttons, kCentre, {220, 0}, {380, 190}),
                                        "button_yellow", "Watch ad", 64);
}

// The settings must be in place before Layout reads the prizes from them. Layout runs only while
// rewards is empty, so enabling the popup again does not add a second set of segments.
void LuckySpin::OnEnable() {
    PopupWithCurrencyLabel::OnEnable();
    if (spin) rb = spin->GetComponent<hx::Rigidbody2D>();
    Bind(freeSpinButton, freeKey_, &LuckySpin::FreeSpin);
    Bind(buySpinButton, buyKey_, &LuckySpin::BuySpin);
    Bind(rewardedAdButton, adKey_, &LuckySpin::WatchAd);
    ShowButtons();
    if (auto record = hx::Engine::Current().records().Load<SpinSettings>(SpinSettings::kPath))
        spinSettings = *record;
    if (rewards.empty()) Layout();
    StartCoroutine(Lamps());
}

namespace {
std::shared_ptr<const AdReference> RewardedAd() {
    return AdReference::Load("Rewarded");
}
}  // namespace

void LuckySpin::ShowButtons() {
    // The stored value is 0 until FreeSpin sets it to 1, so a player with no stored spin gets the
    // free one.
    const bool free = StoredKeys::GetInt(StoredKeys::FreeSpin) == 0;
    // No advertisement to show, no button: a tap on it would do nothing.
    const AdsManager* ads = AdsManager::instance();
    const bool ad = !free && ads && ads->IsRewardedAvailable(RewardedAd());
    if (hx::Button* b = freeSpinButton.Get()) b->gameObject().SetActive(free);
    if (hx::Button* b = buySpinButton.Get()) {
        b->gameObject().SetActive(!free);
        // With an advertisement on offer the 400-wide buy button moves to -200 and ends at 0,
        // clear of the 380-wide advertisement button, which starts at 220 - 190 = 30.
        if (auto* rt = dynamic_cast<hx::RectTransform*>(&b->transform()))
            rt->SetAnchoredPosition({ad ? -200.0f : 0.0f, 0});
    }
    if (hx::Button* b = rewardedAdButton.Get()) b->gameObject().SetActive(ad);
}

void LuckySpin::Layout() {
    spinRewards = spinSettings.rewards;
    if (spinRewards.empty()) {
        hx::Log::Error("SpinSettings has no rewards: the wheel cannot turn up a prize");
        return;
    }
    hx::GameObject* wheel = spin.Get();
    if (!wheel) return;
    auto& templates = hx::Engine::Current().templates();
    const float step = 360.0f / static_cast<float>(spinRewards.size());
    for (size_t i = 0; i < spinRewards.size(); ++i) {
        const RewardSettingSpin& reward = spinRewards[i];
        hx::GameObject* go =
            templates.Has(reward.rewardVisualTemplate)
                ? templates.Instantiate(reward.rewardVisualTemplate, &wheel->transform())
                : nullptr;
        if (!go) {
            hx::Log::Error("Spin reward template not found: " + reward.rewardVisualTemplate);
            // A plain segment stands in for a missing template, so rewards keeps one entry for
            // each prize and the winning index still fits spinRewards.
            go = hx::GameObject::CreateWith<hx::RectTransform>("Segment", &wheel->transform());
            go->AddComponent<RewardVisual>();
        }
        // Turned about the wheel's centre: segment i at i steps clockwise from the top.
        const float degrees = step * static_cast<float>(i);
        // With eight prizes a step is 45 degrees, so segment 2 has 90 degrees and sits at (-230,
        // 0), left of the centre. The same angle turns the picture, so its top faces outwards.
        const float a = degrees * hx::kPi / 180;
        go->transform().SetLocalPosition(
            {-std::sin(a) * kSegmentDistance, std::cos(a) * kSegmentDistance, 0});
        go->transform().SetLocalRotation(degrees);
        auto* visual = go->GetComponent<RewardVisual>();
        visual->SetCount(reward.count);
        rewards.emplace_back(visual);
    }
}

// Floor, unlike a plain cast, keeps the sectors on both sides of 0 apart: 60 degrees gives 2, 10
// gives 0 and -10 gives -1. A cast would give 0 for both of the last two and lose a tick.
int LuckySpin::RotationMarker() const {
    const float z = rb ? rb->rotation() : (spin ? spin->transform().localRotation() : 0);
    return static_cast<int>(std::floor(z / kTickDegrees));
}

// The speed is taken without its sign, so the test works for either direction of turning.
bool LuckySpin::HasStopped(float angularVelocity) {
    return std::fabs(angularVelocity) < kStopAngularVelocity;
}

void LuckySpin::FreeSpin() {
    if (isSpinning || isClosing()) return;
    hx::Prefs& prefs = hx::Engine::Current().prefs();
    // The free spin is marked as used and saved before the wheel moves, so leaving the game in
    // mid-spin does not bring it back.
    prefs.SetInt(StoredKeys::FreeSpin, 1);
    prefs.Save();
    StartSpin();
}

void LuckySpin::BuySpin() {
    if (isSpinning || isClosing()) return;
    auto coins = ResourceStore::Get().Coins();
    // Too few coins: Consume opens the coin shop; the wheel stays as it is.
    if (!coins || !coins->Consume(spinSettings.costToSpin)) return;
    if (hx::Button* b = buySpinButton.Get()) ShowCoinsSpendFX(b->transform().position());
    StartSpin();
}

void LuckySpin::Spin() {
    if (isSpinning || isClosing()) return;
    StartSpin();
}

void LuckySpin::WatchAd() {
    if (isSpinning || isClosing()) return;
    AdsManager* ads = AdsManager::instance();
    if (!ads) return;
    // The advertisement may finish after the wheel is gone, so the callback tests its reference
    // first. It goes through Spin, which checks again that no spin is running and the popup is not
    // closing.
    hx::Ref<LuckySpin> self(this);
    ads->ShowAdByType(RewardedAd(), [self](const std::string&) {
        if (self) self->Spin();
    });
}

void LuckySpin::StartSpin() {
    // Layout leaves rewards empty when the settings hold no prizes or there is no wheel; spinning
    // then could not end in a prize.
    if (!rb || rewards.empty()) {
        hx::Log::Error("The lucky wheel has no wheel body or no prizes");
        return;
    }
    StartCoroutine(SpinRoutine());
}

void LuckySpin::LockButtons() {
    for (hx::Button* b :
         {freeSpinButton.Get(), buySpinButton.Get(), rewardedAdButton.Get(), closeButton.Get()})
        if (b) {
            b->SetInteractable(false);
            if (hx::Graphic* plate = b->targetGraphic())
                plate->SetColor(plate->color() * hx::Color{0.6f, 0.6f, 0.6f, 1});
        }
}

hx::Routine LuckySpin::SpinRoutine() {
    LockButtons();
    // With the default velocity of 4 the full torque lies between 3.2 and 8, which makes the place
    // where the wheel stops vary.
    const float randomVelocity = velocity * hx::Engine::Current().random().Range(0.8f, 2.0f);
    float t = 0;
    isSpinning = true;
    // Taken before the first push, so Update does not play a tick for a marker left from earlier.
    previousRotationMarker = RotationMarker();
    while (t < stoptime) {
        // Torque is added once per physics step and t grows by the same step, so the push does not
        // depend on the frame rate. With stoptime at 3, the torque is half its full value at t =
        // 1.5.
        co_await hx::FixedStep();
        if (!rb) co_return;
        rb->AddTorque(std::clamp(t / stoptime, 0.0f, 1.0f) * randomVelocity);
        t += hx::Time::fixedDeltaTime();
    }
    // The drag of 0.05 set in Build becomes 5 here.
    rb->SetAngularDrag(rb->angularDrag() * 100);
    // The routine ends with its popup, so the wait may read the wheel directly.
    co_await hx::WaitUntil([this] { return !rb || HasStopped(rb->angularVelocity()); });
    if (!rb) co_return;
    // Removes the last slow creep, so the segments rest while their heights are compared.
    rb->SetAngularVelocity(0);
    isSpinning = false;
    CheckReward(GetWinReward());
}

// Plays one tick when the marker has changed since the last frame, even if a fast wheel has
// crossed several sectors in between.
void LuckySpin::Update() {
    if (!isSpinning) return;
    const int marker = RotationMarker();
    if (marker != previousRotationMarker) {
        UiSounds::Play("luckySpin");
        previousRotationMarker = marker;
    }
}

hx::Routine LuckySpin::Lamps() {
    for (;;) {
        const float speed = rb ? std::fabs(rb->angularVelocity()) : 0;
        // The lamps blink faster with the wheel: 1 second apart at rest, 0.5 at 50 degrees per
        // second, and 0.1 from 90 upwards. The cap of 0.9 keeps the wait above zero, so the
        // endless loop yields on each round.
        co_await hx::WaitForSeconds(1 - std::min(speed / 100, 0.9f));
        for (auto& ref : lights)
            if (hx::UiImage* lamp = ref.Get()) {
                hx::Color c = lamp->color();
                // The exact comparison with 0 works because Build and this line give the lamps no
                // alpha other than 0 or 1.
                c.a = c.a == 0 ? 1.0f : 0.0f;
                lamp->SetColor(c);
            }
    }
}

int LuckySpin::GetWinReward() const {
    int best = -1;
    float highest = 0;
    for (size_t i = 0; i < rewards.size(); ++i) {
        const RewardVisual* visual = rewards[i].Get();
        if (!visual) continue;
        const float y = visual->transform().position().y;
        // The first segment found is taken whatever its height, so positions below 0 work too. If
        // no segment is left, the result is index 0.
        if (best < 0 || y > highest) {
            best = static_cast<int>(i);
            highest = y;
        }
    }
    return std::max(best, 0);
}

void LuckySpin::CheckReward(int index) {
    if (index < 0 || index >= static_cast<int>(spinRewards.size())) return;
    // The prize is copied before Close, so handing it to the reward popup does not depend on this
    // wheel's list.
    const RewardSettingSpin prize = spinRewards[static_cast<size_t>(index)];
    Close();
    auto* menus = MenuManager::instance();
    if (!menus) return;
    if (auto* popup = menus->ShowPopup<RewardPopup>().As()) popup->SetReward(prize);
}

void LuckySpin::DeclareFields(hx::PressFields& fields) {
    PopupWithCurrencyLabel::DeclareFields(fields);
    fields.Class("LuckySpin")
        .Field("freeSpinButton", freeSpinButton)
        .Field("buySpinButton", buySpinButton)
        .Field("rewardedAdButton", rewardedAdButton);
}

}  // namespace hexpop
