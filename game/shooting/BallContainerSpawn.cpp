#include "game/shooting/BallContainerSpawn.h"

#include "engine/time/Time.h"
#include "game/shooting/Ball.h"
#include "game/shooting/ColorManager.h"

namespace hexpop {

void BallContainerSpawn::Update() {
    if (!LauncherActive() || BallCharged()) return;
    std::optional<int> moves = RemainingMoves();
    if (!moves) return;
    // With one move left only one ball is shown; with none, none is made.
    bool launchEmpty = !ballContainer || !ballContainer->BallCharged();
    if (!(*moves >= 2 || (*moves == 1 && launchEmpty))) return;
    if (spawnDelay > 0) {
        spawnDelay -= hx::Time::deltaTime();
        return;
    }
    spawnDelay = kRespawnDelay;
    std::string name = !nextBallTemplateName.empty()
                           ? nextBallTemplateName
                           : "Ball " + std::to_string(ColorManager::instance().GenerateColor());
    nextBallTemplateName.clear();
    Spawn(name);
}

void BallContainerSpawn::SwitchBalls() {
    BallContainerBase* launch = ballContainer.Get();
    if (!launch || !BallCharged() || !launch->BallCharged()) return;
    // Half a swap would leave one ball in both containers and the other in none.
    if (IsSwitching() || launch->IsSwitching()) return;
    Ball* spare = BallCharged();
    Ball* current = launch->BallCharged();
    OnBallSwitched().Invoke(spare);
    hx::Ref<BallContainerBase> launchRef = launch;
    hx::Ref<BallContainerBase> self = this;
    SwitchBall(this, launch, spare, [launchRef](Ball* b) {
        if (launchRef) launchRef->SetBallCharged(b);
    });
    launch->SwitchBall(launch, this, current, [self](Ball* b) {
        if (self) self->SetBallCharged(b);
    });
}

}  // namespace hexpop
