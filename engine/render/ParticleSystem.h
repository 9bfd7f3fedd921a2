#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Random.h"
#include "engine/core/RecordReader.h"
#include "engine/render/Renderer.h"

namespace hx {

struct Particle {
    Vec3 position;  // world space (or the system's local space when simulated locally)
    Vec3 velocity;
    float startLifetime = 1;
    float remainingLifetime = 1;
    float startSize = 1;
    float size = 1;
    Color startColor = Color::White();
    Color color = Color::White();
    float rotation = 0;  // degrees
    float angularVelocity = 0;
};

// count particles at time seconds into each cycle of the system, repeated cycles times every
// interval seconds.
struct ParticleBurst {
    float time = 0;
    int count = 10;
    int cycles = 1;
    float interval = 0.01f;
};
void ReadRecord(const RecordReader& r, ParticleBurst& out);

// A simple particle system: continuous emission (rateOverTime) and bursts from a circle,
// start lifetime / speed / size / colour picked between two values, gravity, size and colour
// over the particle's life, looping or once for `duration` seconds. Random values come from
// the system's own generator, seeded from the engine's, so runs with one seed repeat.
class ParticleSystem : public Renderer {
public:
    // Recipe values: "duration", "looping", "playOnAwake", "startLifetime" [min, max],
    // "startSpeed" [min, max], "startSize" [min, max], "startColor", "startColor2",
    // "gravityModifier", "maxParticles", "rateOverTime", "bursts" [{time, count, cycles,
    // interval}], "shapeRadius", "shapeArc" (degrees), "shapeDirection" (degrees, 90 is
    // up), "sizeOverLifetime" [start, end], "colorOverLifetime" [[r,g,b,a], [r,g,b,a]],
    // "startRotation" [min, max], "angularVelocity" [min, max], "worldSpace", "screenSpace",
    // "sprite", plus the sorting values of Renderer.
    void Configure(const RecordReader& values) override;
    void Awake() override;
    void OnEnable() override;
    void Update() override;

    void Play();
    // Stops emitting; live particles finish their lives unless clear is set.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    // Advances the system by dt seconds (Update does it with the frame's game time).
    void Simulate(float dt);

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    bool isStopped() const { return !playing_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }
    int GetParticles(std::vector<Particle>& out) const;
    void SetParticles(const std::vector<Particle>& particles);

    // Called once when a played system has stopped and its last particle has died.
    std::function<void()> onStopped;

    void Submit(DrawList& list) override;

    // Settings, public like an editor's inspector.
    float duration = 1;
    bool looping = true;
    bool playOnAwake = true;
    Vec2 startLifetime{1, 1};
    Vec2 startSpeed{5, 5};
    Vec2 startSize{0.3f, 0.3f};
    Color startColor = Color::White();
    Color startColor2 = Color::White();
    Vec2 startRotation{0, 0};
    Vec2 angularVelocity{0, 0};
    float gravityModifier = 0;
    int maxParticles = 1000;
    float rateOverTime = 10;
    std::vector<ParticleBurst> bursts;
    float shapeRadius = 0;
    float shapeArc = 360;
    float shapeDirection = 90;
    Vec2 sizeOverLifetime{1, 1};
    Color colorOverLifetimeStart = Color::White();
    Color colorOverLifetimeEnd = Color::White();
    bool worldSpace = true;
    // Drawn with the canvases instead of through the camera: positions are screen pixels
    // (a system under a UI object, whose world position is its screen position), sizes
    // scale with the system's transform, and it sorts among the canvases by its layer and
    // order.
    bool screenSpace = false;

    void SetSprite(const std::string& name);

private:
    void SpawnOne();

    std::vector<Particle> particles_;
    std::vector<int> burstCyclesFired_;
    Random random_;
    bool seeded_ = false;
    bool playing_ = false;
    bool emitting_ = false;
    float time_ = 0;
    float emitAccumulator_ = 0;
    std::string spriteName_ = "Default-Particle";
    Sprite sprite_;
    bool hasSprite_ = false;
};

}  // namespace hx
