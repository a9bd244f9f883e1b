// Marks a build platform: the invisible, clickable surface that towers are built on.
#pragma once
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace Tessik {

class PlatformTD : public engine::Component {
  public:
    engine::GameObject* thisObj = nullptr;
    engine::Transform* thisT = nullptr;

    // Called by the match controller for each platform after the build manager's Init.
    void Init();
};

}  // namespace Tessik
