// What the tower action panel's second tap does to the selected towers: upgrade, combine with
// an element, sell. The panel, the desktop keys and the scenario runner all act through these,
// so the rules and the refusals are the same everywhere.
#pragma once
#include <string>

namespace Zorvat {

class TowerActions {
  public:
    // The refusals of actions the panel would not offer; "Insufficient Resource" is the game's.
    static constexpr const char* kNoTower = "Select a Tower First";
    static constexpr const char* kInConstruction = "Tower is under construction";
    static constexpr const char* kSold = "Tower already sold";
    static constexpr const char* kNotUpgradable = "Tower cannot be upgraded";
    static constexpr const char* kNotCombinable = "Tower cannot be combined";
    static constexpr const char* kNoElement = "Element not available for this tower";
    static constexpr const char* kInsufficient = "Insufficient Resource";

    // Each returns "" when done, else the refusal; a refusal changes nothing.
    // Upgrades as many selected towers as the gold pays for, the first ones first.
    static std::string Upgrade();
    // Combines the selected towers with element damage type `element` (1 Water .. 6 Darkness).
    static std::string Combine(int element);
    // Sells every selected tower.
    static std::string Sell();

    // Whether the selected tower can take the action (the panel shows its button).
    static std::string CanUpgrade();
    static std::string CanCombine(int element);
    static std::string CanSell();
};

}  // namespace Zorvat
