#include "engine/core/Engine.h"

#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>

#include "engine/command/CommandQueue.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/net/HttpClient.h"
#include "engine/routine/Scheduler.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// Walks the objects listed for a pass and calls f on each live, enabled component of theirs; an
// object switched off or destroyed by a hook is left at once.
template <typename F>
void ForEachLiveComponent(Phase phase, F&& f) {
    SceneManager::ForEachInPhase(phase, [&](GameObject* g) {
        if (g->IsDestroyed() || !g->activeInHierarchy()) return;
        const auto& comps = g->components();
        const size_t n = comps.size();
        if (phase != kPhaseStart && n <= 64) {
            // Only the components overriding the hook: the others would do nothing.
            uint64_t bits = g->PhaseComponents(phase);
            if (n < 64) bits &= (uint64_t{1} << n) - 1;
            while (bits) {
                const auto i = static_cast<size_t>(std::countr_zero(bits));
                bits &= bits - 1;
                if (g->IsDestroyed() || !g->activeInHierarchy()) return;
                Component* c = comps[i].get();
                if (c->enabled()) f(c);
            }
            return;
        }
        for (size_t i = 0; i < n && i < comps.size(); ++i) {
            Component* c = comps[i].get();
            if (g->IsDestroyed() || !g->activeInHierarchy()) return;
            if (c->enabled()) f(c);
        }
    });
}

void StartPass() {
    Scene& p = SceneManager::Persistent();
    Scene& a = SceneManager::Active();
    // Nothing waits to start on most frames.
    if (!p.HasPhaseWork(kPhaseStart) && !a.HasPhaseWork(kPhaseStart)) return;
    ForEachLiveComponent(kPhaseStart, [](Component* c) { c->RunStartIfNeeded(); });
    p.PruneStarted();
    a.PruneStarted();
}
}  // namespace

void Engine::Step(double realSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto frameStart = Clock::now();
    inFrame_ = true;
    realSeconds = std::clamp(realSeconds, 0.0, kMaxFrame);
    Input::BeginFrame();
    if (pollInput) pollInput();

    Time::frameCount++;
    // The players' commands, before anything of the frame runs, even its clock: a command
    // applied here sees the match exactly as one applied between the frames would.
    CommandQueue::ApplyDue(Time::frameCount);
    Time::unscaledDeltaTime = static_cast<float>(realSeconds);
    Time::deltaTime = static_cast<float>(realSeconds * Time::timeScale);
    Time::realtime += realSeconds;
    Time::time += Time::deltaTime;

    // A component made during this frame starts next frame, before its first Update: the
    // passes below skip what has not started.
    StartPass();
    ForEachLiveComponent(kPhaseUpdate, [](Component* c) {
        if (c->started() && c->HasPhase(kPhaseUpdate)) c->Update();
    });
    HttpClient::Poll();  // completed requests resume their routines below
    Scheduler::StepFrame();

    // Fixed steps from an accumulator of scaled time.
    accumulator_ += Time::deltaTime;
    const float frameDelta = Time::deltaTime;
    while (Time::fixedDeltaTime > 0 && accumulator_ + 1e-9 >= Time::fixedDeltaTime) {
        accumulator_ -= Time::fixedDeltaTime;
        Time::fixedStepCount++;
        Time::fixedTime += Time::fixedDeltaTime;
        Time::inFixedStep = true;
        Time::deltaTime = Time::fixedDeltaTime;
        ForEachLiveComponent(kPhaseFixed, [](Component* c) {
            if (c->started() && c->HasPhase(kPhaseFixed)) c->FixedUpdate();
        });
        Scheduler::StepFixed();
        Time::inFixedStep = false;
        Time::deltaTime = frameDelta;
    }

    ForEachLiveComponent(kPhaseLate, [](Component* c) {
        if (c->started() && c->HasPhase(kPhaseLate)) c->LateUpdate();
    });
    SceneManager::FlushDestroyed();
    SceneManager::ProcessPending();
    const auto drawStart = Clock::now();
    simMicros_ = std::chrono::duration<double, std::micro>(drawStart - frameStart).count();
    renderMicros_ = 0.0;
    if (render) {
        render();
        renderMicros_ = std::chrono::duration<double, std::micro>(Clock::now() - drawStart).count();
    }
    inFrame_ = false;
    if (frameDone) frameDone();
    if (!afterFrame_.empty()) {
        auto due = std::move(afterFrame_);
        afterFrame_.clear();
        for (auto& f : due) f();
    }
}

void Engine::AfterFrame(std::function<void()> f) {
    if (!f) return;
    if (!inFrame_) {
        f();
        return;
    }
    afterFrame_.push_back(std::move(f));
}

void Engine::StepHeadless(int frames) {
    for (int i = 0; i < frames; ++i) Step(kHeadlessFrame);
}

void Engine::AdvanceGameSeconds(double gameSeconds) {
    if (Time::timeScale <= 0.f) {
        Step(kHeadlessFrame);
        return;
    }
    const double end = Time::time + gameSeconds - 1e-9;
    do {
        Step(kHeadlessFrame);
    } while (Time::time < end);
}

void Engine::Reset() {
    SceneManager::Shutdown();
    Scheduler::Clear();
    HttpClient::CancelAll();
    Time::Reset();
    Input::Reset();
    CommandQueue::Clear();
    accumulator_ = 0.0;
    afterFrame_.clear();
}

}  // namespace engine
