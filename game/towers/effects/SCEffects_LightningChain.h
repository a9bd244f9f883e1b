// The Electricity tower's bolt: a chain of jagged lines between explicit points, each bolt
// drawn in turn a little after the one before and fading out.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "engine/routine/Routine.h"

namespace engine {
class WorldBatch;
}

namespace Zorvat {

// One bolt of the chain.
struct SC_LightningBolt {
    float segmentLength = 0.4f;
    int index = 0;
    bool isActive = false;
    engine::Color startColour, endColour;
    float alphaValue = 1;
    float fadeRate = 2;  // alpha per second
    glm::vec3 from{0.f}, to{0.f};
    bool drawn = false;  // has ends and is showing
    int seed = 0;        // the jag pattern

    void Draw(engine::WorldBatch& b, float strength) const;
};

class SCEffects_LightningChain : public engine::Drawable {
  public:
    bool forZorvat = true;  // follows the points it is given
    int curID = -1;
    int numberOfBounces = 7;
    float timeBetweenBounces = 0.2f;
    float lightningStrength = 4;
    engine::Color startColour{210, 230, 255};
    engine::Color endColour{120, 160, 255};
    std::vector<SC_LightningBolt> lightningBolts;
    std::vector<glm::vec3> targets;
    float segmentLength = 0.4f;

    void Awake() override;
    void Update() override;
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

    void Reset();
    void Activate();
    void AddPoint(const glm::vec3& point) { targets.push_back(point); }
    void ClearPoint() { targets.clear(); }

  private:
    engine::Routine DrawChain(int id);
};

}  // namespace Zorvat
