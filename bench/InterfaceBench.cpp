// The interface's cost per frame with every panel open: the widget tree's layout, its draw
// calls through the null renderer, and the interface's own per-frame work in a whole frame.
#include <benchmark/benchmark.h>

#include "bench/BenchMatch.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/storage/Store.h"
#include "engine/ui/Canvas.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/MatchReset.h"
#include "game/core/ZorLogic.h"
#include "game/map/MapData.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UIGameMessage.h"
#include "game/ui/match/UIGameOverMenu.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIPauseMenu.h"
#include "game/ui/match/UITowerInfo.h"
#include "game/ui/match/UIWaveDisplay.h"
#include "game/ui/match/UIWaveInfo.h"
#include "game/ui/match/UIZorSummon.h"

namespace {

engine::NullRenderer g_screen(1920, 1080);

// A match with the interface and every panel on screen at once.
engine::ui::Canvas* BootWithEveryPanel() {
    engine::Renderer::SetCurrent(&g_screen);
    bench::StartGrove(true);
    engine::Engine::StepHeadless(39);  // the wave grid is built after half a second
    using namespace ZORVAT_UI;
    for (int e = 0; e < 6; ++e) Zorvat::ZorLogic::GainElement(e);
    const auto map = Zorvat::MapData::Load("grove", nullptr);
    Zorvat::SelectionControl::SetBuildPoints({map->AllTileCenters().at(5)});
    UIBuildButton::Show();
    UITowerInfo::Show(Tessik::BuildManager::GetSampleTower(3));
    UIZorSummon::ShowElementButtons();
    for (int i = 0; i < 5; ++i) UIGameMessage::DisplayMessage("Insufficient Resource");
    UIWaveInfo::Show();
    UIWaveDisplay::Show();
    UIWaveDisplayLegend::Show();
    UIPauseMenu::Show();
    engine::Engine::StepHeadless(30);
    return engine::ui::Canvas::all.front();
}

void BM_InterfaceLayout(benchmark::State& state) {
    engine::ui::Canvas* c = BootWithEveryPanel();
    for (auto _ : state) c->LayoutNow();
    engine::Engine::Reset();
    engine::Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_InterfaceLayout)->Unit(benchmark::kMicrosecond);

void BM_InterfaceLayoutAndDraw(benchmark::State& state) {
    engine::ui::Canvas* c = BootWithEveryPanel();
    long calls = 0;
    for (auto _ : state) calls = c->DrawTree(g_screen);
    state.counters["draw_calls"] = static_cast<double>(calls);
    engine::Engine::Reset();
    engine::Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_InterfaceLayoutAndDraw)->Unit(benchmark::kMicrosecond);

// A whole frame of the paused match with every panel open: the interface is nearly all of it.
void BM_PausedFrameWithEveryPanel(benchmark::State& state) {
    BootWithEveryPanel();
    engine::ui::Canvas* c = engine::ui::Canvas::all.front();
    for (auto _ : state) {
        engine::Engine::StepHeadless(1);
        c->DrawTree(g_screen);
    }
    engine::Engine::Reset();
    engine::Renderer::SetCurrent(nullptr);
}
BENCHMARK(BM_PausedFrameWithEveryPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
