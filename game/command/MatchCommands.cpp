/*
 * Holds the table of commands a match accepts and carries each command from request to answer. A
 * builder makes the command, Submit queues it with the caller's callback, and the queue calls
 * Apply, which finds the row, checks the match state and the arguments, runs the handler and
 * returns a JSON answer. Install must have run before the queue can reach Apply; Submit does that
 * itself. Two static flags link this to the rest of the program: one lets a quit request out, the
 * other lets a replay shut the player's commands out.
 */
#include "game/command/MatchCommands.h"

#include "engine/core/Transform.h"
#include "game/command/MatchCommandHandlers.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/towers/UnitTower.h"

namespace Zorvat {
namespace {
using Json = nlohmann::json;
using Tessik::GameControl;

Json Refused(const std::string& reason) {
    return {{"ok", false}, {"reason", reason}};
}

// The arguments the tower commands share: the towers, by one of three ways of naming them.
std::vector<ArgRule> TowerArgs() {
    const std::string none = "there is no tower with that id";
    // All three rules share group 1, so one is enough and several may be given together. The upper
    // bound on `tower` is the largest 32-bit int, since the handler reads the id as an int.
    return {{"tower", ArgKind::Int, 0, 2147483647, 1, none, none, "instance id"},
            {"towers", ArgKind::Ids, 0, 0, 1, none, "", "[ids] (in order; the first decides)"},
            {"at", ArgKind::Points, 0, 0, 1, none, "",
             "[[x, z], ...] (where they stand; taken before `towers`)"}};
}

std::vector<CommandRow> MakeTable() {
    namespace H = CommandHandlers;
    const std::string element = "element must be 0..5";
    const ArgRule elementArg{"element", ArgKind::Int, 0,  5,
                             0,         element,      "", "0..5 (Water .. Darkness)"};
    // The element rule has group 0, so it is required on top of whichever way the towers are
    // named.
    std::vector<ArgRule> combine = TowerArgs();
    combine.push_back(elementArg);
    return {
        {"build",
         When::Playing,
         {{"id", ArgKind::Int, 0, 8, 0, "unknown build id", "",
           "0..8 (Arrow, Cannon, Water, Fire, Nature, Earth, Light, Darkness, Periodic)"},
          {"points", ArgKind::Points, 0, 0, 0, "a build point is [x, z]", "", "[[x, z], ...]"}},
         "builds on those build points while the gold lasts (each a free tile of a build platform, "
         "no tile twice, at most ten: snapped as a tap is, else refused); answers the towers built",
         &H::Build},
        {"upgrade", When::Playing, TowerArgs(),
         "upgrades the towers to their next level, paying the upgrade cost; answers the new towers",
         &H::TowerAction},
        {"combine", When::Playing, combine,
         "combines the towers with an element; answers the new towers", &H::TowerAction},
        {"sell", When::Playing, TowerArgs(), "sells the towers; answers the towers sold",
         &H::TowerAction},
        {"summon",
         When::Playing,
         {elementArg},
         "the element summon (a boss in Classic)",
         &H::Summon},
        {"nextWave", When::Playing, {}, "calls the next wave", &H::NextWave},
        {"pause", When::Playing, {}, "pauses the match", &H::Pause},
        {"resume", When::Paused, {}, "resumes the match", &H::Resume},
        {"timeScale",
         When::Always,
         {{"value", ArgKind::Number, 0, 100, 0, "value must be a number",
           "value must be between 0 and 100", "0..100"}},
         "the game's speed (fast-forward)",
         &H::TimeScale},
        {"quit", When::Always, {}, "leaves the match", &H::Quit},
    };
}

// The one check of the match's state a command's row asks for, or "".
std::string StateRefusal(When when) {
    // Any state other than Play and Pause, such as a finished match, refuses both kinds of row.
    // Rows marked Always pass here, so their handlers do their own state checks where they need
    // them, as TimeScale does for a match that is over.
    switch (when) {
        case When::Playing:
            return GameControl::GetGameState() == Tessik::_GameState::Play
                       ? ""
                       : "the match is not playing";
        case When::Paused:
            return GameControl::GetGameState() == Tessik::_GameState::Pause
                       ? ""
                       : "the match is not paused";
        case When::Always:
            return "";
    }
    return "";
}
}  // namespace

// Set by the Quit handler and put back to false by the reset registered in CommandReset.cpp.
bool MatchCommands::quitRequested = false;

const std::vector<CommandRow>& MatchCommands::Table() {
    // Built on the first call and never changed afterwards, so the row pointers that Find returns
    // stay valid.
    static const std::vector<CommandRow> table = MakeTable();
    return table;
}

// The match is exact and case-sensitive; an unknown name gives null, which Apply turns into a
// refusal.
const CommandRow* MatchCommands::Find(const std::string& name) {
    for (const CommandRow& c : Table())
        if (c.name == name) return &c;
    return nullptr;
}

const std::vector<std::string>& MatchCommands::Names() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (const CommandRow& c : Table()) out.push_back(c.name);
        return out;
    }();
    return names;
}

