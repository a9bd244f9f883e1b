// The state of an effect's particles that the game sets: how many are emitted, how big they
// start and whether emission is on. The view draws the particles from it; nothing is simulated
// per frame, so an effect costs nothing when no one looks.
#pragma once
#include "engine/core/Component.h"
#include "engine/time/Time.h"

namespace Zorvat {

class ParticleSystem : public engine::Component {
  public:
    float emissionRate = 30;  // particles per second
    float startSize = 1;      // world units
    bool emitting = true;
    double clearedAt = 0;  // game time of the last Clear: no particle is older

    void OnEnable() override { clearedAt = engine::Time::time; }
    void Clear() { clearedAt = engine::Time::time; }
};

}  // namespace Zorvat
