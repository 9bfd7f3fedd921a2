#pragma once

#include <string>
#include <vector>

#include "engine/tween/Tween.h"
#include "game/clearing/IExplosiveBall.h"
#include "game/shooting/Ball.h"

namespace hexpop {

// A ball that goes off when it is destroyed: the bomb, the bomb power-up and the direct bomb.
// It never joins colour groups; while a protecting cover stands, a hit goes to the cover and
// nothing goes off. It goes off at most once each time it is taken from its pool.
class ExplosiveBall : public Ball, public IExplosiveBall {
public:
    // The ripple every explosive sends through the field.
    static constexpr int kWaveLayers = 5;
    static constexpr float kWaveRadius = 0.3f;
    static constexpr float kWaveDuration = 0.1f;
    static constexpr float kWaveLayerDelay = 0.01f;
    static constexpr float kWaveStartDelay = 0.1f;

    std::string explosionFXBubble;     // effect of the colour balls it destroys
    std::string explosionBubbleSound;  // kept with the template; no part plays it
    std::string activateSound;
    bool activated = false;

    bool IsExplosive() const override { return true; }
    // Sets the ball off (once), then destroys it as any ball.
    bool DestroyBall(const BallDestructionOptions& options = {}) override;
    virtual void Activate() = 0;
    // Asks the level to drop what the explosion cut off.
    void OnFinished();

    void Configure(const hx::RecordReader& values) override;

protected:
    void OnEnabled() override;
    void StartWave();
    static bool DestroyableByExplosion(const Ball* ball);
    // Appends the step that destroys a ball the explosion picked now. The step comes later: it
    // leaves alone a ball that has left its slot on the field meanwhile (and may be in use
    // elsewhere by now).
    static void AppendDestroyStep(hx::Tween& sequence, Ball* ball,
                                  const BallDestructionOptions& options);
};

}  // namespace hexpop
