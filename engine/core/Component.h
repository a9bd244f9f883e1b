// Behaviour attached to a scene object, with the engine's lifecycle hooks.
#pragma once
#include "engine/routine/Routine.h"
#include "engine/routine/Scheduler.h"

namespace engine {

class GameObject;
class Transform;

// The per-frame passes a component takes part in: only what overrides a hook is visited.
enum Phase : unsigned { kPhaseStart = 0, kPhaseUpdate, kPhaseFixed, kPhaseLate, kPhaseCount };
inline constexpr unsigned kAllPhases =
    (1u << kPhaseUpdate) | (1u << kPhaseFixed) | (1u << kPhaseLate);

class Component {
  public:
    virtual ~Component() = default;

    GameObject* gameObject() const { return owner_; }
    Transform* transform() const { return transform_; }

    bool enabled() const { return enabled_; }
    void SetEnabled(bool on);
    bool isActiveAndEnabled() const;

    // Hooks. Awake at creation (or first activation), Start before the first Update.
    virtual void Awake() {}
    virtual void Start() {}
    virtual void OnEnable() {}
    virtual void OnDisable() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDestroy() {}

    // Routines belong to this component's object: they end when it is deactivated or destroyed.
    // Starting one on an inactive object does nothing and returns 0.
    Scheduler::RoutineId StartRoutine(Routine r);
    void StopRoutine(Scheduler::RoutineId id) { Scheduler::Stop(id); }
    void StopAllRoutines() { Scheduler::StopAll(this); }

    bool started() const { return started_; }
    bool HasPhase(Phase p) const { return (phases_ >> p) & 1u; }
    // Called by the frame loop before the first Update.
    void RunStartIfNeeded();

  private:
    friend class GameObject;
    friend class Scene;
    GameObject* owner_ = nullptr;
    Transform* transform_ = nullptr;  // the owner's, kept at hand for the per-frame hooks
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableCalled_ = false;  // OnEnable ran and OnDisable has not since
    unsigned phases_ = kAllPhases;
};

}  // namespace engine
