#include "game/bot/BuilderBot.h"

#include <algorithm>
#include <limits>

#include "engine/core/Transform.h"
#include "game/bot/BotBoard.h"
#include "game/bot/PlannerBot.h"
#include "game/build/BuildManager.h"
#include "game/build/BuildRules.h"
#include "game/catalogue/DamageTable.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorBossManager.h"

namespace Zorvat {
namespace {
constexpr int kRetryThinks = 10;  // a refused command first waits this many thinks
constexpr int kRefusalsForGood = 3;
constexpr float kSplashBonus = 1.6f;
constexpr float kGoodEnough = 0.8f;  // of the best option's value

}  // namespace

std::unique_ptr<BotStrategy> BotStrategy::Create(const std::string& name) {
    if (name == "planner") return std::make_unique<PlannerBot>();
    if (name == "elementalist") return std::make_unique<ElementalistBot>();
    if (name == "builder") return std::make_unique<BuilderBot>();
    return nullptr;
}

const std::vector<std::string>& BotStrategy::Names() {
    static const std::vector<std::string> names = {"planner", "builder", "elementalist"};
    return names;
}

float BuilderBot::Dps(const UnitTower* t) {
    if (!t) return 0.f;
    const float cd = std::max(t->cooldown, 0.05f);
    float dps = t->damage / cd;
    if (t->aoeRadius > 0) dps *= kSplashBonus;
    return dps;
}

bool BuilderBot::Blocked(const std::string& key) const {
    auto it = refused_.find(key);
    return it != refused_.end() &&
           (it->second.retryThink > thinks_ || it->second.retryWave > BotBoard::Wave());
}

void BuilderBot::AddBuildOptions(BotBoard& board, std::vector<Option>& options) {
    auto* bm = Tessik::BuildManager::instance;
    if (!bm) return;
    const std::vector<glm::vec3> free = board.FreeTiles();
    if (free.empty()) return;
    for (int id = 0; id < static_cast<int>(bm->towerList.size()); ++id) {
        if (!BuildRules::Usable(id)) continue;
        const UnitTower* listed = BuildRules::Template(id);
        const UnitTower* tpl = Tessik::BuildManager::GetSampleTower(id);
        if (!tpl) tpl = listed;
        const std::vector<int> cost = tpl->GetCost();
        if (cost.empty() || cost[0] <= 0) continue;
        const float range = tpl->range / 64.5f;
        // The free tile that sees the most of the path.
        const glm::vec3* best = nullptr;
        float bestCover = 0.f;
        for (const glm::vec3& tile : free) {
            const float cover = board.Coverage(tile, range);
            if (cover > bestCover) {
                bestCover = cover;
                best = &tile;
            }
        }
        if (!best) continue;
        Option o{MatchCommands::Build(id, {{best->x, best->z}}), cost[0],
                 Dps(tpl) * bestCover / static_cast<float>(cost[0])};
        if (!Blocked(KeyOf(o.command))) options.push_back(std::move(o));
    }
}

void BuilderBot::AddUpgradeOptions(BotBoard& board, std::vector<Option>& options) {
    for (UnitTower* t : BotBoard::Towers()) {
        // The upgrade button shows only where the element levels allow it.
        if (t->IsInConstruction() || t->isClone || !ZorLogic::IsUpgradable(t->level, t->zorList))
            continue;
        const UnitTower* next = t->nextLevelTower.Get();
        if (!next) continue;
        const std::vector<int> cost = t->GetUpgradeCost();
        if (cost.empty() || cost[0] <= 0) continue;
        const float cover = board.Coverage(t->transform()->position(), next->range / 64.5f);
        const float gain = Dps(next) * cover -
                           Dps(t) * board.Coverage(t->transform()->position(), t->range / 64.5f);
        if (gain <= 0) continue;
        Option o{MatchCommands::Upgrade(t->instanceID), cost[0],
                 gain / static_cast<float>(cost[0])};
        if (!Blocked(KeyOf(o.command))) options.push_back(std::move(o));
    }
}

void BuilderBot::AddOptions(BotBoard& board, std::vector<Option>& options) {
    AddBuildOptions(board, options);
    AddUpgradeOptions(board, options);
}

namespace {
bool BossOnMap() {
    for (const auto& ref : SpawnManager::allCreepList)
        if (const UnitCreep* c = ref.Get(); c && !c->dead && c->isZorBoss >= 0) return true;
    return false;
}

// The wave a summon of the next level of an element needs, as the summon rules ask.
int WaveNeeded(int progress) {
    return progress >= 2 ? 15 : progress >= 1 ? 6 : 0;
}

// The builder's elements: the single-element towers with the most damage per second on the
// path first (Darkness, Light, Nature, ...).
const std::vector<int> kBuilderPlan = {5, 4, 2, 1, 0, 3};
constexpr size_t kTowersBeforeBoss = 4;
// A boss is summoned once the towers would deal this many times its HP in one lap.
constexpr float kBossMargin = 2.f;

// The boss a summon of `element` would call now, as the summon rules grow it.
float BossHP(int element) {
    float hp = ZorBossManager::GetBoseHP(ZorLogic::GetPlayerElementProgress(element));
    for (int w = BotBoard::Wave(); w > 5; w -= 5) hp *= 1.5f;
    return hp;
}
}  // namespace

// What the towers deal to the boss of `element` in one lap: each fires while the boss is in
// reach, through the damage-type matrix against the boss's element.
float BuilderBot::BossDamagePerLap(BotBoard& board, int element) {
    const float speed = std::max(ZorBossManager::GetMoveSpeed(), 0.1f);
    float damage = 0.f;
    for (const UnitTower* t : BotBoard::Towers()) {
        if (t->IsInConstruction()) continue;
        const float seconds = board.Coverage(t->transform()->position(), t->range / 64.5f) / speed;
        damage += Dps(t) * seconds *
                  Assets::TowerDefinitions::DamageTable::GetModifier(element + 1, t->damageType);
    }
    return damage;
}

void BuilderBot::Summon(BotBoard& board, const std::vector<int>& plan, size_t towersFirst,
                        std::vector<engine::Command>& out) {
    const bool freePick = Tessik::GameControl::GetStartMana() > 0;
    if (!freePick) {
        if (BotBoard::Mana() < 1 || BossOnMap() || BotBoard::Towers().size() < towersFirst) return;
    }
    // The first element of the plan that may be raised now and whose boss the towers can
    // kill: deep before wide, since an element's level opens its towers' upgrades.
    const bool bosses = !freePick && !ZorMode::InExpressMode();
    int pick = -1;
    for (int e : plan) {
        const int progress = ZorLogic::GetPlayerElementProgress(e);
        if (progress >= 3 || (!freePick && BotBoard::Wave() < WaveNeeded(progress))) continue;
        if (bosses && BossDamagePerLap(board, e) < kBossMargin * BossHP(e)) continue;
        pick = e;
        break;
    }
    if (pick < 0) return;
    const engine::Command c = MatchCommands::Summon(pick);
    if (!Blocked(KeyOf(c))) out.push_back(c);
}

void BuilderBot::FreeMoves(BotBoard& board, std::vector<engine::Command>& out) {
    Summon(board, kBuilderPlan, kTowersBeforeBoss, out);
    // The map is clear: the next wave comes now rather than after the countdown, once there
    // is something to meet it with.
    if (!BotBoard::WaveInProgress() && !BotBoard::Towers().empty() &&
        !Blocked(KeyOf(MatchCommands::NextWave())))
        out.push_back(MatchCommands::NextWave());
    (void)board;
}

void BuilderBot::TrackIncome() {
    const int gold = BotBoard::Gold();
    if (gold > lastGold_) earnedThisWave_ += gold - lastGold_;
    lastGold_ = gold;
    if (BotBoard::Wave() != lastWave_) {
        lastWave_ = BotBoard::Wave();
        incomePerWave_ = std::max(incomePerWave_ * 3 / 4, earnedThisWave_);
        earnedThisWave_ = 0;
    }
}

void BuilderBot::Think(BotBoard& board, std::vector<engine::Command>& out) {
    ++thinks_;
    if (awaiting_) return;  // the last commands' answers come first
    FreeMoves(board, out);
    std::vector<Option> options;
    AddOptions(board, options);
    // The best option within reach (the gold held and what a wave and a half brings) is
    // bought as soon as the gold is there; meanwhile an affordable one nearly as good is
    // bought instead. Ties go to the option found first.
    TrackIncome();
    const int gold = BotBoard::Gold();
    const int reach = gold + incomePerWave_ * 3 / 2;
    const Option* best = nullptr;
    const Option* now = nullptr;
    for (const Option& o : options) {
        if (o.cost <= reach && (!best || o.value > best->value)) best = &o;
        if (o.cost <= gold && (!now || o.value > now->value)) now = &o;
    }
    if (now && (!best || now == best || now->value >= kGoodEnough * best->value))
        out.push_back(now->command);
    awaiting_ = !out.empty();
}

void BuilderBot::OnAnswer(const engine::Command& c, const nlohmann::json& answer) {
    awaiting_ = false;
    const std::string key = KeyOf(c);
    if (answer.value("ok", false)) {
        refused_.erase(key);
        return;
    }
    Refusal& r = refused_[key];
    ++r.run;
    r.retryThink = thinks_ + (kRetryThinks << std::min(r.run, 6));
    // Three refusals in a row: the bot misreads this command, so it stops asking.
    if (r.run >= kRefusalsForGood) r.retryWave = std::numeric_limits<int>::max();
}

}  // namespace Zorvat
