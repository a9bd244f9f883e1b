// The match's commands: what a player (at the window, in a script, or the bot) may ask of the
// match. Each is applied at the start of a frame through engine::CommandQueue and answers with
// a JSON object that always holds "ok" (taken or refused) and, when refused, "reason".
// Commands carry everything they act on in their arguments; the answer says what changed,
// and the interface's selection follows it (SelectionControl).
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/command/CommandQueue.h"
#include "game/command/CommandSchema.h"

namespace Zorvat {

class UnitTower;

struct MatchCommands {
    // Installs the interpreter into the queue (idempotent).
    static void Install();
    // Applies a command: the table's row says whether the match allows it now and checks its
    // arguments before the row's handler runs.
    static nlohmann::json Apply(const engine::Command& c);
    // A player's command from the interface: queued for the start of the next frame, where
    // `onAnswer` hears how it went (a panel shows the refusal or closes).
    static void Submit(engine::Command c, std::function<void(const nlohmann::json&)> onAnswer = {});

    // Builders of the commands, so callers need not know the JSON shape.
    static engine::Command Build(int buildID, const std::vector<std::pair<float, float>>& points);
    // A tower command `name` ("upgrade", "combine", "sell") on `towers`: "towers" (their ids) and
    // "at" (where they stand, which also finds clones).
    static engine::Command OnTowers(const std::vector<UnitTower*>& towers, const std::string& name);
    static engine::Command Upgrade(int towerInstanceID);
    static engine::Command Combine(int towerInstanceID, int element);
    static engine::Command Sell(int towerInstanceID);
    static engine::Command Summon(int element);
    static engine::Command NextWave();
    static engine::Command Pause();
    static engine::Command Resume();
    static engine::Command TimeScale(float scale);
    static engine::Command Quit();

    // Set by the quit command: the runner leaves the match as leaving to the menu does.
    static bool quitRequested;
    // A replay is playing its own commands: the player's (but a quit) are refused, for they
    // would change the match it shows.
    static inline bool playerLocked = false;

    // The command table, in the order the documentation lists it.
    static const std::vector<CommandRow>& Table();
    static const CommandRow* Find(const std::string& name);
    // Every command name, in the table's order.
    static const std::vector<std::string>& Names();
};

}  // namespace Zorvat
