// The ability side of a tower: the state its abilities keep (streak counters, buffs, the
// Avenger debuff, clones) and the operations and routines that move it. `UnitTower` derives
// from it, so the turret routine and the attack instance reach these as the tower's own.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "game/combat/Unit.h"

namespace engine {
struct ObjectTemplate;
}

namespace Zorvat {

class UnitTower;

// The tint of the tower's sprite: element upgrade, Atom, Runic and the sale fade-out set it;
// the tower's view draws with it.
struct TowerSpriteRenderer {
    engine::Color color{255, 255, 255, 255};
};

class UnitTowerAbilities : public Unit {
  public:
    // A support tower's periodic rule: (tower, its position, its raw ability range).
    using TargetRule = std::function<void(UnitTower* tower, glm::vec3 pos, float rawRange)>;

    TowerSpriteRenderer spRenderer;
    // The Ephemeral tower's fading part: its alpha follows the damage factor.
    TowerSpriteRenderer rendEphemeral;

    int lightCounter = 1;
    int AtomCounter = 0;
    bool runicOnCD = true;
    int hasteCounter = 0;
    float lastHasteIncreaseTime = -99;
    float hasteCD = 0.66f;
    float ephemeralDmgMultiplier = 1;
    float ephemeralTimer = 2;
    float ephemeralMaxTimer = 0;
    float magicRangeExtension = 0;  // game units, 0 or negative
    float tidalAOEReduction = 0;
    float tidalDmgAddition = 0;
    bool isClone = false;
    float cloneTimer = 0;
    int cloneParentID = 0;
    engine::Ref<UnitTower> cloneParent;
    std::vector<engine::Ref<UnitTower>> cloneList;
    float clonedCD = 0;        // counts down every frame, also below 0
    float blacksmithBuff = 0;  // level of the Blacksmith whose buff this tower carries
    float blacksmithBuffMultiplier = 0;
    float wellBuff = 0;
    float wellBuffMultiplier = 0;
    int avengerDebuffStack = 0;
    float avengerDebuff = 1;

    // Seconds of the support cooldowns and buffs, and the clone lives by Trickery level.
    static constexpr float kBuffDuration = 60.f;
    static constexpr float kCloneCooldown = 60.f;
    static float CloneDuration(int trickeryLevel);

    // InitTower's step 5: the ability routines of the tower's type.
    void StartAbilityRoutines();
    engine::Routine AbilitySupportRoutine(float cooldown, TargetRule rule);

    // Run on the buffed tower, with the support tower as source.
    void ApplyBlackSmithBuff(UnitTower* source);
    void ApplyWellBuff(UnitTower* source);

    void ApplyAvengerDebuff();
    void UpdateAvengerDebuff();
    bool HasAvengerDebuff() const { return avengerDebuffStack > 0; }

    void IncreaseHasteCounter();
    void CheckHasteCounter();
    void UpdateHasteCD();
    float GetHasteTowerCD() const { return hasteCD; }

    void IncreaseLight();
    void ResetLight();
    int GetLightCounter() const { return lightCounter; }
    void IncreaseAtom();
    void ResetAtom();
    int GetAtomCounter() const { return AtomCounter; }

    bool IsRunicOnCD() const { return runicOnCD; }

    float GetMagicRangeExtension() const { return magicRangeExtension; }
    void MagicActivate();
    float GetTidalAOEReduction() const { return tidalAOEReduction; }
    float GetTidalDmgAddition() const { return tidalDmgAddition; }
    void TidalActivate();

    // Trickery clones. Clone runs on the tower to be copied.
    void Clone(int trickeryLevel);
    void SetClone(UnitTower* parent, float duration);
    void SetClone(UnitTower* parent, int trickeryLevel);
    engine::Routine CloneTimer(float duration);
    void CloneExpired(UnitTower* clone);
    void AddTowerToCloneList(UnitTower* clone);
    void DestroyClone();
    bool OnClonedCD() const { return clonedCD > 0; }
    float GetClonedCD() const { return clonedCD; }
    void SetClonedCD(float value) { clonedCD = value; }

  protected:
    UnitTower& Self();
    const UnitTower& Self() const;

  private:
    engine::Routine BuffRoutine(bool well, float sourceLevel, float sourceMultiplier);
    engine::Routine AvengerDebuffRoutine();
    engine::Routine RunicRoutine();
    engine::Routine RunicFlashRoutine();
    engine::Routine EphemeralRoutine();
    engine::Routine MagicRoutine();
    engine::Routine TidalRoutine();
    engine::Routine TrickeryRoutine();
    void PlayAbilitySound();
    // An effect over this tower for `seconds`, removed with the tower.
    void ShowOnTower(const engine::ObjectTemplate* effect, float seconds);

    bool cloneRemoved_ = false;  // a clone leaves the count and the map once
};

}  // namespace Zorvat
