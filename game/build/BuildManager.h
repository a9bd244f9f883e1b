// The build grid and the towers of a match: the tower templates, the buildable list, the
// previews, building on the selected build points, and the list of every tower on the map.
#pragma once
#include <array>
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/types/SceneSingleton.h"
#include "game/types/TowerType.h"

namespace engine {
struct ObjectTemplate;
class Transform;
}  // namespace engine

namespace Zorvat {
class UnitTower;
}

namespace Tessik {

using Zorvat::UnitTower;
class PlatformTD;

class BuildManager : public engine::Component, public Zorvat::SceneSingleton<BuildManager> {
  public:
    enum class _CursorIndicatorMode : int { All = 0, ValidOnly = 1, None = 2 };

    // Build IDs 0..8, in the order the build buttons offer them.
    static constexpr int kBuildIDCount = 9;
    static constexpr int kSamplesPerID = 10;

    using NewTowerHandler = engine::Event<UnitTower*>::Handler;
    // Raised after a build with the template tower of the built type.
    static inline engine::Event<UnitTower*> onNewTowerE;

    // Every registered template, in registration order; a template's `index` is its position.
    std::vector<engine::Ref<UnitTower>> towerTemplateList;
    std::vector<int> unavailableTowerIDList;
    // The buildable templates; the build ID is the position here.
    std::vector<engine::Ref<UnitTower>> towerList;
    static inline float _gridSize = 1.5f;
    float gridSize = 1.5f;
    std::vector<engine::Ref<PlatformTD>> buildPlatforms;
    bool AutoAdjustTextureToGrid = true;
    _CursorIndicatorMode cursorIndicatorMode = _CursorIndicatorMode::All;
    bool autoSearchForPlatform = false;
    // Every tower on the map, in the order they appeared; clones included.
    std::vector<engine::Ref<UnitTower>> allTowerList;
    // The last instance id given out: ids run from 1, one per tower placed (NextTowerID).
    int towerCount = 0;
    std::vector<engine::Ref<UnitTower>> towerListDB;
    uint32_t maskPlatformTower = 0;
    bool initPlatform = false;
    std::vector<engine::Ref<UnitTower>> sampleArrow, sampleCannon, sampleWater, sampleFire,
        sampleNature, sampleEarth, sampleLight, sampleDarkness, samplePeriodic;
    std::vector<engine::Ref<UnitTower>> sampleTowerList;
    int currentSampleID = -1;

    void Awake() override { RegisterInstance(); }
    // At the first frame: the previews.
    void Start() override;
    void OnDestroy() override;

    // Start-up, called by the match controller: the tower templates, then the platforms.
    void Init();

    // What a build did: the towers built, in the order of the points, and "" or why not every
    // point got one.
    struct BuildResult {
        std::string refusal;
        std::vector<UnitTower*> built;
    };
    // Builds tower type `ID` of the build list on each of `points` (free build tiles) while the
    // gold lasts, the first points first.
    static BuildResult BuildTower(int ID, const std::vector<glm::vec3>& points);
    // Registers a tower placed in the scene beforehand: snapped to its tile, numbered, not
    // charged and not constructed.
    static void PreBuildTower(UnitTower* tower);
    // A tower recreated by the match save, with its saved instance id.
    static void PlaceTower_ZorSave(UnitTower* tower, int ID);
    static void AddTemplate(UnitTower* tower);
    static UnitTower* GetTowerTemplate(int idx);
    // A new tower made from the registered template `tpl`, with the template's list index and
    // level links; not yet initialised. None when `tpl` is not a registered template.
    static UnitTower* InstantiateTower(const UnitTower* tpl, const glm::vec3& pos,
                                       const glm::quat& rot);
    // The level-1 template of a type in the tower database; none when there is none.
    static UnitTower* GetTowerTemplateOfType(Assets::TowerDefinitions::_TowerType type);
    // The object template a registered tower template is instantiated from.
    static const engine::ObjectTemplate* GetTowerObjectTemplate(const UnitTower* tower);
    static std::vector<UnitTower*> GetAllTowerList();
    static void AddTower(UnitTower* tower);
    static void RemoveTower(UnitTower* tower);
    // Towers within `range` game units of `pos` (and at least `rangeMin` when it is positive),
    // in list order.
    static std::vector<UnitTower*> GetTowerWithinRange(const glm::vec3& pos, float range,
                                                       float rangeMin);
    // A free tile near `origin`; (0, 99999, 0) when none lies within ten rings.
    static glm::vec3 GetNearestBuildPoint(const glm::vec3& origin);
    // Centre of the tile of platform `platformT` that contains `hitPos`.
    static glm::vec3 GetTilePos(const engine::Transform* platformT, const glm::vec3& hitPos);
    static std::vector<UnitTower*> GetTowerListDB();
    static std::vector<UnitTower*> GetTowerList();
    static int GetTowerListCount();
    // The first preview of build ID `ID`; nothing for an ID outside 0..8.
    static UnitTower* GetSampleTower(int ID);
    // Shows the previews of type `ID` on the points the player picked.
    static void ShowSampleTower(int ID, const std::vector<glm::vec3>& points);
    static void ClearSampleTower();
    static int GetTowerCount();
    // A match places a few thousand towers at most, so a saved id above this one is not an id
    // the game gave out (a resume bounds them to it).
    static constexpr int kMaxTowerID = 1000000;
    // The next tower instance id: the counter moves on by one, and never past INT_MAX.
    static int NextTowerID();
    static float GetGridSize();

    // The previews of build ID `ID`, or nothing for an ID outside 0..8.
    std::vector<engine::Ref<UnitTower>>* SampleList(int ID);

  private:
    void InitTower();
    void InitPlatform();
    void CreateSampleTowers();
    // Numbers a new tower and applies the catalogue; it joins `allTowerList` on the way.
    void RegisterTower(UnitTower* tower, int id);

    // Parallel to `towerTemplateList`: what each template is instantiated from.
    std::vector<const engine::ObjectTemplate*> towerObjectTemplates_;
};

}  // namespace Tessik