void MatchCommands::Submit(engine::Command c, std::function<void(const nlohmann::json&)> onAnswer) {
    Install();
    // A locked command never reaches the queue: its callback runs right here, before Submit
    // returns, while a queued one hears its answer later. Quit is let through so that the player
    // can still leave a replay.
    if (playerLocked && c.name != "quit") {
        GameControl::DisplayMessage("A replay plays by itself");
        if (onAnswer) onAnswer(Refused("a replay is playing"));
        return;
    }
    c.source = "player";
    // Replaces any callback the command already carried.
    c.onAnswer = std::move(onAnswer);
    engine::CommandQueue::Push(std::move(c));
}

void MatchCommands::Install() {
    engine::CommandQueue::handler = &MatchCommands::Apply;
}

Json MatchCommands::Apply(const engine::Command& c) {
    // The game messages a command raises are part of its answer.
    std::vector<std::string> messages;
    // The subscription lasts for this one command, and the lambda refers to the local list, so it
    // has to be removed before the function returns.
    const auto token =
        GameControl::onGameMessageE.Subscribe([&](std::string m) { messages.push_back(m); });
    Json answer;
    const CommandRow* row = Find(c.name);
    // The order of the tests decides which refusal is heard. The match must exist before its state
    // is read, and the arguments must fit before the handler runs, because handlers call at() and
    // get() without checking again.
    if (!GameControl::instance) {
        answer = Refused("there is no match");
    } else if (!row) {
        answer = Refused("unknown command \"" + c.name.substr(0, 40) + "\"");
    } else if (std::string state = StateRefusal(row->when); !state.empty()) {
        answer = Refused(state);
    } else if (auto problem = CheckArgs(*row, c.args)) {
        // Only the short refusal goes into the answer; the longer `what` text is dropped here.
        answer = Refused(problem->refusal);
    } else {
        answer = row->handler(c);
    }
    GameControl::onGameMessageE.Unsubscribe(token);
    if (!messages.empty()) {
        // Attached to successes as well as refusals. Only a refusal without a reason borrows the
        // first message, so a reason given by the handler wins.
        answer["messages"] = messages;
        // A refusal the game explained in a message has that message as its reason.
        if (!answer.value("ok", false) && !answer.contains("reason"))
            answer["reason"] = messages[0];
    }
    // Added to every answer, refusals included, and read after the handler so that it shows what
    // the command spent or earned.
    answer["gold"] = Tessik::ResourceManager::GetResourceValue(0);
    return answer;
}

engine::Command MatchCommands::Build(int buildID,
                                     const std::vector<std::pair<float, float>>& points) {
    // Starts as an explicit array so that an empty list of points stays [] and not null, which the
    // Points check would refuse.
    Json pts = Json::array();
    for (auto [x, z] : points) pts.push_back(Json::array({x, z}));
    return {0, "build", {{"id", buildID}, {"points", pts}}};
}
engine::Command MatchCommands::OnTowers(const std::vector<UnitTower*>& towers,
                                        const std::string& name) {
    Json ids = Json::array(), at = Json::array();
    for (const UnitTower* t : towers) {
        ids.push_back(t->instanceID);
        const glm::vec3 p = t->transform()->position();
        at.push_back(Json::array({p.x, p.z}));
    }
    // Both lists are sent, but the handler takes "at" first and looks for a tower within 0.01 of
    // each position on x and z. An empty selection sends two empty lists, which pass the argument
    // check and are refused by TowerAction.
    return {0, name, {{"towers", ids}, {"at", at}}};
}

// Names the tower by id alone, a lookup that skips clones; OnTowers is the way to reach those.
engine::Command MatchCommands::Upgrade(int tower) {
    return {0, "upgrade", {{"tower", tower}}};
}
// The element counts from 0, and the handler adds 1 to get the damage type: Combine(12, 5) asks
// for type 6, Darkness.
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
    // An empty object, not null: CheckArgs refuses arguments that are not an object, even for a
    // command that takes none.
    return {0, "nextWave", Json::object()};
}
engine::Command MatchCommands::Pause() {
    return {0, "pause", Json::object()};
}
engine::Command MatchCommands::Resume() {
    return {0, "resume", Json::object()};
}
// The scale is not clamped here; a value outside 0..100 is refused when the command is applied.
engine::Command MatchCommands::TimeScale(float scale) {
    return {0, "timeScale", {{"value", scale}}};
}
engine::Command MatchCommands::Quit() {
    return {0, "quit", Json::object()};
}

}  // namespace Zorvat
