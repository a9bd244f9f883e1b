// What sound adds to the window's start: opening the device (SDL's dummy driver, so the
// benchmark needs no sound card), building the sound bank afresh and creating the audio
// manager with its 31 sources and its first music stream, up to the end of the first frame.
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <chrono>

#include "engine/audio/Audio.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/storage/Store.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundBank.h"

namespace {

void BM_AudioStart(benchmark::State& state) {
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 1);
    engine::SceneManager::RegisterBuilder("AudioBench", [] {});
    for (auto _ : state) {
        engine::Engine::Reset();
        engine::Store::UseMemory();
        Tessik::AudioManager::ResetStatics();
        engine::SceneManager::LoadSceneNow("AudioBench");
        const auto t0 = std::chrono::steady_clock::now();
        engine::Audio::Install(engine::OpenAudio({.headless = false, .channels = 30}));
        Tessik::SoundBank::Rebuild();
        Tessik::AudioManager::Init();
        engine::Engine::StepHeadless();
        const auto t1 = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(t1 - t0).count());
        if (!engine::Audio::Device().playsSound()) state.SkipWithError("no dummy audio device");
        engine::Engine::Reset();
        engine::Audio::Install(nullptr);
    }
}
BENCHMARK(BM_AudioStart)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace
