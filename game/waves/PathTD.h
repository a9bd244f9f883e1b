// The path creeps walk: waypoint nodes (waypoint 0 is the spawn point), the loop flag and the
// waypoint a creep is put back to after a lap.
#pragma once
#include <algorithm>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"

namespace Zorvat {

class PathTD : public engine::Component {
  public:
    // Waypoint nodes; children of the path's own object when made by Create.
    std::vector<engine::Transform*> wpList;
    bool createPathLine = true;
    float dynamicOffset = 1;  // carried
    bool loop = true;
    int loopPoint = 0;
    bool showGizmo = true;
    engine::Color gizmoColor;  // editor display only

    // A path object with one child node per world point, ready for the match start.
    static PathTD* Create(const std::vector<glm::vec3>& points, int loopPoint, bool loop = true,
                          const std::string& name = "Path");

    // Keeps the loop point on the path (run for every path at scene start).
    void Init();
    engine::Transform* GetSpawnPoint() const { return GetWP(0); }
    // None outside the waypoint list.
    engine::Transform* GetWP(int ID) const;
    // A position outside the list is clamped to the nearest end, so a creep never reads past it.
    glm::vec3 GetWPPos(int ID) const {
        if (wpList.empty()) return glm::vec3(0.f);
        return wpList[std::clamp(ID, 0, GetPathWPCount() - 1)]->position();
    }
    glm::quat GetWPRot(int ID) const;
    int GetPathWPCount() const { return static_cast<int>(wpList.size()); }
    int GetLoopPoint() const { return loopPoint; }
};

}  // namespace Zorvat
