// Steps the running routines once per frame (and at fixed steps for FixedStep waits).
#pragma once
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class Component;

class Scheduler {
  public:
    using RoutineId = unsigned long long;

    // Runs the routine up to its first wait; returns 0 when it finished without waiting.
    static RoutineId Start(const Component* owner, Routine r);
    static void Stop(RoutineId id);
    static void StopAll(const void* owner);
    static bool IsRunning(RoutineId id);
    static size_t Count();

    // Frame loop hooks.
    static void StepFrame();
    static void StepFixed();
    static void Clear();  // destroys every routine (scene teardown, tests)

    // Records what a routine waits for now, and the frame, step or time it waits to pass (its
    // awaitables call it).
    static void SetWait(RoutineState& st, WaitKind kind, unsigned long long frame = 0,
                        double until = 0.0) {
        fixedWaits_ += (kind == WaitKind::FixedStep) - (st.wait == WaitKind::FixedStep);
        st.wait = kind;
        st.frame = frame;
        st.until = until;
        Wake& w = wakes_[st.slot];
        w.wait = kind;
        w.frame = frame;
        w.until = until;
    }

  private:
    // What a pass reads of each routine to tell whether it resumes, kept side by side in start
    // order so that a pass over thousands of waiting routines reads one array.
    struct Wake {
        double until = 0.0;
        unsigned long long frame = 0;
        WaitKind wait = WaitKind::None;
        bool over = false;  // cancelled or finished
    };

    static void Resume(RoutineState& st);
    static bool Ready(size_t slot, bool fixedPhase);
    static void Collect();
    static void MarkEnded(RoutineState& st);  // cancelled or finished: collect it later
    static void Forget(RoutineState& st);     // out of the lookups, before it is destroyed
    // In start order, which is the order they resume in.
    static inline std::vector<std::unique_ptr<RoutineState>> routines_;
    static inline std::vector<Wake> wakes_;  // one per routine, at its slot
    static inline size_t ended_ = 0;         // cancelled or finished and not yet collected
    static inline RoutineState* running_ = nullptr;
    static inline RoutineId nextId_ = 0;
    // Routines waiting for a fixed step: without any, a fixed step has nothing to resume.
    static inline size_t fixedWaits_ = 0;
    // The routines not yet collected, by id and by owner, so that stopping one or an owner's
    // (every component of an object switched off) looks them up instead of walking them all.
    static inline std::unordered_map<RoutineId, RoutineState*> byId_;
    static inline std::unordered_map<const void*, std::vector<RoutineState*>> byOwner_;
};

}  // namespace engine
