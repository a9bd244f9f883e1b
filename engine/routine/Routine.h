// Resumable routines on C++20 coroutines. A routine is started on a component and belongs to
// its object: deactivating or destroying the object destroys the routine's frames, no resume.
// Keep every co_await a statement of its own (g++ 12 mishandles awaits inside expressions).
#pragma once
#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <utility>

namespace engine {

struct RoutineState;  // scheduler record of a running top-level routine

enum class WaitKind { None, NextFrame, GameSeconds, RealSeconds, FixedStep, Until, External };

class Routine {
  public:
    struct promise_type {
        RoutineState* root = nullptr;          // the top-level routine this frame runs under
        std::coroutine_handle<> continuation;  // parent when awaited as a sub-routine
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() {
        if (h_) h_.destroy();
    }

    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a sub-routine of the current one.
    bool await_ready() const noexcept { return !h_ || h_.done(); }
    template <typename P>
    std::coroutine_handle<> await_suspend(std::coroutine_handle<P> parent) noexcept {
        h_.promise().root = parent.promise().root;
        h_.promise().continuation = parent;
        return h_;
    }
    void await_resume() const noexcept {}

  private:
    Handle h_;
};

// Record kept by the scheduler for a top-level routine.
struct RoutineState {
    Routine::Handle root;
    std::coroutine_handle<> resumePoint;  // the innermost suspended frame
    WaitKind wait = WaitKind::None;
    double until = 0.0;            // target game or real time
    unsigned long long frame = 0;  // frame or fixed-step number to pass
    std::function<bool()> pred;
    std::shared_ptr<bool> externalDone;      // for waits completed from outside (requests)
    const class Component* owner = nullptr;  // component that started it
    std::string error;                       // what ended it, when a frame of it threw
    unsigned long long id = 0;
    size_t slot = 0;  // its place in the scheduler's start order
    bool cancelled = false;
    bool finished = false;
    bool failed = false;  // a frame threw: no frame of this routine resumes again
};

// Base of the awaitables: they record their wait on the top-level routine.
struct WaitAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_resume() const noexcept {}
};

struct NextFrame : WaitAwaiter {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};
struct Seconds : WaitAwaiter {
    explicit Seconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};
struct RealSeconds : WaitAwaiter {
    explicit RealSeconds(double s) : seconds(s) {}
    double seconds;
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};
struct FixedStep : WaitAwaiter {
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};
struct Until : WaitAwaiter {
    explicit Until(std::function<bool()> p) : pred(std::move(p)) {}
    std::function<bool()> pred;
    bool await_ready() const { return pred(); }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};
// Completed from outside by setting *done (the HTTP client uses it).
struct External : WaitAwaiter {
    explicit External(std::shared_ptr<bool> d) : done(std::move(d)) {}
    std::shared_ptr<bool> done;
    bool await_ready() const { return *done; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const;
};

}  // namespace engine
