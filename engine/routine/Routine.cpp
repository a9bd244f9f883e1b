#include "engine/routine/Routine.h"

#include <exception>

#include "engine/log/Log.h"
#include "engine/routine/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {

void Routine::promise_type::unhandled_exception() {
    // A frame that throws ends the whole routine, the routines awaiting it included; the
    // scheduler logs it with the owner, which lives on.
    std::string what = "an unknown exception";
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
    } catch (...) {
    }
    if (root) {
        root->failed = true;
        root->error = what;
    } else {
        Log::Warning("routine ended by exception: " + what);
    }
}

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    // A failed sub-routine does not hand control back to its parent.
    if (h.promise().continuation && !(h.promise().root && h.promise().root->failed))
        return h.promise().continuation;
    return std::noop_coroutine();
}

namespace {
void Arm(std::coroutine_handle<Routine::promise_type> h, WaitKind kind,
         unsigned long long frame = 0, double until = 0.0) {
    RoutineState& st = *h.promise().root;
    st.resumePoint = h;
    Scheduler::SetWait(st, kind, frame, until);
}
}  // namespace

// A frame wait resumes on the next frame, never the current one.
void NextFrame::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Arm(h, WaitKind::NextFrame, Time::frameCount + 1);
}
void Seconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Arm(h, WaitKind::GameSeconds, 0, Time::time + seconds);
}
void RealSeconds::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Arm(h, WaitKind::RealSeconds, 0, Time::realtime + seconds);
}
void FixedStep::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Arm(h, WaitKind::FixedStep, Time::fixedStepCount + 1);
}
void Until::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Arm(h, WaitKind::Until);
    h.promise().root->pred = pred;
}
void External::await_suspend(std::coroutine_handle<Routine::promise_type> h) const {
    Arm(h, WaitKind::External);
    h.promise().root->externalDone = done;
}

}  // namespace engine
