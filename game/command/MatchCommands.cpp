#include "game/command/MatchCommands.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/build/BuildRules.h"
#include "game/build/SelectionControl.h"
#include "game/build/TowerActions.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/ZorBossManager.h"

namespace Zorvat {
namespace {
using Json = nlohmann::json;
using Tessik::GameControl;

Json Refused(const std::string& reason) {
    return {{"ok", false}, {"reason", reason}};
}

bool Playing() {
    return GameControl::GetGameState() == Tessik::_GameState::Play;
}

int IntArg(const Json& args, const char* key, int fallback) {
    auto it = args.find(key);
    return it != args.end() && it->is_number_integer() ? it->get<int>() : fallback;
}

Json ApplyBuild(const Json& args) {
    const int id = IntArg(args, "id", -1);
    if (std::string why = BuildRules::Refusal(id); !why.empty()) return Refused(why);
    std::vector<glm::vec3> points;
    if (auto it = args.find("points"); it != args.end() && it->is_array()) {
        for (const Json& p : *it) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number())
                return Refused("a build point is [x, z]");
            points.emplace_back(p[0].get<float>(), 0.f, p[1].get<float>());
        }
        // Points given: they are the build points of this build, as if just tapped.
        SelectionControl::ClearSelectedTower();
        SelectionControl::SetBuildPoints(points);
    }
    const int before = Tessik::BuildManager::GetTowerCount();
    const std::string result = Tessik::BuildManager::BuildTower(id);
    const int built = Tessik::BuildManager::GetTowerCount() - before;
    Json answer = {{"ok", built > 0}, {"built", built}};
    if (!result.empty()) answer["reason"] = result;
    return answer;
}

Json ApplyNextWave() {
    if (!SpawnManager::instance) return Refused("there is no spawn manager");
    if (GameControl::IsGameOver()) return Refused("the match is over");
    const int before = SpawnManager::GetCurrentWaveID();
    SpawnManager::Spawn();
    const int after = SpawnManager::GetCurrentWaveID();
    if (after == before) return Refused("a wave is still spawning");
    return {{"ok", true}, {"wave", after + 1}};
}

