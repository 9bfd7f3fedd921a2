#pragma once

#include <functional>
#include <string>

#include "engine/core/Math.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"

namespace hx {

// The DOTween-style entry points on the current engine's TweenManager. Without a tween
// manager they log an error and hand back an inert handle.
class DOTween {
public:
    // Any value through a getter and a setter.
    static Tween To(std::function<float()> getter, std::function<void(float)> setter, float end,
                    float duration);
    static Tween To(std::function<Vec2()> getter, std::function<void(Vec2)> setter, Vec2 end,
                    float duration);
    static Tween To(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec3 end,
                    float duration);
    static Tween To(std::function<Color()> getter, std::function<void(Color)> setter, Color end,
                    float duration);
    // An empty sequence to Append / Join / Insert into.
    static Tween Sequence();
    // Calls callback once after seconds, on real time unless told otherwise.
    static Tween DelayedCall(float seconds, std::function<void()> callback,
                             bool ignoreTimeScale = true);

    template <class T>
    static int Kill(const T* target, bool complete = false) {
        TweenManager* m = Manager("Kill");
        return m ? m->KillTweensOf(target, complete) : 0;
    }
    static int KillById(const std::string& id, bool complete = false);
    static int KillAll(bool complete = false);
    template <class T>
    static bool IsTweening(const T* target) {
        TweenManager* m = TweenManager::Current();
        return m && m->IsTweening(target);
    }
    static void SetTweensCapacity(int tweens, int sequences);

    // The current tween manager, logging an error naming the call when there is none.
    static TweenManager* Manager(const char* what);
};

}  // namespace hx
