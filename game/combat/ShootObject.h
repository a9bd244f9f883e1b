// The moving object that carries an attack across the map. Only the state the catalogue's
// hooks read for now; flight and landing come with the shoot objects themselves.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace Zorvat {

class ShootObject : public engine::Component {
  public:
    glm::vec3 startShootPos{0, 0, 0};  // position at launch of a projectile
    float tidalAOEReduction = 0;       // the Tidal tower's area reduction, copied at launch
    int chainShootCount = 0;           // generation in a chain: 0 for the tower's own shot

    glm::vec3 GetPosition() const;
    glm::vec3 GetStartPosition() const { return startShootPos; }
    void SetTidalAOEReduction(float value) { tidalAOEReduction = value; }
};

}  // namespace Zorvat
