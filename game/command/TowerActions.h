// The tower actions a player takes on a tower: upgrade, combine with an element, sell. They
// follow the action panel's rules (gold checked and spent, "Insufficient Resource" otherwise)
// so that the panel, a script and the bot change a match in the same way.
#pragma once
#include <nlohmann/json.hpp>

namespace Zorvat {

struct TowerActions {
    // Each answers {"ok": bool, "reason"?: text, "tower"?: the instance id after the action}.
    static nlohmann::json Upgrade(int towerInstanceID);
    // `element` is a _BaseElement (0 Water .. 5 Darkness).
    static nlohmann::json Combine(int towerInstanceID, int element);
    static nlohmann::json Sell(int towerInstanceID);
};

}  // namespace Zorvat
