#pragma once

#include <memory>

#include "base/Event.h"
#include "base/SingletonBehaviour.h"
#include "engine/time/Routine.h"

namespace hexpop {

class Life;

// Gives lives back over time: one each refillInterval seconds while lives are below
// maxLives, counting the time the game was away (measured by the time manager). The
// progress survives runs under "ElapsedTime".
class LifeRefillTimer : public SingletonBehaviour<LifeRefillTimer> {
public:
    float refillInterval = 900;
    int maxLives = 5;
    float elapsedTime = 0;
    std::shared_ptr<hexpop::Life> _life;

    // Told each frame the seconds left until the next life. Per engine.
    static Event<float>& OnUpdateTime();

    double ElapsedTime() const { return elapsedTime; }

    // Takes the ceiling, the seconds per life and the life resource; once the time manager
    // knows the time (or knows there is no network), adds the stored progress and the time
    // away, and refills what that earned.
    void Init(int maxLife, int refillLifeTime, std::shared_ptr<hexpop::Life> life);
    // One life per whole interval counted, up to the ceiling; the counted time then starts
    // again from 0 (the part of an interval already counted is dropped).
    void RefillLivesIfNeeded();
    void RefillLives(int amount);

    // True once the stored progress and the time away have been counted.
    bool isStarted() const { return started_; }

    void Update() override;
    void OnDisable() override;

private:
    hx::Routine StartCounting();

    bool started_ = false;
};

}  // namespace hexpop
