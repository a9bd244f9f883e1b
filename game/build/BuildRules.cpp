/*
 * Decides whether a tower may be built and gives the reason when it may not, as a text that is
 * empty for yes. The id overloads look the template up in the build manager's list, turn down ids
 * the level has taken out, and then leave the decision to the template overloads. SnapBuildPoints
 * checks places instead of towers: it asks the physics scene what lies under each point and
 * rewrites the points as tile centres.
 */
#include "game/build/BuildRules.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"
#include "game/types/MatchTypes.h"

namespace Zorvat {
namespace {
constexpr int kElements = 6;
constexpr float kTapHeight = 100.f;  // above anything on a map

// Reads the build manager without a null check, so callers must first get a non-null Template(id),
// which proves that the manager exists.
bool TakenOut(int id) {
    const auto& out = Tessik::BuildManager::instance->unavailableTowerIDList;
    return std::find(out.begin(), out.end(), id) != out.end();
}

bool IsPeriodic(const UnitTower& tpl) {
    return tpl.type == Assets::TowerDefinitions::_TowerType::Periodic;
}
}  // namespace

bool BuildRules::Offered(const UnitTower& tpl) {
    if (IsPeriodic(tpl)) return ZorMode::allowPeriodicTower && ZorMode::allowElementTower;
    return tpl.zorList.empty() || ZorMode::allowElementTower;
}

// What the match forbids is reported before what the player lacks. The periodic tower is tested
// against all the elements and its zorList is not read.
std::string BuildRules::Refusal(const UnitTower& tpl) {
    if (IsPeriodic(tpl)) {
        if (!Offered(tpl)) return kPeriodicNotAllowed;
        for (int e = 0; e < kElements; ++e)
            if (ZorLogic::GetPlayerElementProgress(e) < 1) return kPeriodicNeedsAll;
        return "";
    }
    if (!Offered(tpl)) return kElementNotAllowed;
    // Element numbers are the element plus one.
    for (int number : tpl.zorList)
        if (ZorLogic::GetPlayerElementProgress(number - 1) < 1) return kElementNotOwned;
    return "";
}

const UnitTower* BuildRules::Template(int id) {
    const auto* bm = Tessik::BuildManager::instance;
    if (!bm || id < 0 || id >= static_cast<int>(bm->towerList.size())) return nullptr;
    return bm->towerList[static_cast<size_t>(id)].Get();
}

bool BuildRules::Offered(int id) {
    const UnitTower* tpl = Template(id);
    return tpl && !TakenOut(id) && Offered(*tpl);
}

std::string BuildRules::Refusal(int id) {
    const UnitTower* tpl = Template(id);
    if (!tpl) return kUnknownID;
    if (TakenOut(id)) return kUnavailable;
    return Refusal(*tpl);
}

// The points are rewritten one by one, so after a refusal the earlier ones may already be snapped;
// the caller should drop the list then.
std::string BuildRules::SnapBuildPoints(std::vector<glm::vec3>& points) {
    if (points.size() > SelectionControl::kMaxBuildPoints) return kTooManyPoints;
    const uint32_t platforms = engine::LayerMask::Of(Layer::Platform);
    const float g = Tessik::BuildManager::_gridSize;
    for (size_t i = 0; i < points.size(); ++i) {
        // A tap from straight above the point: the platform it lands on, the tile it picks.
        engine::RaycastHit hit;
        const glm::vec3 above(points[i].x, kTapHeight, points[i].z);
        // The ray starts at height 100 and is 200 long, so it finds platforms down to height -100.
        if (!engine::Physics::Raycast(above, glm::vec3(0.f, -1.f, 0.f), hit, 2.f * kTapHeight,
                                      platforms))
            return kOffPlatform;
        const glm::vec3 tile =
            Tessik::BuildManager::GetTilePos(hit.collider->transform(), hit.point);
        // Anything but the platform on the tile (a tower, an obstacle) makes it taken, as for a
        // tap.
        for (const engine::Collider* c : engine::Physics::OverlapSphere(tile, g * 0.5f * 0.9f))
            if (c->layer() != Layer::Platform) return kTileTaken;
        // Only x and z move to the tile centre. The height stays the caller's, which is why the
        // duplicate test below leaves y out.
        points[i] = glm::vec3(tile.x, points[i].y, tile.z);
        for (size_t k = 0; k < i; ++k)
            if (points[k].x == points[i].x && points[k].z == points[i].z) return kTileTwice;
    }
    return "";
}

}  // namespace Zorvat
