#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace hx {
class GameObject;
class Slider;
class Transform;
}  // namespace hx

namespace hexpop {

// The star bar: progress towards the level's star scores; each star reached flies in from
// the field, lights and raises StarActivated.
class ScoreBar : public hx::Component {
public:
    static constexpr float kFlightDelay = 1.2f;  // real time before a new star flies

    hx::Ref<hx::Slider> slider;
    std::array<hx::Ref<hx::Transform>, 3> starsContainer{};
    std::array<hx::Ref<hx::Transform>, 3> starPlaceholders{};
    std::array<hx::Ref<hx::GameObject>, 3> stars{};
    std::string starTemplate = "FlyingStar";
    std::string raysTemplate;
    // Built where a star lights, beside it on the screen.
    std::string starEffectTemplate = "FX/IconBurst";
    std::vector<int> _starScore;
    std::array<bool, 3> _starsActivated{};

    void InitProgress(const std::vector<int>& starScore);
    void UpdateProgress(int score);
    void ActivateStar(int score);
    void AnimateStar(hx::GameObject* star, hx::Vec3 targetPos, std::function<void()> callBack);
    int LitStars() const;

    void Configure(const hx::RecordReader& values) override;

private:
    void StarArrived(int index, hx::Ref<hx::GameObject> star);
};

}  // namespace hexpop
