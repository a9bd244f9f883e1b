// One entry of the achievement catalogue: its texts, its condition over a match result and its
// unlock state as loaded from the store.
#pragma once
#include <functional>
#include <string>

#include "game/meta/AchievementTypes.h"
#include "game/meta/GameResult.h"

namespace Zorvat {

// The three interfaces declare overlapping accessors, such as Name, Number, Difficulty and Icon,
// and one override here answers for each of them. An entry starts locked, with difficulty 0 and no
// icon; the catalogue fills in its number, texts and condition but leaves the lock state and the
// icon alone.
class Achievement final : public IAchievement, public IAchieveable, public IUnlockable {
  public:
    using ConditionFn = std::function<bool(const GameResult&)>;

    int Number() const override { return number_; }
    void SetNumber(int v) { number_ = v; }
    const std::string& Name() const override { return name_; }
    void SetName(std::string v) { name_ = std::move(v); }
    const std::string& Description() const override { return description_; }
    void SetDescription(std::string v) { description_ = std::move(v); }
    acType Type() const override { return type_; }
    void SetType(acType v) { type_ = v; }
    acCategory Category() const { return category_; }
    void SetCategory(acCategory v) { category_ = v; }
    AchievementIcon Icon() const override { return icon_; }
    void SetIcon(AchievementIcon v) { icon_ = v; }
    bool IsUnlocked() const override { return isUnlocked_; }
    void SetIsUnlocked(bool v) override { isUnlocked_ = v; }
    int Difficulty() const override { return difficulty_; }
    void SetDifficulty(int v) override { difficulty_ = v; }
    // Empty until SetCondition is called, and calling an empty std::function throws, so test it
    // before running it.
    const ConditionFn& Condition() const { return condition_; }
    void SetCondition(ConditionFn v) { condition_ = std::move(v); }

  private:
    int number_ = 0;
    std::string name_;
    std::string description_;
    acType type_ = acType::WinClassic;
    acCategory category_ = acCategory::Tower;
    AchievementIcon icon_ = 0;
    bool isUnlocked_ = false;
    // Read together with isUnlocked_: an unlock satisfies a match only when this is at least the
    // match's difficulty number.
    int difficulty_ = 0;
    ConditionFn condition_;
};

}  // namespace Zorvat
