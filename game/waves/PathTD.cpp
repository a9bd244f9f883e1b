/*
 * Builds a path as an object with one child node per waypoint and answers lookups by waypoint
 * number. GetWP gives null outside the list, while GetWPRot clamps to the nearest end.
 */
#include "game/waves/PathTD.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Zorvat {

PathTD* PathTD::Create(const std::vector<glm::vec3>& points, int loopPoint, bool loop,
                       const std::string& name) {
    engine::GameObject* obj = engine::GameObject::Create(name);
    obj->SetActive(false);  // fields first, then the path wakes
    auto* path = obj->AddComponent<PathTD>();
    for (size_t i = 0; i < points.size(); ++i) {
        engine::GameObject* wp =
            engine::GameObject::Create("Waypoint" + std::to_string(i), &obj->transform());
        wp->transform().SetPosition(points[i]);
        path->wpList.push_back(&wp->transform());
    }
    path->loopPoint = loopPoint;
    path->loop = loop;
    obj->SetActive(true);
    return path;
}

// With five waypoints a loop point of 9 becomes 4; an empty path gives 0. A path that doesn't loop
// keeps its value.
void PathTD::Init() {
    if (!loop) return;
    // Below zero would also read outside the list.
    loopPoint = std::clamp(loopPoint, 0, std::max(0, GetPathWPCount() - 1));
}

engine::Transform* PathTD::GetWP(int ID) const {
    if (ID < 0 || ID >= GetPathWPCount()) return nullptr;
    return wpList[ID];
}

glm::quat PathTD::GetWPRot(int ID) const {
    // An empty list would give std::clamp an upper bound of -1, below its lower one.
    if (wpList.empty()) return glm::quat(1.f, 0.f, 0.f, 0.f);
    return wpList[std::clamp(ID, 0, GetPathWPCount() - 1)]->rotation();
}

}  // namespace Zorvat
