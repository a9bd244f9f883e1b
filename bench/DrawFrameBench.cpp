// The crowded element frame (bench/CrowdedGrove.h: 300 creeps, 100 towers, their shots and
// effects) drawn in a 1280x720 window without vsync: what drawing costs per frame. Needs a
// display (DISPLAY, e.g. Xvfb); skipped without one. Each frame's simulation runs undrawn, then
// the frame is drawn on its own and timed in wall time and in the process's processor time,
// which counts the threads of a software OpenGL too. DRAW_BENCH_SHOT=FILE.png saves the last
// frame.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <ctime>
#include <map>
#include <string>
#include <vector>

#include "app/Window.h"
#include "bench/CrowdedGrove.h"
#include "engine/core/Engine.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "game/combat/ShootObject.h"
#include "game/waves/CreepSpriteAnimation.h"
#include "game/waves/CreepSpriteManager.h"
#include "game/waves/SubWave.h"

namespace {

double ProcessMicros() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

void Percentiles(benchmark::State& state, std::vector<double> v, const std::string& name) {
    if (v.empty()) return;
    std::sort(v.begin(), v.end());
    state.counters[name + "_p50_ms"] = v[v.size() / 2] / 1000.0;
    state.counters[name + "_p99_ms"] = v[std::min(v.size() - 1, v.size() * 99 / 100)] / 1000.0;
    state.counters[name + "_worst_ms"] = v.back() / 1000.0;
    state.counters[name + "_p10_ms"] = v[v.size() / 10] / 1000.0;
}

void BM_DrawCrowdedFrame(benchmark::State& state) {
    engine::SdlRenderer::useVsync = false;
    engine::SdlRenderer::keepFrames = false;  // as the player's window draws
    Zorvat::WindowSession window;
    std::string error;
    if (!window.Open("zorvat bench", 1280, 720, &error)) {
        state.SkipWithError(("no window: " + error).c_str());
        return;
    }
    const auto draw = engine::Engine::render;
    // The frames step with a render hook that draws nothing, so the match runs as a drawing
    // one does (creeps turn their sprites' views only then); each frame is drawn apart, timed.
    engine::Engine::render = [] {};
    CrowdedGrove::Boot(CrowdedGrove::kElementMix);
    // The set-up's creeps come from no wave: each takes the looks of its element's first wave,
    // as a spawned wave's creeps would (six pictures in all).
    std::map<int, Zorvat::CreepSpritePair> looks;
    for (auto& ref : Zorvat::SpawnManager::allCreepList) {
        Zorvat::UnitCreep* c = ref.Get();
        if (!c || !c->spAnim) continue;
        if (!looks.contains(c->damageType)) {
            Zorvat::SubWave wave;
            looks[c->damageType] = Zorvat::_CreepSpriteManager::SetupSprite(c->damageType, wave);
        }
        const Zorvat::CreepSpritePair& look = looks[c->damageType];
        c->spAnim->SetSprite(look.spriteB, look.spriteF, look.scale);
    }
    engine::Engine::StepHeadless(2);
    std::vector<double> wall, cpu;
    wall.reserve(static_cast<size_t>(state.max_iterations));
    cpu.reserve(static_cast<size_t>(state.max_iterations));
    int shots = 0;
    // DRAW_BENCH_SHOT=FILE.png saves the last frame drawn, to look at what was measured.
    const char* shot = std::getenv("DRAW_BENCH_SHOT");
    int left = static_cast<int>(state.max_iterations);
    for (auto _ : state) {
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        if (--left == 0 && shot) engine::Renderer::current().SaveNextFrame(shot, nullptr);
        const auto w0 = std::chrono::steady_clock::now();
        const double c0 = ProcessMicros();
        draw();
        cpu.push_back(ProcessMicros() - c0);
        wall.push_back(
            std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - w0)
                .count());
    }
    for (Zorvat::ShootObject* s : engine::FindObjectsOfType<Zorvat::ShootObject>())
        if (s->gameObject()->activeInHierarchy()) ++shots;
    Percentiles(state, wall, "draw");
    Percentiles(state, cpu, "cpu");
    state.counters["creeps"] = static_cast<double>(Zorvat::SpawnManager::allCreepList.size());
    state.counters["towers"] = static_cast<double>(Tessik::BuildManager::GetAllTowerList().size());
    state.counters["shots"] = shots;
    state.counters["calls"] = engine::Renderer::current().drawCalls();
    engine::Engine::render = draw;
    engine::Engine::Reset();
    Zorvat::ResetMatchStatics();
}
BENCHMARK(BM_DrawCrowdedFrame)->Unit(benchmark::kMillisecond)->Iterations(600);

}  // namespace
