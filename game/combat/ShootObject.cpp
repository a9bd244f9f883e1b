#include "game/combat/ShootObject.h"

#include "engine/core/Transform.h"

namespace Zorvat {

glm::vec3 ShootObject::GetPosition() const {
    return transform()->position();
}

}  // namespace Zorvat
