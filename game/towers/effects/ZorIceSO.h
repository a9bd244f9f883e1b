// The Ice tower's wave: a ring of frost that grows from 300 to 900 game units in 2 s.
#pragma once
#include "engine/render/Drawable.h"

namespace Zorvat {

class ParticleSystem;

class ZorIceSO : public engine::Drawable {
  public:
    ParticleSystem* pSystem = nullptr;
    float min = 4.6511626f;  // 300 game units in world units
    float max = 13.953488f;  // 900
    float t = 0;
    bool growing = false;

    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

    // The ring's radius now, in world units.
    float Radius() const;
};

}  // namespace Zorvat
