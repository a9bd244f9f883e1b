#include "game/bot/PlannerBot.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/core/Transform.h"
#include "game/bot/BotBoard.h"
#include "game/build/BuildManager.h"
#include "game/build/BuildRules.h"
#include "game/catalogue/DamageTable.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"
#include "game/waves/MapSpawnTable.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorBossManager.h"
#include "game/waves/ZorSpawnInfo.h"

namespace Zorvat {
namespace {
using Type = TowerModel::Type;
constexpr int kCreepsPerWave = 30;
constexpr int kReplanThinks = 20;  // two seconds at normal speed
constexpr int kBuffTargets = 4;    // a support tower keeps four towers buffed (60 s / 15 s)

// How the plan plays each mode, chosen by playing every map at Normal and Hard for five seeds.
// Classic's elements come slowly (mana every fifth wave, a boss for each level), so it saves
// longer for the chains that end high; Express grants its elements at once and ends at 30.
struct Tuning {
    int horizon;       // waves read ahead off the wave panels
    float danger;      // the next wave's margin below which it buys at once
    int saveWaves;     // it saves for a chain its income pays within this many waves
    float bossMargin;  // a boss is summoned once a lap deals this times its HP
    // The elements (_BaseElement) in the order they are raised: Darkness first, Fire for the
    // Magic tower, then Earth early (the Blacksmith that multiplies them, and Earth damage
    // against Light armour, where Darkness deals half), Light last.
    std::vector<int> plan;
};
const Tuning kClassic = {5, 0.4f, 10, 1.f, {5, 1, 3, 1, 5, 3, 1, 5, 3, 4, 4}};
const Tuning kExpress = {4, 0.6f, 4, 1.25f, {5, 1, 3, 1, 5, 3, 1, 5, 3, 4, 4}};

const Tuning& Tuned() {
    return ZorMode::InExpressMode() ? kExpress : kClassic;
}

float AbilityWeight(_ZorCreepSpecial ability) {
    switch (ability) {
        case _ZorCreepSpecial::Undead:
            return 1.5f;
        case _ZorCreepSpecial::Healing:
            return 1.3f;
        case _ZorCreepSpecial::Regen:
            return 1.25f;
        case _ZorCreepSpecial::Mechanical:
            return 1.7f;
        case _ZorCreepSpecial::TimeLapse:
            return 1.35f;
        case _ZorCreepSpecial::Fast:
            return 1.3f;
        case _ZorCreepSpecial::Avenger:
            return 1.15f;
        default:
            return 1.f;
    }
}

bool Owned(int number) {
    return ZorLogic::GetPlayerElementProgress(number - 1) >= 1;
}

bool BossOnMap() {
    for (const auto& ref : SpawnManager::allCreepList)
        if (const UnitCreep* c = ref.Get(); c && !c->dead && c->isZorBoss >= 0) return true;
    return false;
}

float BossHP(int element) {
    float hp = ZorBossManager::GetBoseHP(ZorLogic::GetPlayerElementProgress(element));
    for (int w = BotBoard::Wave(); w > 5; w -= 5) hp *= 1.5f;
    return hp;
}

// The wave a summon of the next level of an element needs (the summon panel's refusals).
int WaveNeeded(int progress) {
    return progress >= 2 ? 15 : progress >= 1 ? 6 : 0;
}

int LastWave() {
    return ZorMode::InExpressMode() ? 30 : 55;
}

}  // namespace

PlannerBot::PlannerBot() = default;

void PlannerBot::ChoosePlan() {
    plan_ = Tuned().plan;
}

void PlannerBot::ReadWaves(int first, int count) {
    waves_.clear();
    const int last = ZorMode::InExpressMode() ? LastWave() : LastWave() + 20;
    for (int i = first; i < first + count && i < last; ++i) {
        const float hp = ZorSpawnInfo::GetCreepHP(i);
        waves_.push_back({ZorSpawnInfo::GetWaveTypeIndex(i),
                          hp * kCreepsPerWave * AbilityWeight(ZorSpawnInfo::GetWaveAbility(i)),
                          hp});
    }
}

float PlannerBot::Margin(const std::vector<Piece>& pieces, size_t waves) const {
    // Damage per lap of each piece, then the support towers' buffs on their best neighbours.
    std::vector<float> lap(pieces.size());
    for (size_t i = 0; i < pieces.size(); ++i) lap[i] = pieces[i].dps * pieces[i].seconds;
    std::vector<float> mult(pieces.size(), 1.f);
    for (const Type kind : {Type::Blacksmith, Type::Well}) {
        std::vector<bool> taken(pieces.size(), false);
        for (const Piece& s : pieces) {
            if (s.type != kind) continue;
            const float reach = TowerModel::Range(kind);
            const float factor = TowerModel::BuffFactor(kind, s.level);
            for (int n = 0; n < kBuffTargets; ++n) {
                int best = -1;
                for (size_t i = 0; i < pieces.size(); ++i) {
                    if (taken[i] || !TowerModel::Buffable(pieces[i].type)) continue;
                    if (glm::length(pieces[i].pos - s.pos) > reach) continue;
                    if (best < 0 || lap[i] > lap[static_cast<size_t>(best)])
                        best = static_cast<int>(i);
                }
                if (best < 0) break;
                taken[static_cast<size_t>(best)] = true;
                mult[static_cast<size_t>(best)] *= factor;
            }
        }
    }
    float worst = 1e30f;
    const size_t n = std::min(waves, waves_.size());
    for (size_t w = 0; w < n; ++w) {
        float cap = 0.f;
        for (size_t i = 0; i < pieces.size(); ++i) {
            const float mod = Assets::TowerDefinitions::DamageTable::GetModifier(
                waves_[w].armour, pieces[i].damageType);
            // A hit larger than the creep's HP wastes the rest.
            const float hit = pieces[i].shot * mult[i] * mod;
            const float kept = hit > waves_[w].hp ? waves_[w].hp / hit : 1.f;
            cap += lap[i] * mult[i] * mod * kept;
        }
        worst = std::min(worst, cap / std::max(waves_[w].need, 1.f));
    }
    return n == 0 ? 1e30f : worst;
}

float PlannerBot::BossCapacity(const std::vector<Piece>& pieces, int element) const {
    const float bossSpeed = std::max(ZorBossManager::GetMoveSpeed(), 0.1f);
    float damage = 0.f;
    for (const Piece& p : pieces) {
        const float inReach = (p.seconds - span_) * speed_ / bossSpeed;
        damage += p.dps * inReach *
                  Assets::TowerDefinitions::DamageTable::GetModifier(element + 1, p.damageType);
    }
    return damage;
}

float PlannerBot::Seconds(BotBoard& board, Type type, const glm::vec3& pos) const {
    const float reach = TowerModel::Range(type), inner = TowerModel::MinRange(type);
    const float cover = board.Coverage(pos, reach) - (inner > 0 ? board.Coverage(pos, inner) : 0.f);
    return cover / speed_ + (cover > 0 ? span_ : 0.f);
}

PlannerBot::Piece PlannerBot::Make(BotBoard& board, Type type, int level, const glm::vec3& pos,
                                   int damageType) {
    Piece p;
    p.type = type;
    p.level = level;
    p.pos = pos;
    p.damageType = damageType >= 0 ? damageType : TowerModel::DamageType(type);
    p.seconds = Seconds(board, type, pos);
    p.dps = TowerModel::Dps(type, level);
    p.shot = TowerModel::Shot(type, level);
    // An Arrow or Cannon upgraded with an element deals three times its damage.
    if ((type == Type::Arrow || type == Type::Cannon) && level >= 2) {
        p.dps *= 3.f;
        p.shot *= 3.f;
    }
    return p;
}

bool PlannerBot::FreeTileFor(BotBoard& board, Type type, const std::vector<Piece>& now,
                             const std::vector<glm::vec3>& free, glm::vec3& tile) {
    float best = 0.f;
    bool found = false;
    const bool support = TowerModel::IsSupport(type);
    for (const glm::vec3& t : free) {
        float score;
        if (support) {
            // The damage of the strongest towers it would reach.
            std::vector<float> reached;
            for (const Piece& p : now)
                if (TowerModel::Buffable(p.type) &&
                    glm::length(p.pos - t) <= TowerModel::Range(type))
                    reached.push_back(p.dps * p.seconds);
            std::sort(reached.rbegin(), reached.rend());
            score = 0.f;
            for (size_t i = 0; i < reached.size() && i < kBuffTargets; ++i) score += reached[i];
        } else {
            score = Seconds(board, type, t);
        }
        if (score > best) {
            best = score;
            tile = t;
            found = true;
        }
    }
    return found;
}

void PlannerBot::Chain(BotBoard& board, const std::vector<Piece>& now, size_t replace, Piece piece,
                       engine::Command first, int firstCost, int spent, float before,
                       std::vector<Project>& out) {
    std::vector<Piece> after = now;
    if (replace < after.size())
        after[replace] = piece;
    else
        after.push_back(piece);
    float stepValue = -1.f;
    const std::vector<int> elements = TowerModel::Elements(piece.type);
    while (true) {
        const float gain = Margin(after, waves_.size()) - before;
        if (stepValue < 0.f) stepValue = gain / static_cast<float>(std::max(firstCost, 1));
        out.push_back(
            {first, firstCost, spent, gain / static_cast<float>(std::max(spent, 1)), stepValue});
        Piece& p = replace < after.size() ? after[replace] : after.back();
        if (elements.empty() || p.level >= TowerModel::MaxLevel(p.type) ||
            !ZorLogic::IsUpgradable(p.level, elements))
            break;
        const int cost = TowerModel::Cost(p.type, p.level + 1);
        if (cost <= 0) break;
        spent += cost;
        p = Make(board, p.type, p.level + 1, p.pos);
    }
}

void PlannerBot::AddProjects(BotBoard& board, const std::vector<Piece>& now,
                             std::vector<Project>& out) {
    const float before = Margin(now, waves_.size());
    const size_t none = now.size() + 1;
    // The board does not change while the projects are weighed: the free tiles are read once,
    // and each end type's best tile found once (many build buttons combine into the same type).
    const std::vector<glm::vec3> free = board.FreeTiles();
    struct BestTile {
        bool looked = false, found = false;
        glm::vec3 tile{0.f};
    };
    std::array<BestTile, Assets::TowerDefinitions::kTowerTypeCount> bestTiles{};
    // Existing towers: upgrade chains and combinations.
    for (size_t i = 0; i < now.size(); ++i) {
        const Piece& p = now[i];
        if (p.tower < 0) continue;
        const std::vector<int> elements = TowerModel::Elements(p.type);
        const bool basic = p.type == Type::Arrow || p.type == Type::Cannon;
        if (!basic && p.level < TowerModel::MaxLevel(p.type) &&
            ZorLogic::IsUpgradable(p.level, elements)) {
            const int cost = TowerModel::Cost(p.type, p.level + 1);
            engine::Command c = MatchCommands::Upgrade(p.tower);
            if (cost > 0 && !Blocked(KeyOf(c)))
                Chain(board, now, i, Make(board, p.type, p.level + 1, p.pos), c, cost, cost, before,
                      out);
        }
        if (!ZorMode::allowCombineTower || p.level != 1 || elements.size() > 2) continue;
        for (int e = 1; e <= 6; ++e) {
            if (!Owned(e) || std::find(elements.begin(), elements.end(), e) != elements.end())
                continue;
            engine::Command c = MatchCommands::Combine(p.tower, e - 1);
            if (Blocked(KeyOf(c))) continue;
            if (basic) {
                Chain(board, now, i, Make(board, p.type, 2, p.pos, e), c, 125, 125, before, out);
                continue;
            }
            std::vector<int> list = elements;
            list.push_back(e);
            const Type next = TowerModel::Combined(list);
            const int cost = elements.size() == 1 ? 425 : 900;
            Chain(board, now, i, Make(board, next, 1, p.pos), c, cost, cost, before, out);
        }
    }
    // New towers from the build buttons, and what they may be combined into.
    auto* bm = Tessik::BuildManager::instance;
    if (!bm) return;
    for (int id = 0; id < static_cast<int>(bm->towerList.size()); ++id) {
        // The build buttons the player may tap now.
        if (!BuildRules::Usable(id)) continue;
        const UnitTower* tpl = BuildRules::Template(id);
        if (!tpl) continue;
        const int buildCost = TowerModel::Cost(tpl->type, 1);
        if (buildCost <= 0) continue;
        // Each end type at the free tile that suits it best.
        auto addEnd = [&](Type end, int level, int extra, int damageType) {
            BestTile& best = bestTiles.at(static_cast<size_t>(end));
            if (!best.looked) {
                best.looked = true;
                best.found = FreeTileFor(board, end, now, free, best.tile);
            }
            if (!best.found) return;
            const glm::vec3 tile = best.tile;
            engine::Command c = MatchCommands::Build(id, {{tile.x, tile.z}});
            if (Blocked(KeyOf(c))) return;
            Chain(board, now, none, Make(board, end, level, tile, damageType), c, buildCost,
                  buildCost + extra, before, out);
        };
        const Type type = tpl->type;
        if (type == Type::Arrow || type == Type::Cannon) {
            // A dead end: only while there is no element to build with.
            if (!now.empty()) continue;
            addEnd(type, 1, 0, -1);
            if (ZorMode::allowCombineTower)
                for (int e = 1; e <= 6; ++e)
                    if (Owned(e)) addEnd(type, 2, 125, e);
            continue;
        }
        addEnd(type, 1, 0, -1);
        if (tpl->zorList.size() != 1 || !ZorMode::allowCombineTower) continue;
        const int a = tpl->zorList[0];
        for (int b = 1; b <= 6; ++b) {
            if (b == a || !Owned(b)) continue;
            addEnd(TowerModel::Combined({a, b}), 1, 425, -1);
            for (int c = b + 1; c <= 6; ++c)
                if (c != a && Owned(c)) addEnd(TowerModel::Combined({a, b, c}), 1, 1325, -1);
        }
    }
}

void PlannerBot::Summons(BotBoard& board, const std::vector<Piece>& now,
                         std::vector<engine::Command>& out) {
    (void)board;
    const bool freePick = Tessik::GameControl::GetStartMana() > 0;
    if (!freePick && BotBoard::Mana() < 1) return;
    const bool classic = !ZorMode::InExpressMode();
    if (!freePick && classic && (BossOnMap() || BotBoard::WaveInProgress())) return;
    // The first element of the plan still short of its planned level that may be raised now.
    std::vector<int> wanted(6, 0);
    int reserved = 0;
    for (int e : plan_) {
        if (e < 0 || e > 5) continue;
        ++wanted[static_cast<size_t>(e)];
        const int progress = ZorLogic::GetPlayerElementProgress(e);
        if (progress >= wanted[static_cast<size_t>(e)] || progress >= 3) continue;
        if (!freePick && BotBoard::Wave() < WaveNeeded(progress)) continue;
        // A boss the towers cannot kill in a lap waits, and one mana waits for it; a later
        // element of the plan may take the mana beyond that.
        if (!freePick && classic && BossCapacity(now, e) < Tuned().bossMargin * BossHP(e)) {
            if (BotBoard::Mana() - reserved < 2) return;
            ++reserved;
            continue;
        }
        const engine::Command c = MatchCommands::Summon(e);
        if (!Blocked(KeyOf(c))) out.push_back(c);
        return;
    }
}

void PlannerBot::Think(BotBoard& board, std::vector<engine::Command>& out) {
    ++thinks_;
    if (awaiting_) return;
    if (plan_.empty()) ChoosePlan();
    TrackIncome();
    const MapSpawnRow& row = FindMapSpawnRow(Tessik::GameControl::selectedMap);
    speed_ = row.spd;
    span_ = row.interval * kCreepsPerWave;
    horizon_ = Tuned().horizon;

    // The defence as it stands.
    std::vector<Piece> now;
    int elementSum = 0;
    for (int e = 0; e < 6; ++e) elementSum += ZorLogic::GetPlayerElementProgress(e) * (e + 1) * 7;
    const std::vector<UnitTower*> towers = BotBoard::Towers();
    for (const UnitTower* t : towers) {
        Piece p = Make(board, t->type, t->level, t->transform()->position(), t->damageType);
        p.tower = t->IsInConstruction() ? -1 : t->instanceID;
        now.push_back(p);
    }
    const int first =
        BotBoard::WaveInProgress() ? std::max(0, BotBoard::Wave() - 1) : BotBoard::Wave();
    ReadWaves(first, horizon_);

    Summons(board, now, out);
    if (out.empty() && !BotBoard::WaveInProgress() && !towers.empty() && !BossOnMap() &&
        !Blocked(KeyOf(MatchCommands::NextWave())))
        out.push_back(MatchCommands::NextWave());

    const int count = static_cast<int>(towers.size());
    if (!havePlan_ || ++planAge_ >= kReplanThinks || count != seenTowers_ ||
        elementSum != seenElements_) {
        seenTowers_ = count;
        seenElements_ = elementSum;
        planAge_ = 0;
        std::vector<Project> projects;
        AddProjects(board, now, projects);
        const int gold = BotBoard::Gold();
        havePlan_ = false;
        const Tuning& tuning = Tuned();
        const bool danger = Margin(now, 1) < tuning.danger;
        const int reach = gold + incomePerWave_ * tuning.saveWaves;
        const Project* best = nullptr;
        for (const Project& p : projects) {
            if (danger) {
                if (p.stepCost <= gold && p.stepValue > 0 &&
                    (!best || p.stepValue > best->stepValue))
                    best = &p;
            } else if (p.cost <= reach && p.value > 0 && (!best || p.value > best->value)) {
                best = &p;
            }
        }
        if (best) {
            planned_ = *best;
            havePlan_ = true;
        }
    }
    if (havePlan_ && BotBoard::Gold() >= planned_.stepCost) {
        out.push_back(planned_.step);
        havePlan_ = false;
    }
    awaiting_ = !out.empty();
}

}  // namespace Zorvat
