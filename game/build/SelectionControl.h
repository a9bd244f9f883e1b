// Turns a touch on the map into a selection: up to ten free build points, or a set of towers.
// Only one of the two is non-empty after any touch.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/command/CommandQueue.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/physics/RaycastHit.h"
#include "game/types/SceneSingleton.h"

namespace Zorvat {

class UnitTower;

// What a touch found.
struct CursorDownInfo {
    bool isValid = false;  // something was hit
    bool select = true;    // the touched thing is now selected
    engine::Ref<UnitTower> tower;
    glm::vec3 buildPoint{0.f, -9999.f, 0.f};
    bool isTower = false;
    bool isBuildPoint = false;
};

class SelectionControl : public engine::Component, public Zorvat::SceneSingleton<SelectionControl> {
  public:
    static constexpr size_t kMaxBuildPoints = 10;

    uint32_t mask = 0;  // platform and tower layers
    uint32_t maskTower = 0;
    uint32_t maskPlatform = 0;
    engine::RaycastHit hit;
    std::vector<glm::vec3> buildPointList;
    std::vector<engine::Ref<UnitTower>> selectedTowerList;

  private:
    int answerToken_ = -1;

  public:
    // Sets the masks, as the scene's objects are created, and follows the commands' answers.
    void Awake() override;
    void OnDestroy() override;

    // The selection after a command's answer: the towers built, or upgraded, or none after a
    // sale; the build points the gold did not reach stay picked. A refusal leaves it alone.
    static void FollowAnswer(const engine::Command& c, const nlohmann::json& answer);

    // A touch at a screen point, through the main camera.
    static CursorDownInfo OnCursorDown(const glm::vec2& pointer);
    // A touch along a world ray: what OnCursorDown does once it has its ray.
    static CursorDownInfo OnCursorDownRay(const glm::vec3& origin, const glm::vec3& direction);
    // Toggles a free tile; the oldest of ten gives way to the eleventh.
    static bool SelectBuildPos(const glm::vec3& point);
    static bool SelectTower(UnitTower* tower, bool doubleTap);
    static void SelectTower(const std::vector<UnitTower*>& towers);
    static void RemoveSelectedTower(UnitTower* tower);
    // A double tap: every similar tower of the map joins the selection.
    static void SelectAllSimilarTower();
    // Range circles for the selection, or none when it is empty.
    static void RefreshTowerSelection();

    static UnitTower* GetSelectedTower();
    static std::vector<UnitTower*> GetSelectedTowerList();
    static int GetSelectedTowerCount();
    static bool IsTowerSelected(const UnitTower* tower);
    static std::vector<glm::vec3> GetBuildPointList();
    static int GetBuildPointCount();
    static void SetBuildPoints(const std::vector<glm::vec3>& points);
    static void ClearBuildPoint();
    static void ClearSelectedTower();
};

}  // namespace Zorvat
