// The match save: one save (a single store transaction) and one resume of a Grove match with
// N towers, in memory and in the SQLite store on disk.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>

#include "bench/BenchMatch.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "game/build/BuildManager.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/GameControl.h"
#include "game/core/MatchReset.h"
#include "game/map/MapData.h"
#include "game/persistence/ZorSave.h"
#include "game/towers/UnitTower.h"

namespace {

// A temporary folder for the store file, removed at the end.
struct BenchDir {
    std::string path;
    BenchDir() {
        char tmpl[] = "/tmp/zorvat-savebench-XXXXXX";
        if (mkdtemp(tmpl)) path = tmpl;
    }
    ~BenchDir() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

void BootWithTowers(int towers) {
    bench::StartGrove(false, true, true);
    const auto map = Zorvat::MapData::Load("grove", nullptr);
    const auto tiles = map->AllTileCenters();
    for (int i = 0; i < towers && i < static_cast<int>(tiles.size()); ++i) {
        auto* tpl = Tessik::BuildManager::GetTowerTemplate(i % 20);
        auto* t = Tessik::BuildManager::InstantiateTower(tpl, tiles[static_cast<size_t>(i)], {});
        Tessik::BuildManager::PlaceTower_ZorSave(t, i + 1);
    }
}

void BM_Save(benchmark::State& state) {
    BenchDir dir;
    if (state.range(1)) {
        engine::Store::Open(dir.path);
    } else {
        engine::Store::UseMemory();
    }
    BootWithTowers(static_cast<int>(state.range(0)));
    for (auto _ : state) benchmark::DoNotOptimize(Zorvat::ZorSave::Save(engine::Store::Get()));
    state.SetLabel(state.range(1) ? "sqlite" : "memory");
    engine::Engine::Reset();
    Zorvat::ResetMatchStatics();
    engine::Store::Close();
}
BENCHMARK(BM_Save)->Args({10, 0})->Args({150, 0})->Args({10, 1})->Args({150, 1})->Unit(
    benchmark::kMicrosecond);

// Reading the save back into a fresh scene, the towers rebuilt from their templates.
void BM_Resume(benchmark::State& state) {
    BenchDir dir;
    engine::Store::Open(dir.path);
    BootWithTowers(static_cast<int>(state.range(0)));
    Zorvat::ZorSave::Save();
    for (auto _ : state) {
        state.PauseTiming();
        bench::StartGrove(false, false, true);
        state.ResumeTiming();
        benchmark::DoNotOptimize(Zorvat::ZorSave::Load());
    }
    engine::Engine::Reset();
    Zorvat::ResetMatchStatics();
    engine::Store::Close();
}
BENCHMARK(BM_Resume)->Arg(10)->Arg(150)->Unit(benchmark::kMicrosecond);

}  // namespace
