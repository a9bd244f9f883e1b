// The tower keys of the save: every tower of the build manager's list in order, clones with
// their parent's instance id, and on resume the towers rebuilt from their templates.
#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/persistence/ZorSave.h"
#include "game/persistence/ZorSaveKeys.h"
#include "game/persistence/ZorSaveParts.h"
#include "game/towers/UnitTower.h"
#include "game/types/TowerType.h"

namespace Zorvat::SaveParts {

using Assets::TowerDefinitions::_TowerType;
using Tessik::BuildManager;
using Tessik::GameControl;
namespace K = SaveKeys;

namespace {
constexpr float kMaxCoordinate = 100000.f;
constexpr float kMaxTimer = 100000.f;
constexpr float kMaxClonedCDBelow = 1.0e9f;

struct SavedTower {
    int position = 0;
    int index = 0;
    int instanceID = 0;
    glm::vec3 pos{0.f};
    bool isClone = false;
    int cloneParentID = 0;
    float cloneTimer = 0;
    float clonedCD = 0;
    int upWZorType = 0;  // element damage type 1..6 of an element-upgraded Arrow or Cannon; 0 none
};

std::optional<float> Coordinate(SaveReader& in, const std::string& key) {
    const float v = in.Float(key, NAN, -kMaxCoordinate, kMaxCoordinate);
    if (std::isnan(v)) return std::nullopt;
    return v;
}

// One tower's keys; nothing when the tower cannot be rebuilt (the reader says why).
std::optional<SavedTower> ReadTower(SaveReader& in, int i, int templateCount) {
    SavedTower t;
    t.position = i;
    const std::string where = "tower " + std::to_string(i);
    if (!in.IntInRange(K::Tower(i, K::kIndex), 0, templateCount - 1, &t.index)) {
        in.Note(where + " skipped: no template");
        return std::nullopt;
    }
    const auto x = Coordinate(in, K::Tower(i, K::kPosX));
    const auto y = Coordinate(in, K::Tower(i, K::kPosY));
    const auto z = Coordinate(in, K::Tower(i, K::kPosZ));
    if (!x || !y || !z) {
        in.Note(where + " skipped: no position");
        return std::nullopt;
    }
    t.pos = {*x, *y, *z};
    t.instanceID = in.Int(K::Tower(i, K::kInstanceID), 0, 0, BuildManager::kMaxTowerID);
    t.isClone = in.Int(K::Tower(i, K::kIsClone), 0, 0, 1) == 1;
    if (t.isClone) {
        t.cloneParentID = in.Int(K::Tower(i, K::kCloneParentID), 0, 0, BuildManager::kMaxTowerID);
        t.cloneTimer = in.Float(K::Tower(i, K::kCloneTimer), 0.f, 0.f, kMaxTimer);
    }
    // The cooldown keeps falling below 0 once it has run out.
    t.clonedCD = in.Float(K::Tower(i, K::kClonedCD), 0.f, -kMaxClonedCDBelow, kMaxTimer);
    if (in.Int(K::Tower(i, K::kIsUpWZor), 0, 0, 1) == 1) {
        int e = 0;
        if (in.IntInRange(K::Tower(i, K::kUpWZorType), 1, 6, &e))
            t.upWZorType = e;
        else
            in.Note(where + " keeps no element upgrade");
    }
    return t;
}

// After the tower is registered (or made a clone): both apply the catalogue, which would undo
// the upgrade's damage and type.
void ApplyElementUpgrade(UnitTower* tower, const SavedTower& t, SaveReader& in) {
    if (t.upWZorType <= 0) return;
    const bool basic = tower->type == _TowerType::Arrow || tower->type == _TowerType::Cannon;
    if (basic && !tower->upgradedWithElement) {
        tower->UpgradeWithElement(t.upWZorType, false);
        return;
    }
    in.Note("tower " + std::to_string(t.position) + " keeps no element upgrade: " +
            std::string(TowerTypeName(tower->type)) + " cannot take one");
}

glm::quat TowerTurn() {
    return glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f));
}

