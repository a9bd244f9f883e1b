// "planner": plays for where an upgrade chain ends. It reads the coming waves off the wave
// panels (element, ability, HP), weighs every tower it could make (built, upgraded, combined
// with the elements it owns) by the damage it adds per lap against those waves through the
// damage-type matrix, per gold of the whole chain, and saves for the best chain; it raises its
// elements in a fixed order for its target army, summons a boss when its towers can kill it
// in one lap, and calls the next wave once the map is clear.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "game/bot/BuilderBot.h"
#include "game/bot/TowerModel.h"

namespace Zorvat {

class PlannerBot : public BuilderBot {
  public:
    PlannerBot();
    std::string Name() const override { return "planner"; }
    void Think(BotBoard& board, std::vector<engine::Command>& out) override;

    // One tower as the plan sees it.
    struct Piece {
        TowerModel::Type type = TowerModel::Type::Arrow;
        int level = 1;
        int damageType = 0;
        glm::vec3 pos{0.f};
        float seconds = 0.f;  // seconds a wave is within reach per lap
        float dps = 0.f;
        float shot = 0.f;  // damage of one hit: beyond a creep's HP it is lost
        int tower = -1;    // the tower's id; -1 for a planned one
    };

  private:
    struct Project {
        engine::Command step;  // the first command
        int stepCost = 0;
        int cost = 0;           // the whole chain
        float value = 0.f;      // gain per gold of the whole chain
        float stepValue = 0.f;  // gain per gold of the first step alone
    };
    struct Wave {
        int armour = 0;
        float need = 0.f;  // HP to deal, abilities weighed in
        float hp = 0.f;    // one creep's
    };

    void ChoosePlan();
    void ReadWaves(int first, int count);
    float Margin(const std::vector<Piece>& pieces, size_t waves) const;
    Piece Make(BotBoard& board, TowerModel::Type type, int level, const glm::vec3& pos,
               int damageType = -1);
    void AddProjects(BotBoard& board, const std::vector<Piece>& now, std::vector<Project>& out);
    void Chain(BotBoard& board, const std::vector<Piece>& now, size_t replace, Piece piece,
               engine::Command first, int firstCost, int spent, float before,
               std::vector<Project>& out);
    // Seconds a wave spends within reach of a tower of this type at `pos`, per lap.
    float Seconds(BotBoard& board, TowerModel::Type type, const glm::vec3& pos) const;
    // The free tile where a tower of this type does best; false when none serves.
    bool FreeTileFor(BotBoard& board, TowerModel::Type type, const std::vector<Piece>& now,
                     const std::vector<glm::vec3>& free, glm::vec3& tile);
    void Summons(BotBoard& board, const std::vector<Piece>& now, std::vector<engine::Command>& out);
    float BossCapacity(const std::vector<Piece>& now, int element) const;

    std::vector<int> plan_;  // the elements (_BaseElement) in the order they are raised
    std::vector<Wave> waves_;
    float speed_ = 4.6f, span_ = 15.f;
    int horizon_ = 8;
    // The planned purchase, refreshed every few thinks.
    bool havePlan_ = false;
    Project planned_;
    int planAge_ = 0;
    int seenTowers_ = -1, seenElements_ = -1;
};

}  // namespace Zorvat
