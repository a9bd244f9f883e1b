/*
 * Records how long each frame took and draws the figures as stacked bars with text below. Install
 * puts the one instance on a persistent object. From then on Update stores the times of the frame
 * just ended in a ring of samples, even while the overlay is hidden, and refreshes the text a few
 * times a second while it is shown. Draw only reads that ring and the stored text, so the bars
 * move every frame while the text can lag behind by a quarter of a second.
 */
#include "app/FrameOverlay.h"

#include <SDL2/SDL_keycode.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/RenderPass.h"
#include "engine/render/Renderer.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/combat/ShootObject.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat::App {
namespace {

using engine::Color;

constexpr glm::vec2 kGraph{300.f, 90.f};  // pixels
// With 90 pixels for 40 ms, a millisecond is 2.25 pixels high; longer frames are cut off at the
// top.
constexpr float kGraphMs = 40.f;          // the graph's height in milliseconds
constexpr float kMargin = 10.f;
constexpr double kSummaryEvery = 0.25;  // seconds of real time between text updates

const Color kSim{235, 150, 60}, kUi{90, 160, 240}, kDraw{110, 200, 110};

std::string Format(const char* fmt, double a, double b = 0, double c = 0) {
    char buf[160];
    std::snprintf(buf, sizeof buf, fmt, a, b, c);
    return buf;
}

int ShotsInPlay() {
    int n = 0;
    for (ShootObject* s : engine::FindObjectsOfType<ShootObject>())
        if (s->gameObject()->activeInHierarchy()) ++n;
    return n;
}

int EffectsInPlay() {
    int n = 0;
    for (int k = 0; k < static_cast<int>(TowerEffectKind::Count); ++k)
        n += ZorTowerEffect::ActiveCount(static_cast<TowerEffectKind>(k));
    return n;
}

}  // namespace

FrameOverlay::~FrameOverlay() {
    // Only the registered instance clears the pointer. Once it is gone, the next Install creates a
    // new overlay instead of returning a dangling one.
    if (instance_ == this) instance_ = nullptr;
}

FrameOverlay* FrameOverlay::Install() {
    if (instance_) return instance_;
    engine::GameObject* go = engine::GameObject::Create("FrameOverlay");
    engine::GameObject::DontDestroyOnLoad(go);
    instance_ = go->AddComponent<FrameOverlay>();
    return instance_;
}

void FrameOverlay::Update() {
    if (engine::Input::GetKeyDown(SDLK_F7)) shown = !shown;
    // The frame before this one has just ended: its times are the engine's last ones.
    const double now = engine::Time::realtime;
    // The first Update has no earlier time to measure an interval from, so it only sets
    // lastRealtime_.
    if (lastRealtime_ >= 0) {
        const double render = engine::Engine::LastRenderMicros();
        // When nothing was rendered the interface time counts as zero, whatever the last render
        // pass left behind.
        const double ui = render > 0 ? engine::RenderPass::LastTimes().interfaceUs : 0.0;
        Sample& s = samples_[next_];
        s.sim = static_cast<float>(engine::Engine::LastSimMicros() / 1000.0);
        s.ui = static_cast<float>(ui / 1000.0);
        // The interface is part of the render time, so it is taken out: 9 ms of rendering with 2
        // ms of interface leaves 7 ms here. The floor keeps a bar's part from going negative.
        s.draw = static_cast<float>(std::max(0.0, render - ui) / 1000.0);
        s.interval = static_cast<float>((now - lastRealtime_) * 1000.0);
        // next_ is the slot to overwrite, and after 299 it returns to 0. Once count_ reaches
        // kFrames, that slot holds the oldest sample.
        next_ = (next_ + 1) % kFrames;
        count_ = std::min(count_ + 1, kFrames);
    }
    lastRealtime_ = now;
    // A negative summaryAt_ means no summary was tried yet, so the first shown frame makes one at
    // once.
    if (shown && (summaryAt_ < 0 || now - summaryAt_ >= kSummaryEvery)) {
        summaryAt_ = now;
        Summarise();
    }
}

