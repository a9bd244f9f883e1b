/*
 * Starts coroutines for components and resumes them once their wait is over. Start records a
 * routine and runs it at once to its first wait; the frame and fixed-step passes then pick the
 * ready ones. Every run goes through Resume, which notes the routine in running_ and turns an
 * exception or a normal end into a mark. Marked routines stay in place, skipped by Ready, until
 * Collect destroys them and closes the gaps. The lists routines_ and wakes_ share one index, held
 * in each record's slot, so they must grow, move and shrink together.
 */
#include "engine/routine/Scheduler.h"

#include <cxxabi.h>

#include <cstdlib>
#include <typeinfo>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
std::string TypeName(const Component& c) {
    const char* raw = typeid(c).name();
    int status = 0;
    char* nice = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    // The demangled buffer comes from malloc, hence the free below; if demangling fails the raw
    // name is used.
    std::string out = status == 0 && nice ? nice : raw;
    std::free(nice);
    return out;
}

// The failed routine's owner is still alive: routines end before their owner goes.
void LogFailure(const RoutineState& st) {
    std::string who = "a routine";
    if (st.owner) {
        const GameObject* g = st.owner->gameObject();
        who = "a routine of " + TypeName(*st.owner) + " on \"" + (g ? g->name : "") + "\"";
    }
    Log::Warning(who + " ended by exception: " + st.error);
}
}  // namespace

Scheduler::RoutineId Scheduler::Start(const Component* owner, Routine r) {
    if (!r.Valid()) return 0;
    auto st = std::make_unique<RoutineState>();
    st->root = r.Release();
    // Awaitables reach the record through this pointer, so it must be set before the first resume.
    // So must the slot and its Wake entry, which SetWait writes to.
    st->root.promise().root = st.get();
    st->resumePoint = st->root;
    st->owner = owner;
    st->id = ++nextId_;
    RoutineState* raw = st.get();
    raw->slot = routines_.size();
    wakes_.emplace_back();
    byId_.emplace(raw->id, raw);
    byOwner_[owner].push_back(raw);
    routines_.push_back(std::move(st));
    Resume(*raw);
    // Read before Collect, which destroys the record if the routine ended during this first run.
    const RoutineId id = raw->id;
    const bool alive = !raw->finished && !raw->cancelled;
    if (!running_) Collect();
    return alive ? id : 0;
}

// The old wait is cleared before resuming, so that a wait recorded during resume() survives.
// running_ is restored rather than nulled because a routine may start another: the inner Resume
// returns while the outer one is still executing.
void Scheduler::Resume(RoutineState& st) {
    RoutineState* outer = running_;
    running_ = &st;
    SetWait(st, WaitKind::None);
    st.resumePoint.resume();
    running_ = outer;
    // A throw in a sub-routine leaves the root frame suspended, not done, so the failure itself
    // must end the routine. One already stopped is not logged.
    if (st.failed && !st.cancelled) {
        MarkEnded(st);
        st.cancelled = true;
        LogFailure(st);
    }
    if (st.root.done() && !st.finished) {
        MarkEnded(st);
        st.finished = true;
    }
}

// Must run before the caller sets cancelled or finished: the flags still being clear is what
// counts a routine once in ended_, even if it is stopped and then finishes.
void Scheduler::MarkEnded(RoutineState& st) {
    if (!st.cancelled && !st.finished) ++ended_;
    wakes_[st.slot].over = true;
}

// A routine that stops itself runs on to its next suspension, after which the mark keeps it from
// being resumed. Collection is put off while a routine runs, as it would shift slots under the
// current pass.
void Scheduler::Stop(RoutineId id) {
    if (const auto it = byId_.find(id); it != byId_.end()) {
        MarkEnded(*it->second);
        it->second->cancelled = true;
    }
    if (!running_) Collect();
}

void Scheduler::StopAll(const void* owner) {
    if (const auto it = byOwner_.find(owner); it != byOwner_.end())
        for (RoutineState* st : it->second) {
            MarkEnded(*st);
            st->cancelled = true;
        }
    if (!running_) Collect();
}

