// Start-up of the build manager (tower templates, platforms) and the registration of towers.
#include "game/build/BuildManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "game/build/PlatformTD.h"
#include "game/catalogue/ZorTowerSetup.h"
#include "game/core/GameControl.h"
#include "game/core/Rounding.h"
#include "game/towers/TowerTemplates.h"
#include "game/towers/UnitTower.h"

namespace Tessik {
namespace {
using Assets::TowerDefinitions::ZorTowerSetup;

// Lower bound that Init puts on the tile size, so SnapToGrid never divides by zero or by a
// negative grid.
constexpr float kMinGridSize = 0.25f;

// Multiplies the local scales component by component from the transform up to its root.
glm::vec3 WorldScale(const engine::Transform& t) {
    glm::vec3 s = t.localScale;
    for (const engine::Transform* p = t.parent(); p; p = p->parent()) s *= p->localScale;
    return s;
}

// At least one tile per axis, a whole number of tiles, halves to even.
float SnapToGrid(float worldSize, float grid) {
    // On a 1.5 grid, a size of 7 is 4.67 tiles, rounds to 5 and gives 7.5; 3.75 is exactly 2.5
    // tiles, rounds to the even 2 and gives 3. A size of 0.3 rounds to 0 and is raised to one
    // tile, so a platform never shrinks to nothing.
    return static_cast<float>(std::max(1, Zorvat::RoundHalfToEven(worldSize / grid))) * grid;
}

// Keeps only the turn about the vertical axis.
void KeepYawOnly(engine::Transform& t) {
    const glm::vec3 f = t.forward();
    // The angle is measured from +z towards +x: a forward of (0,0,1) gives 0 and (1,0,0) gives 90
    // degrees. Pitch and roll are dropped because the new rotation is built from this angle alone.
    const float yaw = std::atan2(f.x, f.z);
    t.SetRotation(glm::angleAxis(yaw, glm::vec3(0.f, 1.f, 0.f)));
}
}  // namespace

void BuildManager::OnDestroy() {
    UnregisterInstance();
}

void BuildManager::Init() {
    // Must come before InitTower: AddTemplate reaches the lists through the static instance and
    // does nothing without one.
    RegisterInstance();
    gridSize = std::max(gridSize, kMinGridSize);
    // The static functions read this copy, so it is taken after the clamp.
    _gridSize = gridSize;
    InitTower();
    InitPlatform();
}

void BuildManager::InitTower() {
    // Emptied together, so that a repeated Init starts its indices from 0 again in both parallel
    // lists.
    towerTemplateList.clear();
    towerObjectTemplates_.clear();
    towerListDB.clear();
    towerList.clear();
    // Each type registers its deepest level first, each level linked to the next. The template
    // objects stay inactive: they never wake, draw or take part in queries.
    for (const Zorvat::TowerChain& chain : Zorvat::RegisterTowerTemplates()) {
        // Going from the deepest level up means the tower to link to already exists. A chain of
        // three registers level 3, then 2, then 1, and `next` ends as level 1, the one that enters
        // towerListDB.
        UnitTower* next = nullptr;
        for (auto it = chain.levels.rbegin(); it != chain.levels.rend(); ++it) {
            const engine::ObjectTemplate* tpl = *it;
            engine::GameObject* g = engine::GameObject::Create("Template_" + tpl->name);
            g->SetActive(false);
            tpl->build(*g);
            UnitTower* tower = g->GetComponent<UnitTower>();
            ZorTowerSetup::GetTowerStats(*tower);
            tower->nextLevelTower = next;
            if (next) next->prevLevelTower = tower;
            // Pushed in step with AddTemplate: a template's index must find its object template at
            // the same position.
            towerObjectTemplates_.push_back(tpl);
            AddTemplate(tower);
            next = tower;
        }
        // Still null when the chain has no levels, and then nothing is listed.
        if (next) towerListDB.emplace_back(next);
    }
    for (const auto& ref : towerListDB) {
        UnitTower* tower = ref.Get();
        // A disabled type gets no build ID but stays in towerListDB, where GetTowerTemplateOfType
        // can still find it.
        if (!tower || tower->disableInBuildManager) continue;
        towerList.emplace_back(tower);
        ZorTowerSetup::GetTowerStats(*tower);
    }
}

UnitTower* BuildManager::InstantiateTower(const UnitTower* tpl, const glm::vec3& pos,
                                          const glm::quat& rot) {
    const engine::ObjectTemplate* objTpl = GetTowerObjectTemplate(tpl);
    if (!objTpl) return nullptr;
    engine::GameObject* g = engine::Instantiate(objTpl, pos, rot);
    UnitTower* tower = g->GetComponent<UnitTower>();
    // What the template carries beyond its factory: its place in the list and its links.
    tower->index = tpl->index;
    // These links lead to templates, not to towers on the map.
    tower->nextLevelTower = tpl->nextLevelTower;
    tower->prevLevelTower = tpl->prevLevelTower;
    return tower;
}

UnitTower* BuildManager::GetTowerTemplateOfType(Assets::TowerDefinitions::_TowerType type) {
    if (!instance) return nullptr;
    for (const auto& ref : instance->towerListDB)
        if (UnitTower* t = ref.Get(); t && t->type == type) return t;
    return nullptr;
}

void BuildManager::InitPlatform() {
    // With the search off, the platforms already listed in buildPlatforms are used as they are.
    if (autoSearchForPlatform) {
        buildPlatforms.clear();
        for (PlatformTD* p : engine::FindObjectsOfType<PlatformTD>())
            buildPlatforms.emplace_back(p);
    }
    for (const auto& ref : buildPlatforms) {
        PlatformTD* platform = ref.Get();
        if (!platform) continue;
        engine::Transform& t = *platform->transform();
        KeepYawOnly(t);
        const glm::vec3 world = WorldScale(t);
        t.SetLocalScale({SnapToGrid(world.x, gridSize), 1.f, SnapToGrid(world.z, gridSize)});
        // Disabled colliders take no part in any query here, so they need not be destroyed; the
        // map view draws one tile per grid cell, so there is no texture to fit.
    }
}

void BuildManager::AddTemplate(UnitTower* tower) {
    if (!instance || !tower) return;
    // The size before the append is the position the template is about to take.
    tower->index = static_cast<int>(instance->towerTemplateList.size());
    instance->towerTemplateList.emplace_back(tower);
}

UnitTower* BuildManager::GetTowerTemplate(int idx) {
    if (!instance || idx < 0 || idx >= static_cast<int>(instance->towerTemplateList.size()))
        return nullptr;
    return instance->towerTemplateList[static_cast<size_t>(idx)].Get();
}

const engine::ObjectTemplate* BuildManager::GetTowerObjectTemplate(const UnitTower* tower) {
    // The pointer comparison matters: a tower on the map carries its template's index too, but is
    // a different object and gets null here.
    if (!instance || !tower || GetTowerTemplate(tower->index) != tower) return nullptr;
    const auto idx = static_cast<size_t>(tower->index);
    return idx < instance->towerObjectTemplates_.size() ? instance->towerObjectTemplates_[idx]
                                                        : nullptr;
}

std::vector<UnitTower*> BuildManager::GetAllTowerList() {
    std::vector<UnitTower*> out;
    if (!instance) return out;
    for (const auto& r : instance->allTowerList)
        if (UnitTower* t = r.Get()) out.push_back(t);
    return out;
}

void BuildManager::AddTower(UnitTower* tower) {
    if (!instance || !tower) return;
    instance->allTowerList.emplace_back(tower);
}

void BuildManager::RemoveTower(UnitTower* tower) {
    if (!instance || !tower) return;
    // Also sweeps out entries whose tower no longer exists.
    std::erase_if(instance->allTowerList,
                  [&](const engine::Ref<UnitTower>& r) { return r.Get() == tower || !r; });
}

void BuildManager::RegisterTower(UnitTower* tower, int id) {
    tower->InitTower(id);
    ZorTowerSetup::GetTowerStats(*tower);
}

void BuildManager::PreBuildTower(UnitTower* tower) {
    if (!instance || !tower) return;
    const glm::vec3 pos = tower->transform()->position();
    // Searches one tile size around the tower; if no platform is that close, the tower keeps its
    // position.
    const auto near = engine::Physics::OverlapSphere(
        pos, _gridSize, engine::LayerMask::Of(GameControl::kLayerPlatform));
    if (!near.empty()) tower->transform()->SetPosition(GetTilePos(near.front()->transform(), pos));
    instance->RegisterTower(tower, NextTowerID());
}

void BuildManager::PlaceTower_ZorSave(UnitTower* tower, int ID) {
    if (!instance || !tower) return;
    // The returned number is dropped because the tower keeps its saved id, but the counter still
    // moves on for it.
    NextTowerID();
    instance->RegisterTower(tower, ID);
}

int BuildManager::GetTowerCount() {
    // Counts ids given out, not towers standing: RemoveTower does not lower it.
    return instance ? instance->towerCount : 0;
}

int BuildManager::NextTowerID() {
    if (!instance) return 0;
    // Stops at the largest int instead of overflowing; from then on the same id is returned again.
    if (instance->towerCount < std::numeric_limits<int>::max()) instance->towerCount += 1;
    return instance->towerCount;
}

float BuildManager::GetGridSize() {
    return _gridSize;
}

}  // namespace Tessik
