/*
 * Gathers figures on a match by listening to game events and reading the game's global state when
 * asked. The constructor measures the creeps' lap and subscribes four handlers, which note wave
 * starts, keep the list of summoned bosses and split lost lives between bosses and waves.
 * AddWaveFields then fills a wave's line and restarts the lives count, so it has to run once per
 * wave, at the moment of the clear. AddResultFields and BossLines change nothing and report what
 * stands at the end.
 */
#include "app/bot/MatchStats.h"

#include <array>
#include <string_view>

#include "engine/command/CommandQueue.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"
#include "game/types/TowerType.h"
#include "game/waves/MapSpawnTable.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/ZorBossManager.h"
#include "game/waves/ZorSpawnInfo.h"

namespace Zorvat::App {
namespace {
using Json = nlohmann::json;
using Tessik::GameControl;

// Indexed by the value of _ZorCreepSpecial, so the order must follow that enum.
constexpr std::array<std::string_view, 11> kAbilityNames = {
    "None",    "Healing",   "Fast",  "Undead", "Regen", "Mechanical",
    "Avenger", "TimeLapse", "Swarm", "Image",  "Bulky"};
constexpr int kBossLifeCost = 3;

// A value beyond the table gives "None"; the cast to size_t makes a negative one huge, so one
// comparison covers both ends.
std::string AbilityName(_ZorCreepSpecial ability) {
    const auto value = static_cast<size_t>(ability);
    return std::string(value < kAbilityNames.size() ? kAbilityNames[value] : "None");
}
}  // namespace

MatchStats::MatchStats(const MapData& map) {
    // The lap creeps walk again and again: from the loop point round to the end.
    const std::vector<glm::vec3> lap = map.LapRoute();
    // Comparing `i + 1` with the size, not `i` with `size() - 1`, keeps an empty route from
    // wrapping round; the length then stays 0.
    for (size_t i = static_cast<size_t>(std::max(map.loopPoint, 0)); i + 1 < lap.size(); ++i)
        lapLength_ += glm::length(lap[i + 1] - lap[i]);
    newWaveToken_ = SpawnManager::onNewWaveE.Subscribe(
        [this](int number) { waveStart_[number] = engine::Time::time; });
    lifeToken_ = GameControl::onLifeE.Subscribe([this](int change) {
        // Past this point `change` is negative, so subtracting it adds to a tally: -1 raises
        // livesLost_ by 1, and -3 with a boss alive raises the latest boss's count by 3.
        if (change >= 0) return;
        // A summoned boss costs three lives a lap; so do the endless boss waves, which are
        // waves of their own.
        if (bossAlive_ && -change == kBossLifeCost && !bosses_.empty())
            bosses_.back().livesLost -= change;
        else
            livesLost_ -= change;
    });
    appliedToken_ = engine::CommandQueue::onAppliedE.Subscribe(
        [this](const engine::Command& c, const Json& answer) {
            // An accepted summon that is no free pick calls a boss in Classic.
            if (c.name != "summon" || !answer.value("ok", false) ||
                answer.value("freePick", false) || ZorMode::InExpressMode())
                return;
            Boss b;
            b.element = c.args.value("element", 0);
            b.level = answer.value("level", 0) + 1;
            // Wave ids count from 0 and reported waves from 1: a summon during id 4 is reported at
            // wave 5.
            b.wave = SpawnManager::GetCurrentWaveID() + 1;
            bosses_.push_back(b);
            bossAlive_ = true;
        });
    bossToken_ = ZorBossManager::onBossDestroyedE.Subscribe([this] {
        if (!bosses_.empty()) bosses_.back().killed = true;
        bossAlive_ = false;
    });
}

// The handlers capture `this`, so they must be unsubscribed before the object goes, or a later
// event would call into a dead one.
MatchStats::~MatchStats() {
    SpawnManager::onNewWaveE.Unsubscribe(newWaveToken_);
    GameControl::onLifeE.Unsubscribe(lifeToken_);
    engine::CommandQueue::onAppliedE.Unsubscribe(appliedToken_);
    ZorBossManager::onBossDestroyedE.Unsubscribe(bossToken_);
}

void MatchStats::AddWaveFields(int cleared, Json& line) {
    const int index = cleared - 1;
    line["element"] = ZorSpawnInfo::GetWaveType(index);
    line["ability"] = AbilityName(ZorSpawnInfo::GetWaveAbility(index));
    const auto start = waveStart_.find(cleared);
    line["clearSeconds"] = start != waveStart_.end() ? engine::Time::time - start->second : 0.0;
    line["leakSeconds"] = LeakSeconds();
    line["livesLost"] = livesLost_;
    // The next wave counts from zero; lives lost after the last clear stay here for
    // AddResultFields.
    livesLost_ = 0;
    int worth = Tessik::ResourceManager::GetResourceValue(0);
    for (const UnitTower* t : Tessik::BuildManager::GetAllTowerList())
        if (!t->sold && !t->dead && !t->isClone) {
            // Only the first entry of the sell value counts, the same resource 0 that `worth`
            // starts from.
            const std::vector<int> sell = t->GetSellValue();
            if (!sell.empty()) worth += sell[0];
        }
    line["networth"] = worth;
}

double MatchStats::LeakSeconds() const {
    // The last of a wave's thirty creeps leaves the spawn point 29 spacings after the first
    // and then walks the lap.
    const MapSpawnRow& row = FindMapSpawnRow(GameControl::selectedMap);
    // With an interval of 0.5, a speed of 2 and a lap of 40 this gives 14.5 + 20 = 34.5 seconds. A
    // row without a speed gives 0 instead of a division by zero.
    return row.spd > 0 ? 29.0 * row.interval + lapLength_ / row.spd : 0.0;
}

void MatchStats::AddResultFields(Json& line) const {
    // The wave the match ended in, with the lives it took since the last cleared one.
    const int index = SpawnManager::GetCurrentWaveID();
    line["endWave"] = {{"wave", index + 1},
                       {"element", ZorSpawnInfo::GetWaveType(index)},
                       {"ability", AbilityName(ZorSpawnInfo::GetWaveAbility(index))},
                       {"livesLost", livesLost_}};
    Json mix = Json::object();
    for (const UnitTower* t : Tessik::BuildManager::GetAllTowerList()) {
        if (t->sold || t->dead || t->isClone) continue;
        const std::string key = std::string(Assets::TowerDefinitions::TowerTypeName(t->type)) +
                                " " + std::to_string(t->level);
        // Counts towers by type and level together, so the same type at two levels makes two
        // entries.
        mix[key] = mix.value(key, 0) + 1;
    }
    line["towerMix"] = mix;
    Json elements = Json::array();
    for (int e = 0; e < 6; ++e) elements.push_back(ZorLogic::GetPlayerElementProgress(e));
    line["elements"] = elements;
}

std::vector<Json> MatchStats::BossLines() const {
    std::vector<Json> lines;
    for (const Boss& b : bosses_)
        lines.push_back({{"boss", b.element},
                         {"level", b.level},
                         {"summonedAt", b.wave},
                         {"livesLost", b.livesLost},
                         {"killed", b.killed}});
    return lines;
}

}  // namespace Zorvat::App
