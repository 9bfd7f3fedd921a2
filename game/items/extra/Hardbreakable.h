#pragma once

#include <string>
#include <vector>

#include "game/shooting/Cover.h"

namespace hx {
class SpriteRenderer;
}

namespace hexpop {

// A cover that takes one hit per sprite, showing one sprite fewer after each; the last hit
// (or any hit while its ball falls) takes it off.
class Hardbreakable : public Cover {
public:
    int hp = 0;
    std::vector<std::string> sprites;  // one per remaining hit, the most broken first

    void SetBall(Ball* value) override;
    bool DestroyItem(const BallDestructionOptions& options = {}) override;

    void Configure(const hx::RecordReader& values) override;

protected:
    void OnEnabled() override;

private:
    void ShowSprite();
};

}  // namespace hexpop
