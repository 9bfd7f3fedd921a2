/*
 * Keeps the state of one ball and hands the work on it to helpers for movement, destruction,
 * collider and sound. Awake creates the helpers, and it must have run before SetPosition, Fall or
 * DestroyBall, which use them without a null test. OnEnabled and DisableAndReturnToPool frame each
 * use of a pooled ball: both clear the flags, and between them they reset rotation, scale,
 * neighbours and score multiplier. A cover, while present, replaces the ball's destroy and audio
 * properties and hears its touches.
 */
#include "game/shooting/Ball.h"

#include <memory>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Layers.h"
#include "engine/core/RecordReader.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "game/shooting/BallColliderHandler.h"
#include "game/shooting/BallDestruction.h"
#include "game/shooting/BallLaunch.h"
#include "game/shooting/BallMovement.h"
#include "game/shooting/BallSound.h"
#include "game/shooting/LevelGridManager.h"
#include "game/shooting/PoolObject.h"

namespace hexpop {

Ball::Ball() = default;
Ball::~Ball() = default;

std::unordered_set<Ball*>& Ball::RootBalls() {
    return hx::Service<RootBallSet>().balls;
}

// AddFlag and ClearFlag come through here too, so the shared set follows the Root bit. The set is
// touched only when that bit changes: adding Destroying to a Root ball leaves it in, clearing Root
// takes it out.
void Ball::SetFlags(EBallFlags value) {
    bool was = Any(_flags & EBallFlags::Root);
    bool now = Any(value & EBallFlags::Root);
    if (!was && now) RootBalls().insert(this);
    if (was && !now) RootBalls().erase(this);
    _flags = value;
}

void Ball::SetColliderHandler(std::unique_ptr<BallColliderHandler> handler) {
    colliderHandler_ = std::move(handler);
}

// The reference points into the cover or the ball itself, so it must not be kept after the cover
// may have gone.
const DestroyProperties& Ball::GetDestroyProperties() const {
    if (Cover* c = cover.Get()) return c->destroyProperties;
    return destroyProperties;
}

const AudioProperties& Ball::GetAudioProperties() const {
    if (Cover* c = cover.Get()) return c->audioProperties;
    return audioProperties;
}

LevelGridManager* Ball::levelManager() const {
    return LevelGridManager::Current();
}

// The slot is part of the hash: at (3, 2) it adds 3 ^ 8 = 11 to the instance id. The value
// therefore changes when the ball moves to another slot.
size_t Ball::GetHashCode() const {
    return static_cast<size_t>(InstanceId()) + static_cast<size_t>(position.x ^ (position.y << 2));
}

hx::Color Ball::GetColorForAim() {
    return {1, 0.92156863f, 0.015686275f, 1};
}

void Ball::SetPosition(Vec2Int pos) {
    ballMovement->SetPosition(pos);
}

void Ball::Fall() {
    ballMovement->Fall();
}

bool Ball::DestroyBall(const BallDestructionOptions& options) {
    return ballDestruction->DestroyBall(options);
}

void Ball::OnTouched(Ball* touchedByBall) {
    if (ballSoundable) ballSoundable->PlayExplosionSound(GetAudioProperties().touchSound);
    if (LabelItem* l = label.Get()) {
        // Reads the ball's own properties, not the cover's. The label hears of the touch when
        // neither touch nor explosion can destroy the ball itself, or when the ball is absorbing.
        bool ownImmune = !destroyProperties.destroyByTouch && !destroyProperties.destroyByExplosion;
        if (ownImmune || IsAbsorbing()) l->OnTouched(touchedByBall, this);
    }
    if (Cover* c = cover.Get()) c->OnTouched(touchedByBall, this);
    OnTouch.Invoke(this);
}

// Unlike OnTouched, this leaves out the label and the OnTouch event; the cover gets the same call
// from both.
void Ball::OnDirectlyTouched(Ball* touchedByBall) {
    if (ballSoundable) ballSoundable->PlayExplosionSound(GetAudioProperties().touchDirectlySound);
    if (Cover* c = cover.Get()) c->OnTouched(touchedByBall, this);
}

bool Ball::IsVisible() const {
    hx::Camera* cam = hx::Camera::main();
    if (!cam) return true;
    // Only the top is bounded: with the camera at y 0 and size 13, a ball counts as visible below
    // y 23, also when it is under the screen. Without a camera each ball counts as visible.
    return transform().position().y < cam->transform().position().y + cam->orthographicSize() + 10;
}

bool Ball::IsTarget(int index) {
    if (GetTargetIndex() == index) return true;
    for (Attachable* a : {static_cast<Attachable*>(cover.Get()), hidden.Get(),
                          static_cast<Attachable*>(label.Get())})
        if (a && a->GetTargetIndex() == index) return true;
    return false;
}

bool Ball::IsValid(const Ball* ball) {
    return hx::IsAlive(ball) && !ball->IsAbsorbing() && !ball->HasFlag(EBallFlags::Destroying);
}

bool Ball::AnyValidNeighbour() const {
    for (auto& ref : neighbours) {
        Ball* n = ref.Get();
        if (!n || n->IsAbsorbing() || n->HasFlag(EBallFlags::Destroying)) continue;
        // Takes the cover's properties for a covered neighbour, so one whose cover resists both
        // touch and explosion does not count.
        const DestroyProperties& p = n->GetDestroyProperties();
        if (p.destroyByTouch || p.destroyByExplosion) return true;
    }
    return false;
}

void Ball::IgnoreRaycast() {
    // Under a protecting cover the ball keeps its layer and does not get the flag.
    if (Cover* c = cover.Get(); c && c->isProtectingBall) return;
    gameObject().SetLayer(hx::Layers::NameToLayer("Ignore Raycast"));
    AddFlag(EBallFlags::IgnoreRaycast);
}

void Ball::TryToFall() {
    if (Cover* c = cover.Get(); c && c->isProtectingBall) return;
    int l = hx::Layers::NameToLayer("FallingBubble");
    if (l >= 0) gameObject().SetLayer(l);
}

void Ball::SetSortingLayer(int id) {
    for (hx::Renderer* r : GetComponentsInChildren<hx::Renderer>(true)) r->SetSortingLayerID(id);
}

void Ball::DisableAndReturnToPool() {
    // A ball taken out of play in flight leaves its flight behind: the next use of the pooled
    // ball would otherwise find it still launched and never fly.
    if (auto* flight = GetComponent<BallLaunch>()) hx::GameObject::Destroy(flight);
    // Also takes the ball out of RootBalls, so a pooled ball is not left there as a root.
    SetFlags(EBallFlags::None);
    if (colliderHandler_) colliderHandler_->DisableCollider();
    if (parent && transform().parent() != parent.Get()) RestoreParent();
    // Undoes the shrink of the destruction, which ends at scale 0; without this the next use would
    // start invisible.
    transform().SetLocalScale(hx::Vec3{1, 1, 1});
    PoolObject::Return(&gameObject());
}

void Ball::Configure(const hx::RecordReader& values) {
    Targetable::Configure(values);
    values.Field("score", score).Field("destroyProperties", destroyProperties);
}

void Ball::Awake() {
    colliderHandler_ = std::make_unique<BallColliderHandler>(*this);
    ballMovement = std::make_unique<BallMovement>(*this);
    // BallDestruction holds its own copy of fxTemplate, so a later change to the ball's field does
    // not reach it.
    ballDestruction = std::make_unique<BallDestruction>(*this, fxTemplate);
    ballSoundable = std::make_unique<BallSound>();
}

void Ball::OnEnabled() {
    SetFlags(EBallFlags::None);
    transform().SetLocalRotation(0);
    neighbours = {};
    scoreMultiplier = 1;
}

void Ball::OnDestroy() {
    // The set holds raw pointers, so a destroyed ball must leave it. FindService may answer null,
    // in which case there is no set to clean.
    if (auto* r = hx::FindService<RootBallSet>()) r->balls.erase(this);
}

}  // namespace hexpop
