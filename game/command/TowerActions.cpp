// TEMPORARY (lead branch only): replaced by pending/TowerActions.cpp once towers land.
#include "game/command/TowerActions.h"
namespace Zorvat {
nlohmann::json TowerActions::Upgrade(int) { return {{"ok", false}, {"reason", "wip"}}; }
nlohmann::json TowerActions::Combine(int, int) { return {{"ok", false}, {"reason", "wip"}}; }
nlohmann::json TowerActions::Sell(int) { return {{"ok", false}, {"reason", "wip"}}; }
}  // namespace Zorvat
