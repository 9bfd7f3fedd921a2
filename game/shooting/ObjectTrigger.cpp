/*
 * Turns balls that enter a trigger into score and destroys them. OnTriggerEnter2D filters the
 * contacts and passes the rest to the subclass's BallCollide, which reaches the virtual
 * DestroyBall either directly, as in Wall, or through TakeBall. DestroyBall asks
 * GetScoreMultiplier for the points and reports them to the current LevelGridManager before the
 * ball is destroyed. WallBounceTrigger stands apart: it reacts to solid collisions and just plays
 * a sound.
 */
#include "game/shooting/ObjectTrigger.h"

#include <cctype>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Records.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallColliderHandler.h"
#include "game/shooting/BallLaunch.h"
#include "game/shooting/BallSound.h"
#include "game/shooting/LevelGridManager.h"
#include "game/system/EventManager.h"
#include "game/system/GameplaySettings.h"

namespace hexpop {

void ObjectTrigger::OnEnable() {
    EventManager::Get<EGameEvent::Play>().Subscribe(this, &ObjectTrigger::OnPlay);
    // A trigger enabled while play is already running would miss the Play event, so the current
    // status is checked as well.
    if (EventManager::GameStatus() == EStatus::Play) gameStarted = true;
}

void ObjectTrigger::OnDisable() {
    EventManager::Get<EGameEvent::Play>().Unsubscribe(this, &ObjectTrigger::OnPlay);
}

void ObjectTrigger::OnPlay(EStatus /*status*/) {
    gameStarted = true;
}

void ObjectTrigger::OnTriggerEnter2D(hx::Collider2D& other) {
    if (!gameStarted) return;
    for (auto& c : ignoreEventColliders)
        if (c.Get() == &other) return;
    if (!other.gameObject().CompareTag("Ball")) return;
    BallCollide(other);
}

// The score is reported at the trigger's own position, not the ball's. Without a current grid or a
// set addScore callback the points are dropped.
void ObjectTrigger::AddScore(int score) {
    LevelGridManager* grid = LevelGridManager::Current();
    if (grid && grid->addScore) grid->addScore(score, transform().position(), false);
}

void ObjectTrigger::DestroyBall(Ball& ball) {
    AddScore(GetScoreMultiplier(ball));
    BallDestructionOptions o;
    // The points were added just above, so the ball is told not to score again.
    o.NoScore = true;
    ball.DestroyBall(o);
}

bool ObjectTrigger::TakeBall(hx::Collider2D& collider) {
    Ball* ball = collider.GetComponent<Ball>();
    // A ball already being destroyed is refused, so a second contact cannot score it twice.
    if (!ball || ball->HasFlag(EBallFlags::Destroying)) return false;
    ball->gameObject().SetActive(false);
    DestroyBall(*ball);
    return true;
}

int Wall::GetScoreMultiplier(Ball& ball) {
    return ball.GetScore();
}

void Wall::BallCollide(hx::Collider2D& collider) {
    Ball* ball = collider.GetComponent<Ball>();
    if (!ball || collider.gameObject().layer() != hx::Layers::NameToLayer("Bubble")) return;
    ball->gameObject().SetActive(false);
    DestroyBall(*ball);
}

void BottomWalForRotate::BallCollide(hx::Collider2D& collider) {
    Wall::BallCollide(collider);
    // These lookups run whether or not the base call took the ball. A collider without a
    // BallLaunch, or one whose direction is level or upward, is left alone.
    BallLaunch* flight = collider.GetComponent<BallLaunch>();
    Ball* ball = collider.GetComponent<Ball>();
    if (flight && ball && flight->direction.y < 0)
        ball->colliderHandler().SetKinematic(*ball, false);
}

int BottomBorder::GetScoreMultiplier(Ball& ball) {
    return ball.GetScore();
}

void BottomBorder::BallCollide(hx::Collider2D& collider) {
    TakeBall(collider);
}

int Hole::ScoreForName(const std::string& name, const std::vector<int>& holesScore) {
    // Just the last character counts: "Hole3" reads entry 3, and "Hole12" reads entry 2. The cast
    // is needed because isdigit is undefined for negative char values.
    if (name.empty() || !std::isdigit(static_cast<unsigned char>(name.back()))) {
        hx::Log::Error("Hole " + name + ": the name must end in the index of its score");
        return 0;
    }
    size_t d = static_cast<size_t>(name.back() - '0');
    if (d >= holesScore.size()) {
        hx::Log::Error("Hole " + name + ": no holesScore entry " + std::to_string(d));
        return 0;
    }
    return holesScore[d];
}

void Hole::OnEnable() {
    // The base call must stay, since it subscribes to Play; without it gameStarted could remain
    // false and the hole would ignore balls.
    ObjectTrigger::OnEnable();
    auto settings =
        hx::Engine::Current().records().Load<GameplaySettings>("Settings/GameplaySettings");
    std::vector<int> scores;
    // If the settings fail to load, the list stays empty, so ScoreForName logs an error and the
    // bonus is 0.
    if (settings) scores.assign(settings->holesScore.begin(), settings->holesScore.end());
    score = ScoreForName(gameObject().name, scores);
}

int Hole::GetScoreMultiplier(Ball& ball) {
    return ball.GetScore() + score;
}

void Hole::BallCollide(hx::Collider2D& collider) {
    TakeBall(collider);
}

void Hole::DestroyBall(Ball& ball) {
    AddScore(GetScoreMultiplier(ball));
    BallDestructionOptions o;
    o.NoScore = true;
    // Same order as the base version, with NoFX set in addition. TakeBall gets here through the
    // virtual call.
    o.NoFX = true;
    ball.DestroyBall(o);
}

void WallBounceTrigger::Configure(const hx::RecordReader& values) {
    values.Field("wallBounceSound", wallBounceSound);
}

void WallBounceTrigger::OnCollisionEnter2D(const hx::Collision2D& collision) {
    hx::GameObject* other = collision.gameObject.Get();
    if (!other || !other->CompareTag("Ball") || wallBounceSound.empty()) return;
    if (auto& play = BallSoundPlayers::Get().playLimitSound) play(wallBounceSound);
}

}  // namespace hexpop
