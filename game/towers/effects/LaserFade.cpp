/*
 * Shows a laser shot as a beam between two points fixed at the moment of firing. Fire spawns a
 * pooled object and sets its ends, OnEnable resets the look and starts Fade, and Draw turns the
 * current width, tint and scroll offset into lines and a moving disc.
 */
#include "game/towers/effects/LaserFade.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/WorldBatch.h"
#include "engine/time/Time.h"
#include "game/scene/ObjectPoolManager.h"

namespace Zorvat {

namespace {
constexpr float kShownFor = 0.6f;  // a little longer than the fade

const engine::ObjectTemplate* LaserTemplate() {
    static const engine::ObjectTemplate* tpl = nullptr;
    // Registers again if the template table no longer holds this pointer, so a stale template is
    // not spawned.
    if (!tpl || engine::Templates::Get("Eff_LaserLine") != tpl)
        tpl = engine::Templates::Register(
            "Eff_LaserLine", [](engine::GameObject& g) { g.AddComponent<LaserFade>(); });
    return tpl;
}
}  // namespace

void LaserFade::OnEnable() {
    // A reused beam still has t at 1 or above, and Fade would end at once without this reset.
    t = 0;
    lineR.tintR = lineR.tintG = lineR.tintB = lineR.tintA = 0.5f;
    lineR.startWidth = lineR.endWidth = startWidth;
    StartRoutine(Fade());
}

engine::Routine LaserFade::Fade() {
    while (t < 1) {
        lineR.startWidth = lineR.endWidth = startWidth * (1 - t);
        lineR.tintA = 0.5f * (1 - t);
        // Two per second of fixed time, so the fade takes half a second: 25 steps of 0.02 s.
        t += 2 * engine::Time::fixedDeltaTime;
        co_await engine::FixedStep();
    }
    // The last step leaves a small tint; exactly zero makes Draw skip the beam.
    lineR.tintA = 0;
}

void LaserFade::Update() {
    uvOffset += uvAnimationRate * engine::Time::deltaTime;
    lineR.textureOffset = uvOffset;
}

LaserFade* LaserFade::Fire(const glm::vec3& from, const glm::vec3& to) {
    engine::GameObject* obj =
        ObjectPoolManager::Spawn(LaserTemplate(), from, glm::quat(1.f, 0.f, 0.f, 0.f), kShownFor);
    LaserFade* line = obj ? obj->GetComponent<LaserFade>() : nullptr;
    if (!line) return nullptr;
    line->lineR.start = from;
    line->lineR.end = to;
    return line;
}

void LaserFade::Draw(engine::Renderer& r, const engine::Camera& cam) {
    if (lineR.tintA <= 0) return;
    // The tint peaks at 0.5, so doubling it gives full opacity at the start.
    const float a = std::clamp(lineR.tintA * 2.f, 0.f, 1.f);
    engine::WorldBatch b(cam);
    const float px = std::max(1.f, 6.f * lineR.startWidth);
    b.Line(lineR.start, lineR.end, engine::Color(255, 240, 150, static_cast<uint8_t>(120 * a)),
           px * 2.f);
    // A bright core; the texture's scroll shows as a moving pulse along the beam.
    b.Line(lineR.start, lineR.end, engine::Color(255, 255, 230, static_cast<uint8_t>(255 * a)), px);
    // Keeps the fraction only: an offset of 2.3 puts the disc 30% along the beam.
    const float f = uvOffset.x - static_cast<float>(static_cast<int>(uvOffset.x));
    b.BillboardDisc(lineR.start + (lineR.end - lineR.start) * f, 0.12f * lineR.startWidth,
                    engine::Color(255, 255, 255, static_cast<uint8_t>(200 * a)));
    b.Flush(r);
}

}  // namespace Zorvat