bool Scheduler::IsRunning(RoutineId id) {
    const auto it = byId_.find(id);
    return it != byId_.end() && !it->second->cancelled && !it->second->finished;
}

size_t Scheduler::Count() {
    size_t n = 0;
    for (auto& st : routines_)
        if (!st->cancelled && !st->finished) ++n;
    return n;
}

// A NextFrame wait made in frame 10 holds 11, so it is ready from frameCount 11 on, and only in
// the frame pass.
bool Scheduler::Ready(size_t slot, bool fixedPhase) {
    const Wake& w = wakes_[slot];
    if (w.over) return false;
    switch (w.wait) {
        case WaitKind::NextFrame:
            return !fixedPhase && Time::frameCount >= w.frame;
        case WaitKind::GameSeconds:
            return !fixedPhase && Time::time >= w.until;
        case WaitKind::RealSeconds:
            return !fixedPhase && Time::realtime >= w.until;
        case WaitKind::FixedStep:
            return fixedPhase && Time::fixedStepCount >= w.frame;
        case WaitKind::Until: {
            const RoutineState& st = *routines_[slot];
            return !fixedPhase && st.pred && st.pred();
        }
        case WaitKind::External: {
            const RoutineState& st = *routines_[slot];
            return !fixedPhase && st.externalDone && *st.externalDone;
        }
        case WaitKind::None:
            return false;
    }
    return false;
}

void Scheduler::StepFrame() {
    // Routines started during this pass already ran to their first wait; the size taken here
    // keeps them out of this pass. Nothing is removed before the pass ends.
    const size_t n = routines_.size();
    // Indexed, not iterated: a resumed routine may start others, and the lists may reallocate.
    for (size_t i = 0; i < n; ++i)
        if (Ready(i, false)) Resume(*routines_[i]);
    Collect();
}

void Scheduler::StepFixed() {
    if (fixedWaits_ == 0) {
        Collect();
        return;
    }
    const size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i)
        if (Ready(i, true)) Resume(*routines_[i]);
    Collect();
}

// Clearing the wait takes a routine stopped during a FixedStep wait out of fixedWaits_, which
// would otherwise never return to zero.
void Scheduler::Forget(RoutineState& st) {
    SetWait(st, WaitKind::None);
    byId_.erase(st.id);
    const auto it = byOwner_.find(st.owner);
    if (it == byOwner_.end()) return;
    std::vector<RoutineState*>& list = it->second;
    std::erase(list, &st);
    if (list.empty()) byOwner_.erase(it);
}

// Compacts both lists in place. With four routines and slot 1 over, 2 moves to 1, 3 moves to 2,
// and kept ends at 3.
void Scheduler::Collect() {
    if (ended_ == 0) return;
    // Read from the wake array: a routine is over once cancelled or finished. Those before the
    // first one collected keep their places.
    const size_t n = routines_.size();
    size_t kept = 0;
    ended_ = 0;
    for (size_t i = 0; i < n; ++i) {
        if (wakes_[i].over) {
            std::unique_ptr<RoutineState>& st = routines_[i];
            // A coroutine frame must not be destroyed while it executes, so this one keeps a place
            // and stays counted for a later call.
            if (st.get() == running_) {
                ++ended_;  // the one running now, collected later
            } else {
                Forget(*st);
                // Destroying the top frame destroys the sub-routine frames it owns.
                st->root.destroy();
                st.reset();
                continue;
            }
        }
        if (kept != i) {
            routines_[i]->slot = kept;
            wakes_[kept] = wakes_[i];
            routines_[kept] = std::move(routines_[i]);
        }
        ++kept;
    }
    routines_.resize(kept);
    wakes_.resize(kept);
}

void Scheduler::Clear() {
    for (auto& st : routines_) {
        MarkEnded(*st);
        st->cancelled = true;
    }
    Collect();
}

}  // namespace engine
