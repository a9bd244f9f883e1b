/*
 * Holds what the player has picked, either build points or towers, and keeps the markers and
 * circles in step. A tap is cast into the scene and toggles the tile or tower it hits; picking one
 * kind drops the other, and a miss drops both. Applied commands come back through FollowAnswer,
 * which moves the selection to the towers they produced. Towers are held as references that may go
 * null, so the getters filter the list on each read.
 */
#include "game/build/SelectionControl.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "game/build/BuildManager.h"
#include "game/build/IndicatorManager.h"
#include "game/core/GameControl.h"
#include "game/towers/UnitTower.h"

namespace Zorvat {
namespace {
using Tessik::GameControl;

// Tile centres come out of the same arithmetic for the same tile, so a tight match will do.
bool SamePoint(const glm::vec3& a, const glm::vec3& b) {
    const glm::vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Decides which towers can be selected together. A tower under construction is similar to none,
// not even to itself, so tapping it again while it is selected keeps it selected instead of
// toggling it off.
bool Similar(const UnitTower& a, const UnitTower& b) {
    return a.type == b.type && a.level == b.level && a.isClone == b.isClone &&
           !a.IsInConstruction() && !b.IsInConstruction();
}
}  // namespace

void SelectionControl::Awake() {
    RegisterInstance();
    maskTower = engine::LayerMask::Of(GameControl::kLayerTower);
    maskPlatform = engine::LayerMask::Of(GameControl::kLayerPlatform);
    mask = maskTower | maskPlatform;
    // The token is kept because OnDestroy needs it to end this subscription.
    answerToken_ = engine::CommandQueue::onAppliedE.Subscribe(&SelectionControl::FollowAnswer);
}

void SelectionControl::OnDestroy() {
    engine::CommandQueue::onAppliedE.Unsubscribe(answerToken_);
    UnregisterInstance();
}

// Runs after each applied command and ignores names it does not know. A build, upgrade or combine
// ends with the resulting towers selected, a sale with nothing selected.
void SelectionControl::FollowAnswer(const engine::Command& c, const nlohmann::json& answer) {
    if (!instance) return;
    const auto towers = answer.find("towers");
    const bool ok = answer.value("ok", false);
    if (c.name == "build") {
        // Refused before building (the button's rule, a bad argument): nothing changed.
        if (!answer.contains("built") || towers == answer.end()) return;
        std::vector<glm::vec3> points;
        for (const nlohmann::json& p : c.args.at("points"))
            points.emplace_back(p[0].get<float>(), 0.f, p[1].get<float>());
        const size_t built = answer.at("built").get<size_t>();
        // This hides all tile markers, so it must come before SetBuildPoints shows those of the
        // remaining points.
        ClearSelectedTower();
        // Towers are built from the front of the list: with three points and two built, the first
        // two are erased and the third stays picked. The new towers are not selected in that case.
        if (built < points.size()) {
            // The points the gold did not reach stay picked.
            points.erase(points.begin(), points.begin() + static_cast<long>(built));
            SetBuildPoints(points);
            return;
        }
    } else if (c.name == "sell") {
        if (!ok) return;
        ClearBuildPoint();
        ClearSelectedTower();
        return;
    } else if (c.name == "upgrade" || c.name == "combine") {
        if (!ok || towers == answer.end()) return;
    } else {
        return;
    }
    ClearBuildPoint();
    // The towers by instance id, in order (built, upgraded and combined towers are never
    // clones, so their ids are their own).
    std::vector<UnitTower*> list;
    // The outer loop runs over the answer, so the selection follows its order; an id that matches
    // no living tower is skipped.
    for (const nlohmann::json& id : *towers)
        for (UnitTower* t : Tessik::BuildManager::GetAllTowerList())
            if (t->instanceID == id.get<int>() && !t->sold && !t->dead && !t->isClone) {
                list.push_back(t);
                break;
            }
    SelectTower(list);
}

CursorDownInfo SelectionControl::OnCursorDown(const glm::vec2& pointer) {
    if (!engine::Camera::main) return OnCursorDownRay(glm::vec3(0.f), glm::vec3(0.f));
    const engine::Ray ray = engine::Camera::main->ScreenToWorldRay(pointer);
    return OnCursorDownRay(ray.origin, ray.direction);
}

// The result tells the caller what was hit and, in `select`, whether it is now selected. No tile
// marker is shown here.
CursorDownInfo SelectionControl::OnCursorDownRay(const glm::vec3& origin,
                                                 const glm::vec3& direction) {
    CursorDownInfo info;
    if (!instance) return info;
    SelectionControl& s = *instance;
    if (engine::Physics::Raycast(origin, direction, s.hit, engine::Physics::kInfinity, s.mask)) {
        info.isValid = true;
        if (s.hit.collider->layer() == GameControl::kLayerPlatform) {
            info.buildPoint =
                Tessik::BuildManager::GetTilePos(s.hit.collider->transform(), s.hit.point);
            info.select = SelectBuildPos(info.buildPoint);
            info.isBuildPoint = true;
        } else {
            UnitTower* tower = s.hit.collider->gameObject()->GetComponent<UnitTower>();
            info.tower = engine::Ref<UnitTower>(tower);
            info.select = SelectTower(tower, false);
            info.isTower = true;
        }
    }
    // Clearing after the selection is harmless to it: ClearBuildPoint leaves the tower list and
    // the new range circles alone.
    if (info.isTower && !s.buildPointList.empty()) ClearBuildPoint();
    // The test is on the platform being hit, not on the point being accepted, so a tap on a taken
    // tile also drops the selected towers.
    if (info.isBuildPoint && GetSelectedTowerCount() > 0) ClearSelectedTower();
    if (!info.isValid) {
        ClearBuildPoint();
        ClearSelectedTower();
    }
    return info;
}

// Toggles a point. True means it was added; false means that the tile is taken, that the point was
// already picked and is now removed, or that there is no instance.
bool SelectionControl::SelectBuildPos(const glm::vec3& point) {
    if (!instance) return false;
    // Anything but the platform itself on the tile (a tower, an obstacle) makes it taken.
    const float radius = Tessik::BuildManager::_gridSize * 0.5f * 0.9f;
    // The radius is 0.45 of a tile, 0.675 for a grid of 1.5, which stays inside the half tile of
    // 0.75 so that a neighbour's edge is not counted.
    for (const engine::Collider* c : engine::Physics::OverlapSphere(point, radius))
        if (c->layer() != GameControl::kLayerPlatform) return false;
    auto& list = instance->buildPointList;
    const auto it = std::find_if(list.begin(), list.end(),
                                 [&](const glm::vec3& p) { return SamePoint(p, point); });
    if (it != list.end()) {
        list.erase(it);
        return false;
    }
    // The oldest point gives way, and its tile marker with it.
    if (list.size() >= kMaxBuildPoints) {
        // The marker is found by the point's position, so it must be hidden before the point is
        // erased.
        IndicatorManager::HideIndicator(list.front());
        list.erase(list.begin());
    }
    list.push_back(point);
    return true;
}

// The first living tower in the selection sets the type. A single tap on a similar tower toggles
// it, and on a different one starts a new selection. With `doubleTap` the call can only add: a
// dissimilar or already selected tower changes nothing and still returns true.
bool SelectionControl::SelectTower(UnitTower* tower, bool doubleTap) {
    if (!tower) {
        engine::Log::Warning("Select tower is null?");
        return false;
    }
    if (!instance) return false;
    auto& list = instance->selectedTowerList;
    UnitTower* first = GetSelectedTower();
    bool selected = true;
    if (!first) {
        list = {engine::Ref<UnitTower>(tower)};
    } else if (!Similar(*first, *tower)) {
        if (doubleTap) return true;
        IndicatorManager::ClearAllIndicator();
        list = {engine::Ref<UnitTower>(tower)};
    } else if (IsTowerSelected(tower)) {
        if (doubleTap) return true;
        std::erase_if(list, [&](const engine::Ref<UnitTower>& r) { return r.Get() == tower; });
        selected = false;
    } else {
        list.emplace_back(tower);
    }
    RefreshTowerSelection();
    return selected;
}

// The current selection decides what counts as similar. If nothing is selected, the first tower in
// the manager's list takes that role.
void SelectionControl::SelectAllSimilarTower() {
    for (UnitTower* t : Tessik::BuildManager::GetAllTowerList()) SelectTower(t, true);
    RefreshTowerSelection();
}

void SelectionControl::RefreshTowerSelection() {
    const std::vector<UnitTower*> list = GetSelectedTowerList();
    if (list.empty())
        IndicatorManager::ClearRangeIndicator();
    else
        IndicatorManager::SetRangeIndicator(list);
}

// Replaces the selection without testing similarity. Null entries are skipped, and an empty list
// also clears the range circles.
void SelectionControl::SelectTower(const std::vector<UnitTower*>& towers) {
    if (!instance) return;
    instance->selectedTowerList.clear();
    for (UnitTower* t : towers)
        if (t) instance->selectedTowerList.emplace_back(t);
    RefreshTowerSelection();
}

void SelectionControl::RemoveSelectedTower(UnitTower* tower) {
    if (!instance || !tower || !IsTowerSelected(tower)) return;
    std::erase_if(instance->selectedTowerList,
                  [&](const engine::Ref<UnitTower>& r) { return r.Get() == tower; });
    // Works by position, so it hides a marker only if one was shown exactly where the tower
    // stands.
    IndicatorManager::HideIndicator(tower->transform()->position());
    RefreshTowerSelection();
}

UnitTower* SelectionControl::GetSelectedTower() {
    if (!instance) return nullptr;
    for (const auto& r : instance->selectedTowerList)
        if (UnitTower* t = r.Get()) return t;
    return nullptr;
}

std::vector<UnitTower*> SelectionControl::GetSelectedTowerList() {
    std::vector<UnitTower*> out;
    if (!instance) return out;
    for (const auto& r : instance->selectedTowerList)
        if (UnitTower* t = r.Get()) out.push_back(t);
    return out;
}

int SelectionControl::GetSelectedTowerCount() {
    return static_cast<int>(GetSelectedTowerList().size());
}

bool SelectionControl::IsTowerSelected(const UnitTower* tower) {
    if (!instance || !tower) return false;
    return std::any_of(instance->selectedTowerList.begin(), instance->selectedTowerList.end(),
                       [&](const engine::Ref<UnitTower>& r) { return r.Get() == tower; });
}

std::vector<glm::vec3> SelectionControl::GetBuildPointList() {
    return instance ? instance->buildPointList : std::vector<glm::vec3>{};
}

int SelectionControl::GetBuildPointCount() {
    return instance ? static_cast<int>(instance->buildPointList.size()) : 0;
}

// `points` must not refer to the instance's own buildPointList, which is emptied before the copy;
// GetBuildPointList returns a copy and can be passed.
void SelectionControl::SetBuildPoints(const std::vector<glm::vec3>& points) {
    if (!instance) return;
    ClearBuildPoint();
    instance->buildPointList = points;
    IndicatorManager::ShowIndicators(points);
}

void SelectionControl::ClearBuildPoint() {
    IndicatorManager::ClearAllIndicator();
    if (instance) instance->buildPointList.clear();
}

// Build points and towers share one marker pool, so the markers of picked build points vanish too
// while the points stay in their list. A caller that keeps points must show them again.
void SelectionControl::ClearSelectedTower() {
    IndicatorManager::ClearAllIndicator();
    if (instance) instance->selectedTowerList.clear();
    IndicatorManager::ClearRangeIndicator();
}

}  // namespace Zorvat