void FrameOverlay::Summarise() {
    // Without samples, the median and back() below would read from empty vectors.
    if (count_ == 0) return;
    std::vector<float> work, intervals;
    for (size_t i = 0; i < count_; ++i) {
        const Sample& s = samples_[i];
        work.push_back(s.sim + s.ui + s.draw);
        intervals.push_back(s.interval);
    }
    std::sort(work.begin(), work.end());
    std::sort(intervals.begin(), intervals.end());
    const float interval = intervals[intervals.size() / 2];
    // The rate comes from the median interval between frames, while the two times are work only: a
    // 20 ms interval reads 50 fps even if the work took 5 ms.
    rateLine_ = Format("%.0f fps   frame %.1f ms median, %.1f ms worst",
                       interval > 0 ? 1000.0 / interval : 0.0, work[work.size() / 2], work.back());
    const size_t creeps = SpawnManager::allCreepList.size();
    const size_t towers = Tessik::BuildManager::GetAllTowerList().size();
    countLine_ = "creeps " + std::to_string(creeps) + "   towers " + std::to_string(towers) +
                 "   shots " + std::to_string(ShotsInPlay()) + "   effects " +
                 std::to_string(EffectsInPlay()) + "   draw calls " +
                 std::to_string(engine::Renderer::current().drawCalls());
}

void FrameOverlay::Draw(engine::Renderer& r, const engine::Camera&) {
    if (!shown) return;
    // Above the match's labels at the bottom left.
    const glm::vec2 origin{kMargin, static_cast<float>(r.height()) - kGraph.y - 110.f};
    // As wide as the graph or its longest line.
    const float wide =
        std::max({kGraph.x, r.MeasureText(rateLine_, 14.f).x, r.MeasureText(countLine_, 14.f).x});
    r.FillRect(origin - glm::vec2(6.f, 6.f), glm::vec2(wide + 12.f, kGraph.y + 62.f),
               Color{0, 0, 0, 170});
    // Oldest frame on the left, one bar a frame: simulation at the bottom, then the interface,
    // then the rest of the drawing.
    std::vector<engine::Vertex> bars;
    bars.reserve(count_ * 18);
    const float barW = kGraph.x / static_cast<float>(kFrames);
    const float pxPerMs = kGraph.y / kGraphMs;
    const float bottom = origin.y + kGraph.y;
    for (size_t i = 0; i < count_; ++i) {
        // Starts at the oldest sample: with next_ 5 and count_ 300, i = 0 gives slot 5. Adding
        // kFrames first keeps the unsigned subtraction from wrapping.
        const Sample& s = samples_[(next_ + kFrames - count_ + i) % kFrames];
        // The newest bar ends at the right edge, so a graph that is not yet full grows leftwards.
        const float x = origin.x + kGraph.x - static_cast<float>(count_ - i) * barW;
        float y = bottom;
        for (const auto& [ms, colour] : {std::pair{s.sim, kSim}, {s.ui, kUi}, {s.draw, kDraw}}) {
            // Each part gets at most the height left above the parts below it, so a stack stops at
            // the graph's top.
            const float h = std::min(ms * pxPerMs, y - origin.y);
            if (h <= 0) continue;
            engine::Renderer::AppendQuad(bars, {x, y - h}, {x + barW, y - h}, {x + barW, y}, {x, y},
                                         colour);
            y -= h;
        }
    }
    r.DrawTriangles(bars);
    // 16.7 ms (60 frames a second) and 33.3 ms (30).
    for (const float ms : {1000.f / 60.f, 1000.f / 30.f}) {
        // The lines lie 37.5 and 75 pixels above the bottom.
        const float y = bottom - ms * pxPerMs;
        r.DrawLine({origin.x, y}, {origin.x + kGraph.x, y}, Color{255, 255, 255, 120});
    }
    const float text = origin.y + kGraph.y + 6.f;
    r.DrawText(rateLine_, {origin.x, text}, 14.f, Color{255, 255, 255});
    r.DrawText(countLine_, {origin.x, text + 17.f}, 14.f, Color{220, 220, 220});
    float x = origin.x;
    for (const auto& [label, colour] : {std::pair{"sim", kSim}, {"ui", kUi}, {"draw", kDraw}}) {
        r.DrawText(label, {x, text + 34.f}, 13.f, colour);
        x += 50.f;
    }
}

}  // namespace Zorvat::App
