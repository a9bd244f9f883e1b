// "builder": spends gold where it buys the most damage per second on the path, building or
// upgrading, and calls the next wave as soon as the map is clear. "elementalist" (a subclass)
// also summons elements and combines towers with them.
#pragma once
#include <map>
#include <string>

#include "game/bot/BotStrategy.h"

namespace Zorvat {

class UnitTower;

class BuilderBot : public BotStrategy {
  public:
    std::string Name() const override { return "builder"; }
    void Think(BotBoard& board, std::vector<engine::Command>& out) override;
    void OnAnswer(const engine::Command& c, const nlohmann::json& answer) override;
    static std::string KeyOf(const engine::Command& c) { return c.name + c.args.dump(); }

  protected:
    struct Option {
        engine::Command command;
        int cost = 0;       // gold
        float value = 0.f;  // damage per second on the path gained per gold
    };
    // Damage per second a tower (or template) deals to creeps in reach.
    static float Dps(const UnitTower* t);
    virtual void AddOptions(BotBoard& board, std::vector<Option>& options);
    // Called before spending, for commands that cost no gold.
    virtual void FreeMoves(BotBoard& board, std::vector<engine::Command>& out);

    void AddBuildOptions(BotBoard& board, std::vector<Option>& options);
    void AddUpgradeOptions(BotBoard& board, std::vector<Option>& options);
    bool Blocked(const std::string& key) const;
    // Summons the next element of `plan` (_BaseElement numbers, in the order to raise them)
    // when mana allows and no boss walks; a boss waits for `towersFirst` towers.
    static float BossDamagePerLap(BotBoard& board, int element);
    void Summon(BotBoard& board, const std::vector<int>& plan, size_t towersFirst,
                std::vector<engine::Command>& out);

    // Gold earned per wave, as the bot sees its gold grow: what it may save up for.
    void TrackIncome();
    int thinks_ = 0;
    bool awaiting_ = false;
    int lastGold_ = 0, lastWave_ = 0, earnedThisWave_ = 0, incomePerWave_ = 0;
    // A refused command waits before it is asked again, longer each time; after three
    // refusals in a row it is not asked again. Key: the command and its arguments.
    struct Refusal {
        int run = 0;         // refusals in a row
        int retryThink = 0;  // asked again from this think on
        int retryWave = 0;   // ... and not before this wave
    };
    std::map<std::string, Refusal> refused_;
};

class ElementalistBot : public BuilderBot {
  public:
    std::string Name() const override { return "elementalist"; }

  protected:
    void AddOptions(BotBoard& board, std::vector<Option>& options) override;
    void FreeMoves(BotBoard& board, std::vector<engine::Command>& out) override;
};

}  // namespace Zorvat