// A tap on an element button of the summon panel: a free start pick unlocks the element at
// once; otherwise the summon request (a boss in Classic, the element at once in Express).
Json ApplySummon(const Json& args) {
    const int element = IntArg(args, "element", -1);
    if (element < 0 || element > 5) return Refused("element must be 0..5");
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

// The towers a tower command acts on: "at" [[x, z], ...] (where they stand: clones share the
// instance id 0), else "towers" [ids] (the selection, in order), else "tower" id.
std::vector<UnitTower*> TowersOf(const Json& args) {
    std::vector<UnitTower*> towers;
    auto live = [](const UnitTower* t) { return !t->sold && !t->dead; };
    if (auto at = args.find("at"); at != args.end() && at->is_array()) {
        for (const Json& p : *at) {
            if (!p.is_array() || p.size() != 2 || !p[0].is_number() || !p[1].is_number()) continue;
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
    if (auto it = args.find("towers"); it != args.end() && it->is_array()) {
        for (const Json& id : *it)
            if (id.is_number_integer()) ids.push_back(id.get<int>());
    } else {
        ids.push_back(IntArg(args, "tower", -1));
    }
    for (int id : ids)
        for (UnitTower* t : Tessik::BuildManager::GetAllTowerList())
            if (t->instanceID == id && live(t) && !t->isClone) towers.push_back(t);
    return towers;
}

// Selects the towers, as taps on them would, then takes the action panel's action.
Json ApplyTowerAction(const engine::Command& c) {
    for (const char* key : {"towers", "at"}) {
        const auto listed = c.args.find(key);
        if (listed != c.args.end() && listed->is_array() && listed->empty())
            return Refused(TowerActions::kNoTower);
    }
    const std::vector<UnitTower*> towers = TowersOf(c.args);
    if (towers.empty()) return Refused("there is no tower with that id");
    int element = 0;
    if (c.name == "combine") {
        element = IntArg(c.args, "element", -1);
        if (element < 0 || element > 5) return Refused("element must be 0..5");
    }
    SelectionControl::ClearBuildPoint();
    SelectionControl::SelectTower(towers);
    // The panel takes elements as damage types (1 Water .. 6 Darkness).
    const std::string result = c.name == "upgrade"   ? TowerActions::Upgrade()
                               : c.name == "combine" ? TowerActions::Combine(element + 1)
                                                     : TowerActions::Sell();
    if (!result.empty()) return Refused(result);
    Json answer = {{"ok", true}};
    if (c.name != "sell") {
        Json now = Json::array();
        for (const UnitTower* t : SelectionControl::GetSelectedTowerList())
            now.push_back(t->instanceID);
        answer["towers"] = now;
    }
    return answer;
}

Json ApplyTimeScale(const Json& args) {
    auto it = args.find("value");
    if (it == args.end() || !it->is_number()) return Refused("value must be a number");
    const double v = it->get<double>();
    if (!std::isfinite(v) || v < 0 || v > 100) return Refused("value must be between 0 and 100");
    engine::Time::timeScale = static_cast<float>(v);
    return {{"ok", true}, {"timeScale", v}};
}
}  // namespace

bool MatchCommands::quitRequested = false;

void MatchCommands::Submit(engine::Command c, std::function<void(const nlohmann::json&)> onAnswer) {
    Install();
    c.source = "player";
    c.onAnswer = std::move(onAnswer);
    engine::CommandQueue::Push(std::move(c));
}

void MatchCommands::Install() {
    engine::CommandQueue::handler = &MatchCommands::Apply;
}

Json MatchCommands::Apply(const engine::Command& c) {
    // The game messages a command raises are part of its answer.
    std::vector<std::string> messages;
    const auto token =
        GameControl::onGameMessageE.Subscribe([&](std::string m) { messages.push_back(m); });
    Json answer;
    const Json& a = c.args;
    if (!GameControl::instance) {
        answer = Refused("there is no match");
    } else if (c.name == "build") {
        answer = Playing() ? ApplyBuild(a) : Refused("the match is not playing");
    } else if (c.name == "upgrade" || c.name == "combine" || c.name == "sell") {
        answer = Playing() ? ApplyTowerAction(c) : Refused("the match is not playing");
    } else if (c.name == "summon") {
        answer = Playing() ? ApplySummon(a) : Refused("the match is not playing");
    } else if (c.name == "nextWave") {
        answer = Playing() ? ApplyNextWave() : Refused("the match is not playing");
    } else if (c.name == "pause") {
        if (!Playing()) {
            answer = Refused("the match is not playing");
        } else {
            GameControl::PauseGame();
            answer = {{"ok", true}};
        }
    } else if (c.name == "resume") {
        if (GameControl::GetGameState() != Tessik::_GameState::Pause) {
            answer = Refused("the match is not paused");
        } else {
            GameControl::ResumeGame();
            answer = {{"ok", true}};
        }
    } else if (c.name == "timeScale") {
        answer = ApplyTimeScale(a);
    } else if (c.name == "quit") {
        // As the pause menu's main-menu button: the game stops, the end-game achievements are
        // recorded (when the last wave was reached), and the match leaves for the menu.
        GameControl::PauseGame();
        GameControl::CheckAchievements();
        quitRequested = true;
        GameControl::LoadMainMenu();
        answer = {{"ok", true}};
    } else {
        answer = Refused("unknown command \"" + c.name.substr(0, 40) + "\"");
    }
    GameControl::onGameMessageE.Unsubscribe(token);
    if (!messages.empty()) {
        answer["messages"] = messages;
        // A refusal the game explained in a message has that message as its reason.
        if (!answer.value("ok", false) && !answer.contains("reason"))
            answer["reason"] = messages[0];
    }
    answer["gold"] = Tessik::ResourceManager::GetResourceValue(0);
    return answer;
}

engine::Command MatchCommands::Build(int buildID,
                                     const std::vector<std::pair<float, float>>& points) {
    Json pts = Json::array();
    for (auto [x, z] : points) pts.push_back(Json::array({x, z}));
    return {0, "build", {{"id", buildID}, {"points", pts}}};
}
engine::Command MatchCommands::OnSelection(const std::string& name) {
    Json ids = Json::array(), at = Json::array();
    for (const UnitTower* t : SelectionControl::GetSelectedTowerList()) {
        ids.push_back(t->instanceID);
        const glm::vec3 p = t->transform()->position();
        at.push_back(Json::array({p.x, p.z}));
    }
    return {0, name, {{"towers", ids}, {"at", at}}};
}

engine::Command MatchCommands::Upgrade(int tower) {
    return {0, "upgrade", {{"tower", tower}}};
}
engine::Command MatchCommands::Combine(int tower, int element) {
    return {0, "combine", {{"tower", tower}, {"element", element}}};
}
engine::Command MatchCommands::Sell(int tower) {
    return {0, "sell", {{"tower", tower}}};
}
engine::Command MatchCommands::Summon(int element) {
    return {0, "summon", {{"element", element}}};
}
engine::Command MatchCommands::NextWave() {
    return {0, "nextWave", Json::object()};
}
engine::Command MatchCommands::Pause() {
    return {0, "pause", Json::object()};
}
engine::Command MatchCommands::Resume() {
    return {0, "resume", Json::object()};
}
engine::Command MatchCommands::TimeScale(float scale) {
    return {0, "timeScale", {{"value", scale}}};
}
engine::Command MatchCommands::Quit() {
    return {0, "quit", Json::object()};
}

const std::vector<std::string>& MatchCommands::Names() {
    static const std::vector<std::string> names = {"build",     "upgrade",  "combine", "sell",
                                                   "summon",    "nextWave", "pause",   "resume",
                                                   "timeScale", "quit"};
    return names;
}

}  // namespace Zorvat
