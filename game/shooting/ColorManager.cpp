/*
 * Keeps a count per colour and turns it into weighted random draws. Init hooks AddColor and
 * RemoveColor into the counter that colour balls call when placed, dropped or destroyed.
 * GenerateColor reads those counts, and CorrectColors rebuilds them from the scene when they run
 * low.
 */
#include "game/shooting/ColorManager.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "game/shooting/ColorBall.h"
#include "game/system/EventManager.h"

namespace hexpop {

void ColorManager::Init() {
    Singleton<ColorManager>::Init();
    colors.clear();
    auto& counter = ColorBall::ColorCounter::Get();
    // Looks the manager up on each call instead of capturing this, so the hook holds no pointer to
    // a replaced manager.
    counter.addColor = [](int c) { ColorManager::instance().AddColor(c); };
    counter.removeColor = [](int c) { ColorManager::instance().RemoveColor(c); };
}

void ColorManager::AddColor(int color) {
    ++colors[color];
}

void ColorManager::RemoveColor(int color) {
    if (auto it = colors.find(color); it != colors.end()) {
        if (--it->second <= 0) {
            // Erased before the event, so listeners already see the colour gone.
            colors.erase(it);
            EventManager::Get<EGameEvent::ColorRemoved>().Invoke(color);
        }
    }
    // A colour that ran out comes back with the pinned balls of it still in the scene; none
    // left means no entry, so AnyColorExists does not report a colour that is gone.
    if (colors.find(color) == colors.end()) {
        if (int amount = CalculateColorAmount(color); amount > 0) colors.emplace(color, amount);
    }
}

int ColorManager::CalculateColorAmount(int color) const {
    int n = 0;
    for (ColorBall* b : hx::FindObjectsOfType<ColorBall>())
        if (b->HasFlag(EBallFlags::Pinned) && b->GetColor(nullptr) == color) ++n;
    return n;
}

void ColorManager::CorrectColors() {
    colors.clear();
    for (ColorBall* b : hx::FindObjectsOfType<ColorBall>())
        if (b->HasFlag(EBallFlags::Pinned)) AddColor(b->GetColor(nullptr));
}

int ColorManager::GenerateColor() {
    int total = 0;
    for (auto& [c, n] : colors) total += n;
    if (total < kRecountBelow) CorrectColors();

    bag_.clear();
    // Counts of 3 for colour 0 and 1 for colour 2 fill the bag with 0, 0, 0, 2, making 0 three
    // times as likely per pick.
    for (auto& [c, n] : colors)
        for (int k = 0; k < n; ++k) bag_.push_back(c);

    hx::Random& random = hx::Engine::Current().random();
    int fallback = random.Range(0, 3);
    EStatus status = EventManager::GameStatus();
    if (bag_.empty() || (status != EStatus::Play && status != EStatus::Tutorial)) return fallback;

    const int tries = static_cast<int>(bag_.size());
    int b = 0;
    // The tries are bounded, so a field with one colour still ends: the last pick stands even if
    // it was given recently. Repeats are refused only once the history is full.
    for (int i = 0; i < tries; ++i) {
        b = bag_[static_cast<size_t>(random.Range(0, tries))];
        if (static_cast<int>(lastGeneratedColors.size()) < maxRepeatedColors) break;
        if (std::find(lastGeneratedColors.begin(), lastGeneratedColors.end(), b) ==
            lastGeneratedColors.end())
            break;
    }
    if (static_cast<int>(lastGeneratedColors.size()) >= maxRepeatedColors)
        lastGeneratedColors.pop_front();
    lastGeneratedColors.push_back(b);
    return b;
}

}  // namespace hexpop
