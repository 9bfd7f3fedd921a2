#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace hx {
class Text;
}

namespace hexpop {

// A pooled text that rises and fades, then goes back to its pool. Score texts follow the
// world point they were started at (their text sits on the object's own screen canvas);
// cheers stay where their recipe puts them and start when taken from the pool.
class ScoreAnim : public hx::Component {
public:
    float duration = 0.8f;
    float rise = 1.0f;  // world units when following the world, canvas units otherwise
    bool followWorld = true;
    bool playOnEnable = false;

    // Recipe keys: "duration", "rise", "followWorld", "playOnEnable".
    void Configure(const hx::RecordReader& values) override;
    void OnEnable() override;
    void Update() override;

    // Starts from the object's current position; an empty text keeps the recipe's text.
    void StartAnim(const std::string& text);
    bool playing() const { return playing_; }
    hx::Vec3 origin() const { return origin_; }
    hx::Text* label() const;

private:
    void Place(float t);

    hx::Vec3 origin_{};
    hx::Vec2 anchored_{};
    bool haveAnchored_ = false;
    float elapsed_ = 0;
    bool playing_ = false;
};

}  // namespace hexpop
