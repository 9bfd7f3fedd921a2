/*
 * Flies a shot ball along a path found by raycast and ends the flight in a grid slot, a fall or a
 * burst. Launch stores the path, and FixedUpdate then moves the ball in small steps, tests for
 * landing after each and now and then looks at the path again. StopBall picks a slot and starts a
 * short snap, after which OnFinished picks again and places the ball. The ends of a flight lead to
 * RemoveSelf, which reports BallStopped and destroys this component; OnDisable reports it if the
 * flight is cut short.
 */
#include "game/shooting/BallLaunch.h"

#include <cmath>
#include <memory>
#include <optional>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/Graphics.h"
#include "engine/render/SortingGroup.h"
#include "game/shooting/Ball.h"
#include "game/shooting/BallColliderHandler.h"
#include "game/shooting/BallSound.h"
#include "game/shooting/LevelGridManager.h"
#include "game/system/EventManager.h"

namespace hexpop {

namespace {

// Longest move between two landing tests, so that no step jumps over the landing point.
constexpr float kMaxSubStep = 0.25f;

// Works in the plane and drops z: an offset of (3, 4) gives (0.6, 0.8, 0). Points that nearly
// coincide give a zero vector instead of a division by almost nothing.
hx::Vec3 Unit(hx::Vec3 from, hx::Vec3 to) {
    hx::Vec2 d{to.x - from.x, to.y - from.y};
    float m = d.Magnitude();
    if (m < 0.00001f) return {};
    return {d.x / m, d.y / m, 0};
}

bool HitTagged(const hx::RaycastHit2D& hit, const char* tag) {
    hx::Collider2D* c = hit.collider.Get();
    return c && c->gameObject().CompareTag(tag);
}

}  // namespace

FlightContext& FlightContext::Get() {
    // The defaults are set only when the context is first made, so functions installed later by
    // the game are not overwritten.
    if (auto* existing = hx::FindService<FlightContext>()) return *existing;
    FlightContext* c = &hx::Service<FlightContext>();
    // Without a game camera the main camera bounds the flight.
    c->cameraPosition = [] {
        hx::Camera* cam = hx::Camera::main();
        return cam ? cam->transform().position() : hx::Vec3{};
    };
    c->cameraSize = [] {
        hx::Camera* cam = hx::Camera::main();
        // About 13.16, the half height that goes with the 7.4 half width below on a 9:16 screen.
        return cam ? cam->orthographicSize() : 14.8f / 2 * 16 / 9;
    };
    c->cameraHalfWidth = [] {
        hx::Camera* cam = hx::Camera::main();
        return cam ? cam->orthographicSize() * cam->aspect() : 14.8f / 2;
    };
    return *c;
}

void BallLaunch::Awake() {
    if (!ball) ball = GetComponent<Ball>();
}

void BallLaunch::Launch(const RaycastData& data) {
    if (launched || !ball) return;
    FlightContext& ctx = FlightContext::Get();
    LevelGridManager* grid = LevelGridManager::Current();
    if (grid && grid->rotating && ctx.cameraTransform && ctx.cameraTransform())
        ball->transform().SetParent(ctx.cameraTransform(), true);
    else
        ball->RestoreParent();
    // Listeners run before launched is set and before the path is stored, so they must not read
    // the flight's data from here.
    EventManager::Get<EGameEvent::BallLaunched>().Invoke(ball.Get());
    launched = true;
    if (auto& play = BallSoundPlayers::Get().playSound;
        play && !ball->audioProperties.launchSound.empty())
        play(ball->audioProperties.launchSound);
    raycastData = data;
    anyBordersOnWay = false;
    // The last hit is where the flight ends, so only borders before it count as on the way.
    // Writing i + 1 < size keeps an empty list from wrapping around, as size - 1 would.
    for (size_t i = 0; i + 1 < raycastData.hits.size(); ++i)
        if (HitTagged(raycastData.hits[i], "Border")) anyBordersOnWay = true;
    float length = 0;
    hx::Vec2 at = ball->transform().position();
    for (const hx::Vec2& p : raycastData.points) {
        length += hx::Vec2::Distance(at, p);
        at = p;
    }
    // The planned flight time, such as 0.6 s for length 12 at speed 20. It only paces CheckPoints;
    // the movement itself goes by speed.
    duration = length / speed;
    timeCounter = 0;
    // GetDirection advances the index before using it, so -1 makes the first leg aim at point 0.
    pointIndex = -1;
    direction = GetDirection();
    if (EventManager::GameStatus() != EStatus::Win) {
        hx::SortingGroup* g = GetComponent<hx::SortingGroup>();
        if (!g) g = gameObject().AddComponent<hx::SortingGroup>();
        g->SetSortingOrder(10);
        sorting = g;
    }
    ball->colliderHandler().SetKinematic(*ball, true);
}

// Not a plain getter: each call moves on to the next path point. With three points the launch aims
// at point 0, the first bounce at point 1, the second at point 2, and further calls stay there.
// Without points it aims at screenMousePosition and leaves the index alone.
hx::Vec3 BallLaunch::GetDirection() {
    FlightContext& ctx = FlightContext::Get();
    hx::Vec3 launchPos = ctx.launchPosition ? ctx.launchPosition() : ball->transform().position();
    if (raycastData.points.empty())
        return Unit(launchPos, hx::Vec3(raycastData.screenMousePosition));
    int last = static_cast<int>(raycastData.points.size()) - 1;
    pointIndex = std::min(pointIndex + 1, last);
    // The first leg is measured from the launch position, later ones from where the ball bounced.
    hx::Vec3 origin = pointIndex == 0 ? launchPos : ball->transform().position();
    return Unit(origin, hx::Vec3(raycastData.points[static_cast<size_t>(pointIndex)]));
}

void BallLaunch::Start() {
    speed = FlightContext::Get().ballSpeed;
}

void BallLaunch::FixedUpdate() {
    if (!ball) return;
    float step = hx::Time::fixedDeltaTime();
    if (launched) {
        timeCounter += step;
        // Splits the physics step so that no part exceeds kMaxSubStep: speed 30 at 0.02 s covers
        // 0.6, which rounds up to 3 parts of 0.2 each.
        int n = std::max(1, static_cast<int>(std::ceil(speed * step / kMaxSubStep)));
        // A part may end the flight, so launched is tested again before each one.
        for (int i = 0; i < n && launched; ++i) {
            InterpolateLaunching(step / static_cast<float>(n));
            if (launched) LandingTest();
        }
    } else {
        LandingTest();
    }
    CheckPoints();
}

void BallLaunch::InterpolateLaunching(float step) {
    FlightContext& ctx = FlightContext::Get();
    hx::Vec3 cam = ctx.cameraPosition ? ctx.cameraPosition() : hx::Vec3{};
    float halfWidth = ctx.cameraHalfWidth ? ctx.cameraHalfWidth() : 7.4f;
    float size = ctx.cameraSize ? ctx.cameraSize() : 13.15f;
    // The ball turns half a unit inside the camera's edges: a half width of 7.4 allows 6.9 to
    // either side.
    float minX = cam.x - (halfWidth - 0.5f), maxX = cam.x + (halfWidth - 0.5f);
    float maxY = cam.y + 0.7f * size;
    LevelGridManager* grid = LevelGridManager::Current();
    bool win = EventManager::GameStatus() == EStatus::Win;
    if (win) speed = 20;

    // A copy, so after a side bounce the vertical part of this step still follows the old
    // direction.
    hx::Vec3 d = direction;
    hx::Vec3 p = ball->transform().position();
    p.x += d.x * speed * step;
    if (p.x < minX || p.x > maxX) {
        p.x = hx::Mathf::Clamp(p.x, minX, maxX);
        // The clamped position must be set before GetDirection, which measures the new leg from
        // the ball's transform.
        ball->transform().SetPosition(p);
        direction = GetDirection();  // the bounce off a side wall
    }
    p.y += d.y * speed * step;
    ball->transform().SetPosition(p);
    // A rotating level also turns the ball at an upper limit, 0.7 of the camera size above the
    // camera's centre.
    if (grid && grid->rotating && p.y > maxY) {
        p.y = maxY;
        ball->transform().SetPosition(p);
        direction = GetDirection();
    }
    // After a win the ball bursts at a roof-shaped line: 5 above the camera at x 0, but 2 above it
    // at x 3 or -3.
    if (win && p.y >= cam.y + (5 - std::fabs(p.x))) {
        launched = false;
        // The callbacks hold the ball, not this component, because the component may be gone when
        // they run.
        hx::Ref<Ball> b = ball;
        if (ctx.destroyComponent) {
            ctx.destroyComponent(this, [b] {
                if (b) b->DestroyBall();
            });
        } else {
            // Scheduled on the ball, since RemoveSelf destroys this component right after.
            b->Invoke(
                [b] {
                    if (b) b->DestroyBall();
                },
                0.1f);
            RemoveSelf();
        }
    }
}

void BallLaunch::LandingTest() {
    // Landing is possible only on the last leg; before that the ball still has a bounce ahead.
    if (!launched || raycastData.points.empty() ||
        pointIndex != static_cast<int>(raycastData.points.size()) - 1)
        return;
    // A path with points must also have at least one hit, because back() on an empty vector is
    // undefined.
    const hx::RaycastHit2D& lastHit = raycastData.hits.back();
    if (HitTagged(lastHit, "BottomBorder")) return;  // it flies on into the border
    hx::Vec3 pos = ball->transform().position();
    hx::Vec3 point(raycastData.points.back());
    float dist = hx::Vec2::Distance(pos, point);
    hx::Vec3 toPoint = Unit(pos, point);
    // The end point lies behind the ball, so it has flown past. For direction (0, 1) and a point
    // 0.5 below, the dot product is -1. This is also how a flight ends whose last hit is not a
    // ball.
    if (dist > kLandingDistance && hx::Vec2::Dot(direction, toPoint) < 0) {
        StopBall(nullptr);
    } else if (dist < kLandingDistance && HitTagged(lastHit, "Ball")) {
        Ball* hitBall = lastHit.collider->GetComponent<Ball>();
        // The ball that was aimed at may have lost its place during the flight; then there is
        // nothing to land on and the path is cast again.
        if (hitBall && hitBall->HasFlag(EBallFlags::Pinned))
            StopBall(hitBall);
        else
            ReCheckBubblesAhead();
    }
}

void BallLaunch::CheckPoints() {
    if (!launched || duration <= 0 || timeCounter >= duration) return;
    // Numbers the fifths of the planned time: 0.25 s of 0.6 s gives 2. A number not above
    // lastCheckPoint is skipped, so a fifth brings at most one new cast from here.
    int k = static_cast<int>(timeCounter / duration / 0.2f);
    if (k <= lastCheckPoint) return;
    LevelGridManager* grid = LevelGridManager::Current();
    bool moving = grid && grid->IsLevelMoving();
    if (!moving || anyBordersOnWay) {
        Vec2Int slot = raycastData.positionNearBall;
        // With the level at rest, or borders on the way, the path is renewed only if a ball now
        // sits in the planned slot. The return leaves lastCheckPoint alone, so the test repeats on
        // the next physics step.
        if (!LevelUtils::GetBall(slot.x, slot.y)) return;
    }
    ReCheckBubblesAhead();
    lastCheckPoint = k;
}

void BallLaunch::ReCheckBubblesAhead() {
    FlightContext& ctx = FlightContext::Get();
    if (!ctx.getRaycastData) return;
    hx::Vec3 pos = ball->transform().position();
    // The ray starts one unit ahead of the ball, along its flight.
    raycastData = ctx.getRaycastData(&ball->gameObject(), pos + direction, pos + direction * 2);
    // The current direction is kept and counts as the leg to point 0; the next bounce aims at
    // point 1.
    pointIndex = 0;
}

void BallLaunch::StopBall(Ball* collided) {
    if (!launched) return;
    // Cleared first, so neither a second call nor another landing test can stop the same flight
    // again.
    launched = false;
    ball->RestoreParent();
    LevelGridManager* grid = LevelGridManager::Current();
    if (grid && grid->rotating && grid->rotate) grid->rotate(ball->transform().position());
    std::optional<Vec2Int> slot = LandingSlot();
    if (!slot) {
        Drop();
        return;
    }
    // LandingSlot tries this slot first, so OnFinished returns to the one the ball snapped to if
    // it is still free.
    raycastData.positionNearBall = *slot;
    hx::Vec3 target = LevelUtils::PosToWorld(*slot);
    FlightContext& ctx = FlightContext::Get();
    if (ctx.animateWaveEffect) ctx.animateWaveEffect(ball.Get(), target);
    snapping_ = true;
    snapFrom_ = ball->transform().position();
    snapTo_ = target;
    snapTime_ = 0;
    ballCollided = collided;
    // Passed as a parameter, because a coroutine keeps copies of its parameters in its frame,
    // while captures would die with the temporary lambda at the end of the statement.
    hx::Ref<BallLaunch> self = this;
    // The snap: 0.1 s towards the slot, then the ball takes it.
    StartCoroutine([](hx::Ref<BallLaunch> self) -> hx::Routine {
        while (self && self->snapTime_ < kSnapSeconds) {
            co_await hx::NextFrame();
            if (!self || !self->ball) co_return;
            self->snapTime_ += hx::Time::deltaTime();
            float t = hx::Mathf::Clamp01(self->snapTime_ / kSnapSeconds);
            self->ball->transform().SetPosition(hx::Vec3::Lerp(self->snapFrom_, self->snapTo_, t));
        }
        if (self) self->OnFinished(self->ballCollided.Get());
    }(self));
}

void BallLaunch::OnFinished(Ball* collided) {
    snapping_ = false;
    if (!ball) return;
    // Another ball may have taken the slot during the snap.
    std::optional<Vec2Int> slot = LandingSlot();
    if (!slot) {
        Drop();
        return;
    }
    ball->SetPosition(*slot);
    // A ball that stopped without hitting another reports its first neighbour, if it has one, as
    // the ball it met.
    if (!collided && ball->neighbours[0]) collided = ball->neighbours[0].Get();
    // Must be stored before RemoveSelf, which sends it with BallStopped.
    ballCollided = collided;
    RemoveSorting();
    RemoveSelf();
}

std::optional<Vec2Int> BallLaunch::LandingSlot() const {
    // A won level takes no more balls: a late one drops with the rest of the field.
    if (EventManager::GameStatus() == EStatus::Win) return std::nullopt;
    LevelGridManager* grid = LevelGridManager::Current();
    // Without a grid nothing can refuse the planned slot. With one, the planned slot comes first,
    // then the one near the ball's present position; no value means the ball has to drop.
    if (!grid) return raycastData.positionNearBall;
    if (grid->CanTake(raycastData.positionNearBall, ball.Get()))
        return raycastData.positionNearBall;
    Vec2Int near = LevelUtils::GetAvailablePositionNear(ball->transform().position());
    if (grid->CanTake(near, ball.Get())) return near;
    return std::nullopt;
}

void BallLaunch::Drop() {
    snapping_ = false;
    ball->position = {-1, -1};  // no slot
    ballCollided.Reset();
    // Starts the fall before RemoveSelf, so BallStopped listeners meet a ball that is already
    // falling and has no slot.
    ball->Fall();
    RemoveSelf();
}

void BallLaunch::OnTriggerEnter2D(hx::Collider2D& other) {
    if (!other.gameObject().CompareTag("BottomBorder") || !ball) return;
    ball->colliderHandler().SetDynamic(*ball);
    if (hx::Graphics* g = hx::Graphics::Current())
        ball->SetSortingLayer(g->sortingLayers().ValueOf("Label"));
    // A ball that is no longer launched gets just the solid body and the sorting layer.
    if (launched) {
        launched = false;
        ball->RestoreParent();
        ballCollided.Reset();
        RemoveSelf();
    }
}

void BallLaunch::RemoveSorting() {
    if (hx::SortingGroup* g = sorting.Get()) hx::GameObject::Destroy(g);
    // Lets the several ends of a flight call this again without destroying the group twice.
    sorting.Reset();
}

void BallLaunch::RemoveSelf() {
    // The stop is reported as soon as the flight ends, not at the end of the frame.
    if (!stoppedRaised_) {
        // Set before the event is raised, so a listener that disables the ball does not cause a
        // second BallStopped through OnDisable.
        stoppedRaised_ = true;
        RemoveSorting();
        EventManager::Get<EGameEvent::BallStopped>().Invoke({ball.Get(), ballCollided.Get()});
    }
    hx::GameObject::Destroy(this);
}

void BallLaunch::OnDisable() {
    // A flight cut short by the world's end reports nothing: no one is left to play on.
    if (hx::Engine::Current().shuttingDown()) return;
    if (!stoppedRaised_) {
        stoppedRaised_ = true;
        RemoveSorting();
        EventManager::Get<EGameEvent::BallStopped>().Invoke({ball.Get(), ballCollided.Get()});
    }
}

void BallLaunch::OnDestroy() {
    // Needed for the shutdown case, where OnDisable returns before it removes the sorting group.
    RemoveSorting();
}

}  // namespace hexpop
