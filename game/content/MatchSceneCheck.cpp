/*
 * Checks that a match scene holds the objects it needs and keeps a record of what is absent.
 * AddMatchSceneCheck places a component whose Start calls MatchSceneProblems, stores the answer in
 * one shared report and logs a single warning if something is lacking. LastMatchSceneReport gives
 * access to that report. MatchSceneProblems can also be called directly, which leaves the report
 * as it was. The checks look at live instances and lists, so they mean something only once the
 * scene's other objects are set up.
 */
#include "game/content/MatchSceneCheck.h"

#include <functional>
#include <utility>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "game/build/BuildManager.h"
#include "game/build/IndicatorManager.h"
#include "game/build/SelectionControl.h"
#include "game/catalogue/DamageMatrixTable.h"
#include "game/catalogue/DamageTable.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/meta/AchievementManager.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/ZorShootObjectManager.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/ui/match/UIGameMessage.h"
#include "game/ui/match/UIHUD.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UIPauseMenu.h"
#include "game/waves/CreepSpriteManager.h"
#include "game/waves/PathTD.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/ZorBossManager.h"
#include "game/waves/ZorSpawnInfo.h"

namespace Zorvat {
namespace {

using Check = std::pair<const char*, std::function<bool()>>;

// The table counts as loaded when it is square: kDamageTypeCount armour rows, as many damage
// types, and that many modifiers in each row. One short row fails the check. The modifier values
// themselves are not examined.
bool MatrixLoaded() {
    using Assets::TowerDefinitions::DamageTable;
    const size_t n = static_cast<size_t>(Assets::TowerDefinitions::kDamageTypeCount);
    if (DamageTable::armorTypeList.size() != n || DamageTable::damageTypeList.size() != n)
        return false;
    for (const auto& row : DamageTable::armorTypeList)
        if (row.modifiers.size() != n) return false;
    return true;
}

// Shared by successive scenes: a new check replaces the flag and the problems but adds to the
// count, so a changed count shows that another check has run.
MatchSceneReport lastReport;

class MatchSceneChecker : public engine::Component {
  public:
    // Assigned after AddComponent has returned, so it must be read in Start and not while the
    // component is being created.
    bool withInterface = false;
    void Start() override {
        lastReport.checks += 1;
        lastReport.withInterface = withInterface;
        lastReport.problems = MatchSceneProblems(withInterface);
        if (lastReport.problems.empty()) return;
        std::string list;
        // The separator is skipped while the list is empty, so two problems read "path, HUD".
        for (const std::string& p : lastReport.problems) list += (list.empty() ? "" : ", ") + p;
        engine::Log::Warning("match scene incomplete: " + list);
    }
};

}  // namespace

// The reference is to the live report, which the next check overwrites; take a copy to compare one
// match with another.
const MatchSceneReport& LastMatchSceneReport() {
    return lastReport;
}

void AddMatchSceneCheck(bool withInterface) {
    engine::GameObject::Create("MatchSceneCheck")
        ->AddComponent<MatchSceneChecker>()
        ->withInterface = withInterface;
}

// Returns the names of the failed checks in table order; an empty list means the scene is
// complete.
std::vector<std::string> MatchSceneProblems(bool withInterface) {
    using Tessik::BuildManager;
    using Tessik::GameControl;
    // Each entry pairs the name shown in the warning with a test that runs only in the loop at the
    // end. Some tests ask for more than an instance: the spawn manager also needs its creep
    // template and the wave composition its mode, and a lack of either is reported under the same
    // name.
    std::vector<Check> checks = {
        {"damage-type matrix", MatrixLoaded},
        {"match controller", [] { return GameControl::instance != nullptr; }},
        {"gold ledger", [] { return Tessik::ResourceManager::instance != nullptr; }},
        {"path", [] { return !engine::FindObjectsOfType<PathTD>().empty(); }},
        {"spawn manager",
         [] { return SpawnManager::instance && SpawnManager::instance->creepTemplate; }},
        {"wave composition",
         [] { return ZorSpawnInfo::instance && ZorSpawnInfo::instance->mode != nullptr; }},
        {"build manager",
         [] {
             // The instance is tested first, so a missing manager ends the expression before its
             // lists are touched.
             return BuildManager::instance && !BuildManager::instance->towerTemplateList.empty() &&
                    !BuildManager::instance->buildPlatforms.empty();
         }},
        {"selection control", [] { return SelectionControl::instance != nullptr; }},
        {"score manager", [] { return ZorScoreManager::instance != nullptr; }},
        {"boss manager", [] { return ZorBossManager::instance != nullptr; }},
        {"mechanics manager", [] { return ZorTowerMechanicManager::instance != nullptr; }},
        {"tower effects", [] { return ZorTowerEffect::instance != nullptr; }},
        {"shoot object manager", [] { return ZorShootObjectManager::instance != nullptr; }},
        {"achievement manager", [] { return AchievementManager::instance != nullptr; }},
        {"object pool", [] { return ObjectPoolManager::instance != nullptr; }},
        {"creep sprites", [] { return _CreepSpriteManager::instance != nullptr; }},
    };
    // A match built without the interface has none of these objects, so they are asked for only
    // when it should be there.
    if (withInterface) {
        checks.push_back(
            {"interface", [] { return ZORVAT_UI::UIMainControl::instance != nullptr; }});
        checks.push_back({"HUD", [] { return ZORVAT_UI::UIHUD::instance != nullptr; }});
        checks.push_back(
            {"messages", [] { return ZORVAT_UI::UIGameMessage::instance != nullptr; }});
        checks.push_back(
            {"pause menu", [] { return ZORVAT_UI::UIPauseMenu::instance != nullptr; }});
        checks.push_back({"indicators", [] { return IndicatorManager::instance != nullptr; }});
    }
    std::vector<std::string> problems;
    // The loop does not stop at a failure, so one warning can name everything that is absent.
    for (const auto& [name, ok] : checks)
        if (!ok()) problems.emplace_back(name);
    return problems;
}

}  // namespace Zorvat
