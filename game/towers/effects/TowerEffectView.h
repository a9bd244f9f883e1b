// Draws a pooled effect by its kind: rings, discs and particles made by code, animated by the
// time since the effect came out of the pool. Effects the game keeps without a timer (the
// flooding, the splashes, the obliteration) take themselves back to the pool when they are done.
#pragma once
#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/routine/Routine.h"
#include "game/towers/effects/TowerEffectKind.h"

namespace Zorvat {

class ParticleSystem;

class TowerEffectView : public engine::Drawable {
  public:
    TowerEffectKind kind = TowerEffectKind::Splash;
    float radius = 0;    // world units; 0 for the kind's own size
    int colorType = -1;  // damage type whose colour a splash takes; -1 for the kind's colour
    double since = 0;    // game time the effect came out of the pool
    float lifetime = 0;  // seconds after which a kept effect returns itself; 0 for never

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override { radius = 0; }
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

    // The colour a kind is drawn in.
    static engine::Color KindColor(TowerEffectKind kind);
    // How long a kind the game keeps (no active duration) stays before it returns itself.
    static float SelfRemoval(TowerEffectKind kind);

  private:
    engine::Routine ReturnAfter(float seconds);
    ParticleSystem* particles_ = nullptr;
};

}  // namespace Zorvat
