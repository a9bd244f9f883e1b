#include "game/command/MatchCommandHandlers.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/build/BuildRules.h"
#include "game/build/TowerActions.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/ZorBossManager.h"

namespace Zorvat::CommandHandlers {
namespace {
using Json = nlohmann::json;
using Tessik::GameControl;

Json Refused(const std::string& reason) {
    return {{"ok", false}, {"reason", reason}};
}

Json Ids(const std::vector<UnitTower*>& towers) {
    Json ids = Json::array();
    for (const UnitTower* t : towers) ids.push_back(t->instanceID);
    return ids;
}

// The towers a tower command acts on: "at" [[x, z], ...] (where they stand: clones share the
// instance id 0), else "towers" [ids] (in order), else "tower" id.
std::vector<UnitTower*> TowersOf(const Json& args) {
    std::vector<UnitTower*> towers;
    auto live = [](const UnitTower* t) { return !t->sold && !t->dead; };
    if (auto at = args.find("at"); at != args.end()) {
        for (const Json& p : *at) {
            const float x = p[0].get<float>(), z = p[1].get<float>();
            for (UnitTower* t : Tessik::BuildManager::GetAllTowerList()) {
                const glm::vec3 pos = t->transform()->position();
                if (live(t) && std::abs(pos.x - x) < 0.01f && std::abs(pos.z - z) < 0.01f) {
                    towers.push_back(t);
                    break;
                }
            }
        }
        return towers;
    }
    std::vector<int> ids;
    if (auto it = args.find("towers"); it != args.end()) {
        for (const Json& id : *it) ids.push_back(id.get<int>());
    } else {
        ids.push_back(args.at("tower").get<int>());
    }
    for (int id : ids)
        for (UnitTower* t : Tessik::BuildManager::GetAllTowerList())
            if (t->instanceID == id && live(t) && !t->isClone) towers.push_back(t);
    return towers;
}
}  // namespace

Json Build(const engine::Command& c) {
    const int id = c.args.at("id").get<int>();
    if (std::string why = BuildRules::Refusal(id); !why.empty()) return Refused(why);
    std::vector<glm::vec3> points;
    for (const Json& p : c.args.at("points"))
        points.emplace_back(p[0].get<float>(), 0.f, p[1].get<float>());
    // Only what a player could tap: free tiles of the build platforms, each once.
    if (std::string why = BuildRules::SnapBuildPoints(points); !why.empty()) return Refused(why);
    const auto result = Tessik::BuildManager::BuildTower(id, points);
    const int built = static_cast<int>(result.built.size());
    Json answer = {{"ok", built > 0}, {"built", built}, {"towers", Ids(result.built)}};
    if (!result.refusal.empty()) answer["reason"] = result.refusal;
    return answer;
}

Json TowerAction(const engine::Command& c) {
    for (const char* key : {"towers", "at"}) {
        const auto listed = c.args.find(key);
        if (listed != c.args.end() && listed->empty()) return Refused(TowerActions::kNoTower);
    }
    const std::vector<UnitTower*> towers = TowersOf(c.args);
    if (towers.empty()) return Refused("there is no tower with that id");
    // The action panel takes elements as damage types (1 Water .. 6 Darkness).
    const TowerActions::Result r =
        c.name == "upgrade"   ? TowerActions::Upgrade(towers)
        : c.name == "combine" ? TowerActions::Combine(towers, c.args.at("element").get<int>() + 1)
                              : TowerActions::Sell(towers);
    if (!r.refusal.empty()) return Refused(r.refusal);
    Json answer = {{"ok", true}};
    if (c.name == "sell") {
        answer["sold"] = Ids(r.changed);
    } else {
        answer["changed"] = Ids(r.changed);
        // The towers to look at next: those the gold did not reach, else the new ones.
        answer["towers"] = Ids(r.Next());
    }
    return answer;
}

// A tap on an element button of the summon panel: a free start pick unlocks the element at
// once; otherwise the summon request (a boss in Classic, the element at once in Express).
Json Summon(const engine::Command& c) {
    const int element = c.args.at("element").get<int>();
    const int level = ZorLogic::GetPlayerElementProgress(element);
    if (level > 2) return Refused("the element is at its top level");
    if (GameControl::GetMana() <= 0 && GameControl::GetStartMana() <= 0)
        return Refused("Insufficient Mana");
    if (GameControl::GetStartMana() > 0) {
        ZorLogic::UnlockElement(element);
        GameControl::SetStartMana(GameControl::GetStartMana() - 1);
        return {{"ok", true},
                {"freePick", true},
                {"level", ZorLogic::GetPlayerElementProgress(element)}};
    }
    ZorBossManager::SpawnBoss(element);
    // The request spends mana only when it goes ahead; otherwise it shows why (its message).
    const std::string& message = ZorBossManager::lastMessage;
    Json answer = {{"ok", message.empty()},
                   {"mana", GameControl::GetMana()},
                   {"level", ZorLogic::GetPlayerElementProgress(element)}};
    if (!message.empty()) answer["reason"] = message;
    answer["message"] = message;
    return answer;
}

Json NextWave(const engine::Command&) {
    if (!SpawnManager::instance) return Refused("there is no spawn manager");
    if (GameControl::IsGameOver()) return Refused("the match is over");
    const int before = SpawnManager::GetCurrentWaveID();
    SpawnManager::Spawn();
    const int after = SpawnManager::GetCurrentWaveID();
    if (after == before) return Refused("a wave is still spawning");
    return {{"ok", true}, {"wave", after + 1}};
}

// Once the match is over its screen holds the clock at 0: a pause, resume or speed change still
// queued from the last frame of play must not set it running again behind that screen.
Json Pause(const engine::Command&) {
    if (GameControl::IsGameOver()) return Refused("the match is over");
    GameControl::PauseGame();
    return {{"ok", true}};
}

Json Resume(const engine::Command&) {
    if (GameControl::IsGameOver()) return Refused("the match is over");
    GameControl::ResumeGame();
    return {{"ok", true}};
}

Json TimeScale(const engine::Command& c) {
    const double v = c.args.at("value").get<double>();
    if (GameControl::IsGameOver()) return Refused("the match is over");
    // A speed change queued in the frame a pause began does not run the paused game.
    if (GameControl::GetGameState() == Tessik::_GameState::Pause && v != 0.0)
        return Refused("the game is paused");
    engine::Time::timeScale = static_cast<float>(v);
    return {{"ok", true}, {"timeScale", v}};
}

// As the pause menu's main-menu button: the game stops, the end-game achievements are
// recorded (when the last wave was reached), and the match leaves for the menu.
Json Quit(const engine::Command&) {
    GameControl::PauseGame();
    GameControl::CheckAchievements();
    MatchCommands::quitRequested = true;
    GameControl::LoadMainMenu();
    return {{"ok", true}};
}

}  // namespace Zorvat::CommandHandlers
