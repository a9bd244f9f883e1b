// A tower standing on the map: the catalogue values it carries and the state of its abilities.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/catalogue/Attack.h"
#include "game/catalogue/BuffPriority.h"
#include "game/catalogue/IElementTower.h"
#include "game/catalogue/TowerType.h"
#include "game/combat/TargetPriority.h"
#include "game/combat/Unit.h"

namespace engine {
class AudioClip;
}

namespace Zorvat {

class UnitTower : public Unit {
  public:
    using _TowerType = Assets::TowerDefinitions::_TowerType;
    using _BuffPriority = Assets::TowerDefinitions::_BuffPriority;

    using TowerSoldHandler = std::function<void(UnitTower* tower)>;
    using ConstructionStartHandler = std::function<void(UnitTower* tower)>;
    using TowerUpgradedHandler = std::function<void(UnitTower* tower)>;
    using ConstructionCompleteHandler = std::function<void(UnitTower* tower)>;
    using TrickedOutHandler = std::function<void()>;
    using UpdateTowerHandler = std::function<void(UnitTower* tower)>;
    using PlayConstructAnimation = std::function<void()>;
    using PlayDeconstructAnimation = std::function<void()>;
    using PlayShootAnimation = std::function<float()>;

    static inline engine::Event<UnitTower*> onSoldE;
    static inline engine::Event<UnitTower*> onConstructionStartE;
    static inline engine::Event<UnitTower*> onUpgradedE;
    static inline engine::Event<UnitTower*> onConstructionCompleteE;
    static inline engine::Event<> onTrickedOutE;

    PlayConstructAnimation playConstructAnimation;
    PlayDeconstructAnimation playDeconstructAnimation;
    int index = 0;
    std::string description;
    _TowerType type = _TowerType::Arrow;
    std::vector<int> zorList;  // element numbers; the count is the tower's element tier
    // Distances in game units (64.5 to a world unit).
    float aoeRadius = 0;
    float cooldown = 0;
    float damage = 0;
    float range = 0;
    float minRange = 0;
    _BuffPriority buffPriority{};
    bool useStandardTurretRoutine = true;
    float abilityRange = 0;
    float abilityEffectMultiplier = 0;
    float abilityDamage = 0;
    float abilityMultiplier = 0;
    float buffMultiplier = 0;
    Assets::TowerDefinitions::DamageFunction DamageMethod;
    Assets::TowerDefinitions::AoeRadiusFunction AoeRadiusMethod;
    const engine::AudioClip* HitSound = nullptr;
    const engine::AudioClip* AbilitySound = nullptr;
    _TargetMode targetMode = _TargetMode::Hybrid;
    bool disableInBuildManager = false;
    float builtDuration = 0;
    float buildDuration = 0;
    bool sold = false;
    float fadeDuration = 0.35f;
    bool isSampleTower = false;
    PlayShootAnimation playShootAnimation;
    int attackCounter = 0;
    engine::Ref<Unit> lastTargetAttacked;
    float lastShootTime = 0;
    int level = 1;
    bool upgradedWithElement = false;
    static inline engine::Event<UnitTower*> onUpdateTowerE;
    std::vector<int> value;
    int lightCounter = 1;
    int AtomCounter = 0;
    bool runicOnCD = true;
    int hasteCounter = 0;
    float lastHasteIncreaseTime = -99;
    float hasteCD = 0.66f;
    float ephemeralDmgMultiplier = 1;
    float ephemeralTimer = 2;
    float ephemeralMaxTimer = 0;
    float magicRangeExtension = 0;  // 0 or negative
    float tidalAOEReduction = 0;
    float tidalDmgAddition = 0;
    bool isClone = false;
    float cloneTimer = 0;
    int cloneParentID = 0;
    engine::Ref<UnitTower> cloneParent;
    std::vector<engine::Ref<UnitTower>> cloneList;
    float clonedCD = 0;
    float blacksmithBuff = 0;  // level of the Blacksmith whose buff this tower carries
    float blacksmithBuffMultiplier = 0;
    float wellBuff = 0;
    float wellBuffMultiplier = 0;
    int avengerDebuffStack = 0;
    float avengerDebuff = 1;

    UnitTower* GetUnitTower() override { return this; }
    // Creation step: marks the unit a tower on the tower layer.
    void Awake() override;

    float GetDamage() override;
    float GetCooldown() override;
    float GetRange() override;      // world units
    float GetAOERadius() override;  // world units
    int GetLevel() override { return level; }
    int GetAttackCounter() const { return attackCounter; }

    // Initialises a freshly created tower with its instance id; the catalogue is applied after.
    void InitTower(int id);
    // Marks the instance a hidden preview of `tpl` and parks it out of sight.
    void SetAsSampleTower(UnitTower* tpl);
    bool IsSampleTower() const { return isSampleTower; }

    float GetBuildDuration() const;
    // Resource lists: index 0 is gold.
    std::vector<int> GetCost() const;
    std::vector<int> GetCombineCost() const;
    std::vector<int> GetValue() const;
    std::vector<int> GetSellValue() const;

    std::shared_ptr<Assets::TowerDefinitions::IElementTower> GetElementTower() const;
    // The level record of this tower's level; with no entry given, its own catalogue entry.
    Assets::TowerDefinitions::LevelStat GetLevelStats(
        const Assets::TowerDefinitions::IElementTower* elementTower) const;
};

}  // namespace Zorvat
