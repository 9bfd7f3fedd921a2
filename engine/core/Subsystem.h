#pragma once

namespace hx {

class GameObject;

// A module that takes part in the frame: physics, tweens, rendering, audio, input backends.
// The engine calls the hooks at fixed points of the frame (see Engine::Tick).
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual void OnFrameBegin() {}               // before input is sampled (backends poll here)
    virtual void OnPhysicsStep(float /*dt*/) {}  // inside each fixed step
    virtual void OnAfterRoutines() {}            // tweens advance here
    virtual void OnRender() {}                   // after LateUpdate
    virtual void OnFrameEnd() {}                 // after end-of-frame routines and teardown
    virtual void OnObjectDestroyed(GameObject& /*object*/) {}
    virtual void OnSceneChanged() {}
};

}  // namespace hx
