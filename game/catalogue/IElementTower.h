// What a catalogue entry answers: one tower type with its level records and hooks.
#pragma once
#include <string>
#include <vector>

#include "game/catalogue/Attack.h"
#include "game/catalogue/LevelStat.h"
#include "game/types/TargetPriority.h"
#include "game/types/TowerType.h"

namespace Assets::TowerDefinitions {

class IElementTower {
  public:
    virtual ~IElementTower() = default;

    virtual const std::string& Name() const = 0;
    virtual int Number() const = 0;
    virtual _TowerType Type() const = 0;
    virtual const std::vector<int>& ElementList() const = 0;
    virtual const std::string& Tip() const = 0;
    virtual const std::vector<LevelStat>& LevelStats() const = 0;
    virtual float AOERadius() const = 0;
    virtual float CoolDown() const = 0;
    virtual int DamageType() const = 0;
    virtual int Level() const = 0;
    virtual void SetLevel(int level) = 0;
    virtual float Range() const = 0;
    virtual float MinRange() const = 0;
    virtual Zorvat::_TargetPriority TargetPriority() const = 0;
    virtual bool UserStandardTurrentRoutine() const = 0;
    virtual float AbilityRange() const = 0;
    virtual float AbilityEffectMultiplier() const = 0;
    // The record of the current Level, or an empty record (no name, level 0, damage 0).
    virtual LevelStat GetLevelStats() const = 0;
    // Empty when the type has none: the damage or radius then passes unchanged.
    virtual const DamageFunction& DamageMethod() const = 0;
    virtual const AoeRadiusFunction& AoeRadiusMethod() const = 0;
};

}  // namespace Assets::TowerDefinitions
