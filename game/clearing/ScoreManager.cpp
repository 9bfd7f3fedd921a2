/*
 * Keeps the running score and tells its receiver each new total. Connect hooks AddScore into the
 * grid's callback; SetMultiplier queues timed factors that AddScore multiplies together, while the
 * combo factor is read from the curve at the current combo count. Totals are clamped to the int
 * range, and a gain can also start a pooled floating text.
 */
#include "game/clearing/ScoreManager.h"

#include <climits>
#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Records.h"
#include "engine/core/Transform.h"
#include "game/clearing/IScoreMultiplierLabel.h"
#include "game/clearing/ScoreAnim.h"
#include "game/shooting/LevelGridManager.h"
#include "game/shooting/PoolObject.h"
#include "game/system/GameManager.h"
#include "game/system/GameplaySettings.h"

namespace hexpop {

namespace {

int Saturate(int64_t v) {
    if (v > INT_MAX) return INT_MAX;
    if (v < INT_MIN) return INT_MIN;
    return static_cast<int>(v);
}

}  // namespace

// With neither a game manager nor a loadable settings record, the defaults stay: popups on, and an
// empty curve that ComboFactor reads as 1.
void ScoreManager::OnEnable() {
    if (GameManager* gm = GameManager::instance()) {
        ApplySettings(gm->GameplaySettings());
    } else if (auto s = hx::Engine::Current().records().Load<GameplaySettings>(
                   GameplaySettings::kPath)) {
        ApplySettings(*s);
    }
}

void ScoreManager::ApplySettings(const GameplaySettings& settings) {
    showScorePopup = settings.showScorePopup;
    curve = settings.ScoreMultiplierCurve;
}

void ScoreManager::Connect(LevelGridManager& grid) {
    hx::Ref<ScoreManager> self = this;
    grid.addScore = [self](int value, hx::Vec3 pos, bool combo) {
        if (ScoreManager* s = self.Get()) s->AddScore(value, pos, combo);
    };
}

int ScoreManager::CurrentMultiplier() const {
    int64_t m = 1;
    // Clamping after each factor keeps m within int, so the next 64-bit product cannot overflow.
    for (int v : multiplierQueue) m = Saturate(m * v);
    return static_cast<int>(m);
}

int ScoreManager::ComboFactor() const {
    // Truncation as an integer cast does it: 2.9 counts as 2.
    float c = curve.empty() ? 1.0f : curve.Evaluate(static_cast<float>(_comboCount));
    // Written as a negated test so that NaN fails it too; casting NaN or an out-of-range float to
    // int is undefined.
    if (!(c > static_cast<float>(INT_MIN) && c < static_cast<float>(INT_MAX))) return 0;
    return static_cast<int>(c);
}

// With multipliers 2 and 3 queued and a curve value of 2.9, 10 points become 10 * 6 * 2 = 120. The
// big text depends on the multipliers alone, not on the combo.
void ScoreManager::AddScore(int scoreUpdated, hx::Vec3 pos, bool considerCombo) {
    const int m = CurrentMultiplier();
    const int c = considerCombo ? ComboFactor() : 1;
    // Saturating: a long combo with stacked multipliers must not wrap the score negative.
    const int gained = Saturate(static_cast<int64_t>(m) * scoreUpdated * c);
    score = Saturate(static_cast<int64_t>(score) + gained);
    if (updateScore) updateScore(score);
    if (showScorePopup) AnimateScore(gained, pos, m > 1 ? "ScoreBig" : "Score");
}

void ScoreManager::SetMultiplier(int m) {
    multiplierQueue.push_back(m);
    // One pop is scheduled per push, all with the same delay, so the front entry is the one that
    // is due.
    Invoke([this] { DequeueMultiplier(); }, kMultiplierSeconds);
}

void ScoreManager::DequeueMultiplier() {
    if (!multiplierQueue.empty()) multiplierQueue.pop_front();
}

void ScoreManager::CheckMultiplier(const std::vector<Ball*>& balls) {
    int s = 0;
    for (Ball* b : balls) s += IScoreMultiplierLabel::Of(b);
    // Labels add up within one group: 2 and 3 queue a single 5. A sum of 0 is not queued, as it
    // would zero the whole product.
    if (s >= 1) SetMultiplier(s);
}

void ScoreManager::SetScore(int s) {
    score = s;
    if (updateScore) updateScore(score);
}

void ScoreManager::AnimateScore(int value, hx::Vec3 pos, const std::string& templateName) {
    hx::GameObject* go = PoolObject::GetPool(templateName);
    if (!go) return;
    go->transform().SetPosition({pos.x, pos.y, 0});
    if (auto* anim = go->GetComponent<ScoreAnim>()) {
        anim->StartAnim(std::to_string(value));
    } else {
        hx::Log::Warning("Score text " + templateName + " has no ScoreAnim");
    }
}

}  // namespace hexpop
