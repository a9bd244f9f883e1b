// A catalogue entry: a plain record with read-write properties behind IElementTower.
#pragma once
#include "game/catalogue/IElementTower.h"

namespace Assets::TowerDefinitions {

// The setters check nothing, so whoever fills an entry must keep its values consistent; BuildEntry
// does so and hands the result out as IElementTower, through which only the level can still
// change. Getters of strings, lists and functions return references to the members, which hold
// only while the entry lives and the member is not set again.
class ElementTower : public IElementTower {
  public:
    const std::string& Name() const override { return name_; }
    int Number() const override { return number_; }
    _TowerType Type() const override { return type_; }
    const std::vector<int>& ElementList() const override { return elementList_; }
    const std::string& Tip() const override { return tip_; }
    const std::vector<LevelStat>& LevelStats() const override { return levelStats_; }
    float AOERadius() const override { return aoeRadius_; }
    float CoolDown() const override { return coolDown_; }
    int DamageType() const override { return damageType_; }
    int Level() const override { return level_; }
    // Accepts a level that has no record and touches no other property; GetLevelStats then answers
    // with a blank record.
    void SetLevel(int level) override { level_ = level; }
    float Range() const override { return range_; }
    float MinRange() const override { return minRange_; }
    Zorvat::_TargetPriority TargetPriority() const override { return targetPriority_; }
    bool UserStandardTurrentRoutine() const override { return userStandardTurrentRoutine_; }
    float AbilityRange() const override { return abilityRange_; }
    float AbilityEffectMultiplier() const override { return abilityEffectMultiplier_; }
    // Returned by value because a level without a match yields a record made on the spot, which a
    // reference could not outlive.
    LevelStat GetLevelStats() const override;
    const DamageFunction& DamageMethod() const override { return damageMethod_; }
    const AoeRadiusFunction& AoeRadiusMethod() const override { return aoeRadiusMethod_; }

    // Takes its argument by value and moves it in: a const row's name is copied once, a temporary
    // not at all.
    void SetName(std::string value) { name_ = std::move(value); }
    void SetNumber(int value) { number_ = value; }
    void SetType(_TowerType value) { type_ = value; }
    void SetElementList(std::vector<int> value) { elementList_ = std::move(value); }
    void SetTip(std::string value) { tip_ = std::move(value); }
    void SetLevelStats(std::vector<LevelStat> value) { levelStats_ = std::move(value); }
    void SetAOERadius(float value) { aoeRadius_ = value; }
    void SetCoolDown(float value) { coolDown_ = value; }
    void SetDamageType(int value) { damageType_ = value; }
    void SetRange(float value) { range_ = value; }
    void SetMinRange(float value) { minRange_ = value; }
    void SetTargetPriority(Zorvat::_TargetPriority value) { targetPriority_ = value; }
    void SetUserStandardTurrentRoutine(bool value) { userStandardTurrentRoutine_ = value; }
    void SetAbilityRange(float value) { abilityRange_ = value; }
    void SetAbilityEffectMultiplier(float value) { abilityEffectMultiplier_ = value; }
    void SetDamageMethod(DamageFunction value) { damageMethod_ = std::move(value); }
    void SetAoeRadiusMethod(AoeRadiusFunction value) { aoeRadiusMethod_ = std::move(value); }

  private:
    std::string name_;
    int number_ = 0;
    _TowerType type_ = _TowerType::Arrow;
    std::vector<int> elementList_;
    std::string tip_;
    std::vector<LevelStat> levelStats_;
    float aoeRadius_ = 0;
    float coolDown_ = 0;
    int damageType_ = 0;
    // Levels from BuildLevels start at 1, so a new entry matches no record until SetLevel is
    // called.
    int level_ = 0;
    float range_ = 0;
    float minRange_ = 0;
    Zorvat::_TargetPriority targetPriority_ = Zorvat::_TargetPriority::Nearest;
    bool userStandardTurrentRoutine_ = true;
    float abilityRange_ = 0;
    float abilityEffectMultiplier_ = 0;
    // Stays empty unless the row's hooks ask for it; SetTowerProperties puts a pass-through
    // function in its place on the tower.
    DamageFunction damageMethod_;
    AoeRadiusFunction aoeRadiusMethod_;
};

}  // namespace Assets::TowerDefinitions
