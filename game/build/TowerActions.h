// What the tower action panel's second tap does to towers: upgrade, combine with an element,
// sell. The commands act through these on the towers they name, so the rules and the refusals
// are the same for the panel, the desktop keys, scripts, replays and the bot.
#pragma once
#include <string>
#include <vector>

namespace Zorvat {

class UnitTower;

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

    // What an action did. A refusal changes nothing.
    struct Result {
        std::string refusal;              // "" when done
        std::vector<UnitTower*> changed;  // the upgraded or combined towers as they are now,
                                          // or the sold ones
        std::vector<UnitTower*> notDone;  // the towers the gold did not reach, as they were
        // The towers the player looks at next: those not done, else the changed ones.
        const std::vector<UnitTower*>& Next() const { return notDone.empty() ? changed : notDone; }
    };

    // Each acts on `towers`, the first one deciding (as the panel's selected tower does);
    // sold and dead towers among them are left out.
    // Upgrades as many towers as the gold pays for, the first ones first.
    static Result Upgrade(const std::vector<UnitTower*>& towers);
    // Combines the towers with element damage type `element` (1 Water .. 6 Darkness).
    static Result Combine(const std::vector<UnitTower*>& towers, int element);
    // Sells every tower.
    static Result Sell(const std::vector<UnitTower*>& towers);

    // Whether `first` can take the action (the panel shows its button): "" or the refusal.
    static std::string CanUpgrade(const UnitTower* first);
    static std::string CanCombine(const UnitTower* first, int element);
    static std::string CanSell(const UnitTower* first);
};

}  // namespace Zorvat
