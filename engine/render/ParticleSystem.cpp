/*
 * Simulates particles on the CPU and submits each visible one as a textured quad. Configure reads
 * the settings, Play restarts the clock, and Update passes the frame time to Simulate, which ages
 * the live particles and then spawns new ones through Emit from the rate and the bursts. Submit
 * turns what is left in particles_ into quads. playing_ and emitting_ are separate because
 * emission may end while old particles live on; onStopped waits until none are left.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace hx {

void ReadRecord(const RecordReader& r, ParticleBurst& out) {
    r.Field("time", out.time)
        .Field("count", out.count)
        .Field("cycles", out.cycles)
        .Field("interval", out.interval);
}

namespace {
// The ends may come in either order: {3, 1} picks between 1 and 3. Equal ends take no number from
// rng, so making a range constant shifts the later picks.
float Pick(Random& rng, Vec2 range) {
    return range.x == range.y ? range.x
                              : rng.Range(std::min(range.x, range.y), std::max(range.x, range.y));
}
}  // namespace

void ParticleSystem::Configure(const RecordReader& values) {
    Renderer::Configure(values);
    std::vector<Color> overLife;
    std::string sprite = spriteName_;
    values.Field("duration", duration)
        .Field("looping", looping)
        .Field("playOnAwake", playOnAwake)
        .Field("startLifetime", startLifetime)
        .Field("startSpeed", startSpeed)
        .Field("startSize", startSize)
        .Field("startColor", startColor)
        .Field("startColor2", startColor2)
        .Field("startRotation", startRotation)
        .Field("angularVelocity", angularVelocity)
        .Field("gravityModifier", gravityModifier)
        .Field("maxParticles", maxParticles)
        .Field("rateOverTime", rateOverTime)
        .Field("bursts", bursts)
        .Field("shapeRadius", shapeRadius)
        .Field("shapeArc", shapeArc)
        .Field("shapeDirection", shapeDirection)
        .Field("sizeOverLifetime", sizeOverLifetime)
        .Field("colorOverLifetime", overLife)
        .Field("worldSpace", worldSpace)
        .Field("screenSpace", screenSpace)
        .Field("sprite", sprite);
    // With both ends equal, the blend in SpawnOne gives startColor whatever the random value.
    if (!values.Has("startColor2")) startColor2 = startColor;
    // Only the first and last colours count; a shorter list leaves the current pair alone.
    if (overLife.size() >= 2) {
        colorOverLifetimeStart = overLife.front();
        colorOverLifetimeEnd = overLife.back();
    }
    spriteName_ = sprite;
    hasSprite_ = false;
}

void ParticleSystem::Awake() {
    // Seeds once, from the engine's generator; a replay continues the same random sequence instead
    // of repeating it.
    if (!seeded_) {
        if (Engine* e = Engine::CurrentOrNull()) random_.Seed(e->random().NextU64());
        seeded_ = true;
    }
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    if (!hasSprite_) SetSprite(spriteName_);
    // Happens on every enable, not just the first. Play keeps the particles still alive.
    if (playOnAwake) Play();
}

void ParticleSystem::SetSprite(const std::string& name) {
    spriteName_ = name;
    hasSprite_ = false;
    Graphics* g = graphics() ? graphics() : Graphics::Current();
    if (!g) return;
    const Sprite* s = g->FindSprite(name);
    // The fallback also sets hasSprite_, so the wanted name is not looked up again until SetSprite
    // or Configure runs. The sprite is copied, so a later AddSprite does not reach it either.
    if (!s) s = g->FindSprite("Default-Particle");
    if (s) {
        sprite_ = *s;
        hasSprite_ = true;
    }
}

void ParticleSystem::Play() {
    if (!seeded_) Awake();
    playing_ = true;
    emitting_ = true;
    time_ = 0;
    emitAccumulator_ = 0;
    // One counter per burst; fireBursts indexes this by the burst's position.
    burstCyclesFired_.assign(bursts.size(), 0);
}

void ParticleSystem::Stop(bool clear) {
    emitting_ = false;
    if (clear) particles_.clear();
    if (particles_.empty() && playing_) {
        // Cleared before the callback, so a Stop from inside onStopped does not fire it again.
        playing_ = false;
        if (onStopped) onStopped();
    }
}

void ParticleSystem::Emit(int count) {
    if (!seeded_) Awake();
    // Particles over the cap are dropped, not postponed: with 95 alive and a cap of 100, Emit(10)
    // spawns 5.
    for (int i = 0; i < count && particleCount() < maxParticles; ++i) SpawnOne();
}

void ParticleSystem::SpawnOne() {
    Particle p;
    // The arc is centred on the direction: 90 with an arc of 60 gives 60 to 120 degrees.
    float dirDeg = shapeDirection + (shapeArc >= 360 ? random_.Range(0.0f, 360.0f)
                                                     : random_.Range(-shapeArc / 2, shapeArc / 2));
    Vec2 dir{std::cos(dirDeg * kDeg2Rad), std::sin(dirDeg * kDeg2Rad)};
    // The square root spreads particles evenly over the area: a value of 0.25 lands at half the
    // radius, which encloses a quarter of the disc.
    Vec2 offset = dir * (shapeRadius > 0 ? shapeRadius * std::sqrt(random_.Value()) : 0.0f);
    // World-space particles keep the spawn position and do not follow the emitter; local ones get
    // the transform in Submit.
    Vec3 origin = worldSpace ? transform().position() : Vec3{};
    p.position = {origin.x + offset.x, origin.y + offset.y, origin.z};
    float speed = Pick(random_, startSpeed);
    p.velocity = {dir.x * speed, dir.y * speed, 0};
    // The minimum keeps Simulate from dividing by a zero lifetime.
    p.startLifetime = p.remainingLifetime = std::max(0.001f, Pick(random_, startLifetime));
    p.startSize = p.size = Pick(random_, startSize) * sizeOverLifetime.x;
    p.startColor = Color::Lerp(startColor, startColor2, random_.Value());
    p.color = p.startColor * colorOverLifetimeStart;
    p.rotation = Pick(random_, startRotation);
    p.angularVelocity = Pick(random_, angularVelocity);
    particles_.push_back(p);
}

void ParticleSystem::Update() {
    Simulate(Time::deltaTime());
}

void ParticleSystem::Simulate(float dt) {
    if (dt < 0) dt = 0;
    // Age and move the live particles first, so that new ones start at their origin.
    const float gravity = -9.81f * gravityModifier;
    // Survivors slide down over the dead in place; w never passes i, and their order is kept.
    size_t w = 0;
    for (size_t i = 0; i < particles_.size(); ++i) {
        Particle p = particles_[i];
        p.remainingLifetime -= dt;
        if (p.remainingLifetime <= 0) continue;
        p.velocity.y += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.angularVelocity * dt;
        float t = 1.0f - p.remainingLifetime / p.startLifetime;
        // startSize already holds the factor x, so it is divided out first. A picked size of 2
        // with factors {0.5, 0} is stored as 1, restored to 2, and halfway through life becomes 2
        // × 0.25 = 0.5.
        float sizeStart = sizeOverLifetime.x != 0 ? p.startSize / sizeOverLifetime.x : p.startSize;
        p.size = sizeStart * Mathf::LerpUnclamped(sizeOverLifetime.x, sizeOverLifetime.y, t);
        p.color = p.startColor * Color::Lerp(colorOverLifetimeStart, colorOverLifetimeEnd, t);
        particles_[w++] = p;
    }
    particles_.resize(w);

    if (emitting_) {
        float before = time_;
        time_ += dt;
        // Bursts whose time has come in this step (cycles at time + k × interval).
        auto fireBursts = [&](float upTo) {
            for (size_t b = 0; b < bursts.size(); ++b) {
                const ParticleBurst& burst = bursts[b];
                // A burst at 0.5 with interval 0.25 and 3 cycles is due at 0.5, 0.75 and 1; a step
                // up to 0.8 fires two and leaves the third.
                while (burstCyclesFired_[b] < std::max(1, burst.cycles) &&
                       burst.time + static_cast<float>(burstCyclesFired_[b]) * burst.interval <=
                           upTo) {
                    Emit(burst.count);
                    burstCyclesFired_[b]++;
                }
            }
        };
        // Stops at the cycle's end: from 0.75 with dt 0.5 and duration 1, only 0.25 s count here
        // and the other 0.25 s go to the next cycle below.
        float end = std::min(time_, duration);
        emitAccumulator_ += rateOverTime * std::max(0.0f, end - before);
        int n = static_cast<int>(emitAccumulator_);
        // The fraction carries over, so 2.5 due spawns 2 now and leaves 0.5 for the next step.
        emitAccumulator_ -= static_cast<float>(n);
        Emit(n);
        fireBursts(end);
        if (time_ >= duration) {
            // A zero duration must not enter the loop, as subtracting it would never end.
            if (looping && duration > 0) {
                while (time_ >= duration) {
                    time_ -= duration;
                    burstCyclesFired_.assign(bursts.size(), 0);
                    emitAccumulator_ += rateOverTime * time_;
                    int m = static_cast<int>(emitAccumulator_);
                    emitAccumulator_ -= static_cast<float>(m);
                    Emit(m);
                    fireBursts(time_);
                }
            } else {
                emitting_ = false;
            }
        }
    }
    if (playing_ && !emitting_ && particles_.empty()) {
        playing_ = false;
        if (onStopped) onStopped();
    }
}

int ParticleSystem::GetParticles(std::vector<Particle>& out) const {
    out = particles_;
    return particleCount();
}

void ParticleSystem::SetParticles(const std::vector<Particle>& particles) {
    particles_ = particles;
    if (particleCount() > maxParticles) particles_.resize(static_cast<size_t>(maxParticles));
}

void ParticleSystem::Submit(DrawList& list) {
    if (particles_.empty() || !visible() || !graphics()) return;
    if (!hasSprite_) SetSprite(spriteName_);
    if (!hasSprite_) return;
    const Image& tex = graphics()->textures().Get(sprite_.texture);
    float tw = static_cast<float>(std::max(1, tex.width)),
          th = static_cast<float>(std::max(1, tex.height));
    // v runs down the image, so v0 is the sprite's top and the bottom corners below take v1.
    float u0 = sprite_.x / tw, u1 = (sprite_.x + sprite_.w) / tw;
    float v0 = sprite_.y / th, v1 = (sprite_.y + sprite_.h) / th;
    DrawCommand cmd;
    cmd.texture = sprite_.texture;
    ApplySortKeys(cmd);
    if (screenSpace) cmd.space = EDrawSpace::Screen;
    Affine2 local = worldSpace ? Affine2{} : transform().LocalToWorld();
    const float scale = screenSpace ? std::fabs(transform().lossyScale().x) : 1.0f;
    for (const Particle& p : particles_) {
        if (p.color.a <= 0 || p.size <= 0) continue;
        Vec2 c = worldSpace ? Vec2{p.position.x, p.position.y} : local.Apply(p.position.xy());
        float h = p.size * 0.5f * scale;
        // cs and sn include the half size, so ax and ay reach from the centre to the edges. Size 2
        // turned by 90 degrees at scale 1 gives ax (0, 1) and ay (-1, 0).
        float r = p.rotation * kDeg2Rad, cs = std::cos(r) * h, sn = std::sin(r) * h;
        Vec2 ax{cs, sn}, ay{-sn, cs};
        cmd.v[0] = {c - ax - ay, {u0, v1}, p.color};
        cmd.v[1] = {c + ax - ay, {u1, v1}, p.color};
        cmd.v[2] = {c + ax + ay, {u1, v0}, p.color};
        cmd.v[3] = {c - ax + ay, {u0, v0}, p.color};
        list.Add(cmd);
    }
}

}  // namespace hx
