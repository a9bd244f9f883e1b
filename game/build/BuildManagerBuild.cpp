// Building basic towers on the selected build points, and the preview towers.
#include <algorithm>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/physics/SphereCollider.h"
#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/towers/UnitTower.h"

namespace Tessik {
namespace {

constexpr int kLastBasicType = 8;  // Arrow 0 ... Periodic 8

// The preview markers in the indicator manager get the same 45 degree turn about the vertical
// axis, so a tower lines up with its tile marker.
glm::quat TowerTurn() {
    return glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f));
}
}  // namespace

// Null comes back for an ID without a case, including the -1 that currentSampleID holds while no
// preview is shown; ClearSampleTower relies on that. CreateSampleTowers dereferences the result
// unchecked, so every ID below kBuildIDCount needs a case here.
std::vector<engine::Ref<UnitTower>>* BuildManager::SampleList(int ID) {
    switch (ID) {
        case 0:
            return &sampleArrow;
        case 1:
            return &sampleCannon;
        case 2:
            return &sampleWater;
        case 3:
            return &sampleFire;
        case 4:
            return &sampleNature;
        case 5:
            return &sampleEarth;
        case 6:
            return &sampleLight;
        case 7:
            return &sampleDarkness;
        case 8:
            return &samplePeriodic;
        default:
            return nullptr;
    }
}

void BuildManager::Start() {
    CreateSampleTowers();
}

void BuildManager::CreateSampleTowers() {
    for (int id = 0; id < kBuildIDCount && id < static_cast<int>(towerList.size()); ++id) {
        UnitTower* tpl = towerList[static_cast<size_t>(id)].Get();
        const engine::ObjectTemplate* objTpl = GetTowerObjectTemplate(tpl);
        std::vector<engine::Ref<UnitTower>>& list = *SampleList(id);
        // Emptied before the template check, so a type without an object template ends with an
        // empty list. GetSampleTower then returns null and BuildTower reads the price from the
        // template instead.
        list.clear();
        if (!objTpl) continue;
        for (int k = 0; k < kSamplesPerID; ++k) {
            engine::GameObject* g =
                engine::GameObject::Create("Sample_" + objTpl->name, transform());
            // Switched off before the template adds its components, and left off until
            // ShowSampleTower places the preview on a point.
            g->SetActive(false);
            objTpl->build(*g);
            // A preview is seen, never hit: no collision shape.
            if (auto* collider = g->GetComponent<engine::SphereCollider>())
                collider->SetEnabled(false);
            UnitTower* sample = g->GetComponent<UnitTower>();
            sample->SetAsSampleTower(tpl);
            list.emplace_back(sample);
        }
    }
}

// The samples of one ID all come from the same template, so the first can answer for the type.
UnitTower* BuildManager::GetSampleTower(int ID) {
    if (!instance) return nullptr;
    const auto* list = instance->SampleList(ID);
    return list && !list->empty() ? list->front().Get() : nullptr;
}

// A call with the ID already on show returns at once, so new points for the same type take effect
// only after ClearSampleTower.
void BuildManager::ShowSampleTower(int ID, const std::vector<glm::vec3>& points) {
    if (!instance || ID == instance->currentSampleID) return;
    // The previews of the last ID make way, so only one type is ever shown.
    ClearSampleTower();
    instance->currentSampleID = ID;
    auto* list = instance->SampleList(ID);
    if (!list) return;
    // Points beyond the number of samples made for the type get no preview.
    for (size_t i = 0; i < points.size() && i < list->size(); ++i) {
        UnitTower* sample = (*list)[i].Get();
        if (!sample) continue;
        sample->transform()->SetPosition(points[i]);
        sample->gameObject()->SetActive(true);
    }
    // The previews' range circles come with the indicator manager.
}

void BuildManager::ClearSampleTower() {
    if (!instance) return;
    if (auto* list = instance->SampleList(instance->currentSampleID))
        for (const auto& ref : *list)
            if (UnitTower* sample = ref.Get()) {
                sample->gameObject()->SetActive(false);
                sample->SetAsSampleTower(nullptr);
            }
    // Back to "none", so the next ShowSampleTower call is accepted even for the ID just cleared.
    instance->currentSampleID = -1;
}

// Builds from the front of the list for as long as the gold lasts. With a cost of 30, 70 gold and
// three points, affordable is 2: 60 gold is spent, towers rise on the first two points, and the
// refusal text is set although two towers are returned.
BuildManager::BuildResult BuildManager::BuildTower(int ID, const std::vector<glm::vec3>& points) {
    BuildResult result;
    if (points.empty()) return {"Select a Build Point First", {}};
    UnitTower* tpl = instance && ID >= 0 && ID < static_cast<int>(instance->towerList.size())
                         ? instance->towerList[static_cast<size_t>(ID)].Get()
                         : nullptr;
    const engine::ObjectTemplate* objTpl = GetTowerObjectTemplate(tpl);
    if (!objTpl) {
        // No build button offers such an ID; nothing is built and nothing is charged.
        engine::Log::Warning("no tower to build for build ID " + std::to_string(ID));
        return result;
    }
    // The preview carries the price; before the first frame there is none yet, and the
    // template's price is the same.
    const UnitTower* priced = GetSampleTower(ID) ? GetSampleTower(ID) : tpl;
    const int cost = priced->GetCost().front();
    const int gold = ResourceManager::GetResourceValue(0);
    // A type the catalogue prices at nothing costs nothing: every point gets one.
    const int affordable = cost > 0 ? gold / cost : static_cast<int>(points.size());
    const int total = static_cast<int>(points.size());
    // The clamp covers both ends: more gold than the points need, and a negative balance.
    const int n = std::clamp(affordable, 0, total);

    if (n >= 1) {
        // The whole batch is paid for in one step, before the first tower exists.
        ResourceManager::SpendResource({n * cost});
        std::vector<UnitTower*>& built = result.built;
        bool basicBuilt = false;
        for (int i = 0; i < n; ++i) {
            UnitTower* tower = InstantiateTower(tpl, points[static_cast<size_t>(i)], TowerTurn());
            // The tower has its ID and is registered before Build runs. Towers are appended in
            // point order, so built[i] stands on points[i]; SelectionControl::FollowAnswer depends
            // on this when it drops the first points of the list.
            instance->RegisterTower(tower, NextTowerID());
            tower->Build();
            built.push_back(tower);
            if (static_cast<int>(tpl->type) <= kLastBasicType) {
                GameControl::ActiveTowerCount += 1;
                basicBuilt = true;
            }
        }
        // Once per batch, after ActiveTowerCount has counted all the new towers.
        if (basicBuilt) GameControl::SetTowerMaxCount();
        // Raised once per batch, however many towers were built, and it passes the template rather
        // than a new tower.
        if (onNewTowerE.HasSubscribers()) onNewTowerE.Raise(tpl);
    }
    if (n < total) result.refusal = "Insufficient Resource";
    return result;
}

}  // namespace Tessik