UnitTower* CreateTower(const SavedTower& t, SaveReader& in) {
    UnitTower* tpl = BuildManager::GetTowerTemplate(t.index);
    UnitTower* tower = tpl ? BuildManager::InstantiateTower(tpl, t.pos, TowerTurn()) : nullptr;
    if (!tower) {
        in.Note("tower " + std::to_string(t.position) + " skipped: template " +
                std::to_string(t.index) + " cannot be built");
        return nullptr;
    }
    tower->SetClonedCD(t.clonedCD);
    return tower;
}
}  // namespace

void WriteTowers(engine::KeyValueStore& s) {
    const std::vector<UnitTower*> towers = BuildManager::GetAllTowerList();
    s.SetInt(K::kTowerCount, static_cast<int>(towers.size()));
    for (int i = 0; i < static_cast<int>(towers.size()); ++i) {
        const UnitTower& t = *towers[static_cast<size_t>(i)];
        const glm::vec3 pos = t.transform()->position();
        s.SetInt(K::Tower(i, K::kIndex), t.index);
        s.SetInt(K::Tower(i, K::kInstanceID), t.instanceID);
        s.SetFloat(K::Tower(i, K::kPosX), pos.x);
        s.SetFloat(K::Tower(i, K::kPosY), pos.y);
        s.SetFloat(K::Tower(i, K::kPosZ), pos.z);
        s.SetInt(K::Tower(i, K::kIsClone), t.isClone ? 1 : 0);
        s.SetInt(K::Tower(i, K::kCloneParentID), t.cloneParentID);
        s.SetFloat(K::Tower(i, K::kCloneTimer), t.cloneTimer);
        s.SetFloat(K::Tower(i, K::kClonedCD), t.clonedCD);
        s.SetInt(K::Tower(i, K::kIsUpWZor), t.upgradedWithElement ? 1 : 0);
        if (t.upgradedWithElement) s.SetInt(K::Tower(i, K::kUpWZorType), t.damageType);
    }
}

void LoadTowers(SaveReader& in) {
    if (!BuildManager::instance) return;
    const int templateCount = static_cast<int>(BuildManager::instance->towerTemplateList.size());
    const int count = in.Int(K::kTowerCount, 0, 0, ZorSave::kMaxTowers);
    std::vector<std::pair<UnitTower*, SavedTower>> clones;
    int built = 0;
    for (int i = 0; i < count; ++i) {
        const std::optional<SavedTower> saved = ReadTower(in, i, templateCount);
        if (!saved) continue;
        UnitTower* tower = CreateTower(*saved, in);
        if (!tower) continue;
        if (saved->isClone) {
            clones.emplace_back(tower, *saved);
        } else {
            BuildManager::PlaceTower_ZorSave(tower, saved->instanceID);
            ApplyElementUpgrade(tower, *saved, in);
            ++built;
        }
    }
    for (auto& [clone, saved] : clones) {
        UnitTower* parent = nullptr;
        for (UnitTower* t : BuildManager::GetAllTowerList())
            if (!t->isClone && t->instanceID == saved.cloneParentID) {
                parent = t;
                break;
            }
        clone->cloneParentID = saved.cloneParentID;
        clone->SetClone(parent, saved.cloneTimer);
        if (parent) parent->AddTowerToCloneList(clone);
        ApplyElementUpgrade(clone, saved, in);
    }
    // Towers built from now on are numbered past every saved one: a sold tower leaves a gap in
    // the numbers, and two towers of one number would confuse the next resume's clone links.
    for (UnitTower* t : BuildManager::GetAllTowerList())
        BuildManager::instance->towerCount =
            std::max(BuildManager::instance->towerCount, t->instanceID);
    // The towers standing now are the match's built towers (clones not counted).
    GameControl::ActiveTowerCount = built;
    GameControl::SetTowerMaxCount();
}

}  // namespace Zorvat::SaveParts
