/*
 * Offers element combinations beside the builder's own options and raises elements in a different
 * order. The base class's Think calls FreeMoves, then AddOptions, and picks from the single list
 * by value. Combinations must therefore be valued in the same unit as builds and upgrades: damage
 * per second on the path gained per gold.
 */
#include <algorithm>

#include "engine/core/Transform.h"
#include "game/bot/BotBoard.h"
#include "game/bot/BuilderBot.h"
#include "game/build/BuildManager.h"
#include "game/command/MatchCommands.h"
#include "game/core/ZorLogic.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {
namespace {
using _TowerType = Assets::TowerDefinitions::_TowerType;

// The order the elementalist raises its elements in (_BaseElement numbers): splash and burn
// first, then the rest.
constexpr int kPlan[] = {1, 3, 4, 5, 0, 2};
// Summon skips this count while start mana is left, so free picks need no towers.
constexpr size_t kTowersBeforeSummon = 3;
constexpr int kCombineGoldPerElement = 125;

bool IsBasic(const UnitTower* t) {
    return t->type == _TowerType::Arrow || t->type == _TowerType::Cannon;
}

// Null when no listed tower has the type; AddOptions then leaves that combination out.
const UnitTower* TemplateOf(_TowerType type) {
    for (const UnitTower* tpl : Tessik::BuildManager::GetTowerListDB())
        if (tpl->type == type) return tpl;
    return nullptr;
}
}  // namespace

void ElementalistBot::FreeMoves(BotBoard& board, std::vector<engine::Command>& out) {
    // The builder's moves, but its own order of elements for the combined towers.
    if (!BotBoard::WaveInProgress() && !BotBoard::Towers().empty() &&
        !Blocked(KeyOf(MatchCommands::NextWave())))
        out.push_back(MatchCommands::NextWave());
    Summon(board, std::vector<int>(std::begin(kPlan), std::end(kPlan)), kTowersBeforeSummon, out);
    (void)board;
}

void ElementalistBot::AddOptions(BotBoard& board, std::vector<Option>& options) {
    BuilderBot::AddOptions(board, options);
    for (UnitTower* t : BotBoard::Towers()) {
        if (t->IsInConstruction() || t->level != 1) continue;
        const float cover = board.Coverage(t->transform()->position(), t->range / 64.5f);
        for (int number : ZorLogic::GetElementOption(t->zorList)) {
            // Element numbers count from 1 here, as in zorList, but the command takes them from 0:
            // option 3 is sent as 2.
            const engine::Command c = MatchCommands::Combine(t->instanceID, number - 1);
            if (Blocked(KeyOf(c))) continue;
            // Tripling adds twice the present damage: 10 a second over a cover of 5 is worth 2 *
            // 10 * 5 / 125 = 0.8 per gold.
            if (IsBasic(t) && t->zorList.empty() && !t->upgradedWithElement) {
                // An element upgrade triples the damage.
                options.push_back(
                    {c, kCombineGoldPerElement, 2.f * Dps(t) * cover / kCombineGoldPerElement});
                continue;
            }
            // Only towers of one or two elements go on, so the list below holds two or three.
            if (t->zorList.empty() || t->zorList.size() > 2) continue;
            std::vector<int> list = t->zorList;
            list.push_back(number);
            const UnitTower* tpl = TemplateOf(ZorLogic::GetTowerType(list));
            const std::vector<int> cost = t->GetCombineCost();
            if (!tpl || cost.empty() || cost[0] <= 0) continue;
            // Each side is weighed with its own range, so a stronger tower with a shorter reach
            // can come out as a loss.
            const float gain =
                Dps(tpl) * board.Coverage(t->transform()->position(), tpl->range / 64.5f) -
                Dps(t) * cover;
            if (gain > 0) options.push_back({c, cost[0], gain / static_cast<float>(cost[0])});
        }
    }
}

}  // namespace Zorvat
