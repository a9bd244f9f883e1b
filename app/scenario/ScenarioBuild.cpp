/*
 * Lets a script select and build as a player would by touching the map. A tap sends a vertical ray
 * into SelectionControl, which holds the selected build points and towers between steps. Build
 * takes its tiles from that same selection, so a tap on a tile has to come before it. Tap and
 * build lines end with the selection as it stands after the action. A missing manager or tower
 * ends the step with StepFailed, while a refused build is only reported in its line.
 */
#include "app/scenario/ScenarioBuild.h"

#include "app/scenario/ScenarioCommand.h"
#include "app/scenario/ScenarioMatch.h"
#include "engine/core/GameObject.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/command/MatchCommands.h"
#include "game/core/ResourceManager.h"
#include "game/towers/UnitTower.h"

namespace Zorvat::Scenario {
namespace {
// High enough above any platform or tower that the touch comes from the camera's side.
constexpr float kTouchHeight = 50.f;

Json Selection() {
    Json points = Json::array();
    for (const glm::vec3& p : SelectionControl::GetBuildPointList())
        points.push_back(Json::array({p.x, p.z}));
    Json towers = Json::array();
    for (const UnitTower* t : SelectionControl::GetSelectedTowerList())
        towers.push_back(t->instanceID);
    return {{"buildPoints", points}, {"selectedTowers", towers}};
}

Json TouchAt(const glm::vec3& ground) {
    if (!SelectionControl::instance) throw StepFailed("there is no selection control");
    // With the ground at height 2 the ray starts at y 52 and points straight down, so x and z
    // alone decide what it meets.
    const CursorDownInfo info = SelectionControl::OnCursorDownRay(
        ground + glm::vec3(0.f, kTouchHeight, 0.f), glm::vec3(0.f, -1.f, 0.f));
    Json line = {{"hit", info.isValid},
                 {"isBuildPoint", info.isBuildPoint},
                 {"isTower", info.isTower},
                 {"select", info.select}};
    if (info.isBuildPoint) line["buildPoint"] = Json::array({info.buildPoint.x, info.buildPoint.z});
    if (const UnitTower* t = info.tower.Get()) line["tower"] = t->instanceID;
    line.update(Selection());
    return line;
}
}  // namespace

Json TapTile(const MapData& map, int platform, int tile) {
    // Both at() calls throw for an index past the end, and a negative index turns into a huge
    // size_t and is refused the same way.
    const auto tiles = map.platforms.at(static_cast<size_t>(platform)).TileCenters();
    return TouchAt(tiles.at(static_cast<size_t>(tile)));
}

Json TapTower(int instanceID) {
    for (const UnitTower* t : Tessik::BuildManager::GetAllTowerList())
        if (t->instanceID == instanceID) return TouchAt(t->transform()->position());
    throw StepFailed("there is no tower with instance id " + std::to_string(instanceID));
}

Json Build(int id) {
    if (!Tessik::BuildManager::instance) throw StepFailed("there is no build manager");
    std::vector<std::pair<float, float>> points;
    // The command takes x and z only; the height of a build point is dropped here.
    for (const glm::vec3& p : SelectionControl::GetBuildPointList()) points.emplace_back(p.x, p.z);
    const Json answer = ApplyScriptCommand(MatchCommands::Build(id, points));
    Json line = {{"id", id}, {"result", answer.value("reason", "")}};
    // ApplyScriptCommand applies the command at once, so gold, tower count and selection are read
    // after its effect.
    line["gold"] = Tessik::ResourceManager::GetResourceValue(0);
    line["towerCount"] = Tessik::BuildManager::GetTowerCount();
    line.update(Selection());
    return line;
}

Json TileAt(const MapData& map, const glm::vec3& pos) {
    for (size_t p = 0; p < map.platforms.size(); ++p) {
        const auto tiles = map.platforms[p].TileCenters();
        for (size_t i = 0; i < tiles.size(); ++i) {
            // Height is ignored. The squared distance must stay under 1e-6, so a point 0.0005 away
            // matches (2.5e-7) and one 0.002 away does not (4e-6).
            const glm::vec2 d(tiles[i].x - pos.x, tiles[i].z - pos.z);
            if (glm::dot(d, d) < 1e-6f) return {{"platform", p}, {"tile", i}};
        }
    }
    return nullptr;
}

}  // namespace Zorvat::Scenario
