// A tower standing on the map: the catalogue values it carries, its construction and sale, its
// turret routine and shoot step, upgrades, and the cost and value lists. Ability state and
// routines are in UnitTowerAbilities.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/catalogue/Attack.h"
#include "game/catalogue/IElementTower.h"
#include "game/towers/UnitTowerAbilities.h"
#include "game/types/BuffPriority.h"
#include "game/types/TargetPriority.h"
#include "game/types/TowerType.h"

namespace engine {
struct AudioClip;
}

namespace Zorvat {

class UnitTower : public UnitTowerAbilities {
  public:
    using _TowerType = Assets::TowerDefinitions::_TowerType;
    using _BuffPriority = Assets::TowerDefinitions::_BuffPriority;

    using TowerSoldHandler = std::function<void(UnitTower* tower)>;
    using ConstructionStartHandler = std::function<void(UnitTower* tower)>;
    using TowerUpgradedHandler = std::function<void(UnitTower* tower)>;
    using ConstructionCompleteHandler = std::function<void(UnitTower* tower)>;
    using TrickedOutHandler = std::function<void()>;
    using UpdateTowerHandler = std::function<void(UnitTower* tower)>;
    using TowerFiredHandler = std::function<void(UnitTower* tower)>;
    using PlayConstructAnimation = std::function<void()>;
    using PlayDeconstructAnimation = std::function<void()>;
    using PlayShootAnimation = std::function<float()>;

    static inline engine::Event<UnitTower*> onSoldE;
    static inline engine::Event<UnitTower*> onConstructionStartE;
    static inline engine::Event<UnitTower*> onUpgradedE;
    static inline engine::Event<UnitTower*> onConstructionCompleteE;
    static inline engine::Event<> onTrickedOutE;
    static inline engine::Event<UnitTower*> onUpdateTowerE;
    // Raised on every shot a tower fires (a shoot object launched), after it is launched.
    static inline engine::Event<UnitTower*> onTowerFiredE;

    PlayConstructAnimation playConstructAnimation;
    PlayDeconstructAnimation playDeconstructAnimation;
    int index = 0;  // position of the tower's template in the build manager's template list
    std::string description;
    _TowerType type = _TowerType::Arrow;
    std::vector<int> zorList;  // element numbers; the count is the tower's element tier
    const engine::ObjectTemplate* shootObject = nullptr;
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
    const engine::ObjectTemplate* buildingEffect = nullptr;
    const engine::ObjectTemplate* builtEffect = nullptr;
    float builtDuration = 0;
    float buildDuration = 0;
    bool sold = false;
    float fadeDuration = 0.35f;
    bool isSampleTower = false;
    PlayShootAnimation playShootAnimation;
    int attackCounter = 0;
    engine::Ref<Unit> lastTargetAttacked;
    float lastShootTime = 0;
    const engine::ObjectTemplate* poisonSuperShootObject = nullptr;
    int level = 1;
    engine::Ref<UnitTower> prevLevelTower;
    // The template Upgrade() builds; for a combination the caller sets it just before.
    engine::Ref<UnitTower> nextLevelTower;
    bool upgradedWithElement = false;
    std::vector<int> value;

    // What this tower has done in the match, for the scenario runner and the bot.
    struct Statistics {
        int kills = 0;
        double damageDealt = 0;
        int shotsFired = 0;
    } stats;

    UnitTower* GetUnitTower() override { return this; }
    // Creation step: marks the unit a tower on the tower layer.
    void Awake() override;
    void Update() override;
    bool Dead(Unit* killer) override;

    float GetDamage() override;
    float GetCooldown() override;
    float GetRange() override;      // world units
    float GetAOERadius() override;  // world units
    const engine::ObjectTemplate* GetShootObject() override;
    int GetLevel() override { return level; }
    int GetAttackCounter() const { return attackCounter; }

    // Initialises a freshly created tower with its instance id; the catalogue is applied after.
    void InitTower(int id);
    // Starts a construction of GetBuildDuration() seconds and returns that duration.
    float Build();
    // A deconstruction of length 0: a sale without the sold check.
    void UnBuild();
    // Starts the sale; "Tower already sold" when it was already sold, else "".
    std::string Sell();
    float GetBuildDuration() const;
    float GetBuildProgress() const;
    // Replaces this tower by one built from nextLevelTower; none when that is not set.
    UnitTower* Upgrade();
    // A basic tower takes element damage type `e` in place (level + 1, damage × 3).
    void UpgradeWithElement(int e, bool build);
    bool UpgradedWithElement() const { return upgradedWithElement; }

    // Resource lists: index 0 is gold.
    std::vector<int> GetCost() const;
    std::vector<int> GetUpgradeCost() const;
    std::vector<int> GetCombineCost() const;
    std::vector<int> GetValue() const;
    std::vector<int> GetSellValue() const;

    // The tower's hit reaction, given to each shoot object it fires.
    void HitCallBack();
    // Marks the instance a hidden preview of `tpl` and parks it out of sight.
    void SetAsSampleTower(UnitTower* tpl);
    bool IsSampleTower() const { return isSampleTower; }
    engine::Routine DragNDropRoutine();

    std::shared_ptr<Assets::TowerDefinitions::IElementTower> GetElementTower() const;
    // The level record of this tower's level; with no entry given, its own catalogue entry.
    Assets::TowerDefinitions::LevelStat GetLevelStats(
        const Assets::TowerDefinitions::IElementTower* elementTower) const;

    // The routines InitTower and Build start.
    engine::Routine TurretRoutine();
    engine::Routine Building(float duration, bool reverse);
    engine::Routine FadeOut();
    // The shoot step: one attack instance and one shoot object on `currentTarget`.
    void Shoot(Unit* currentTarget);

  private:
    void CompleteSale();

    int buildSerial_ = 0;  // the construction or sale running; a newer one ends an older one
};

}  // namespace Zorvat
