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
constexpr int kTowersBeforeSummon = 3;
constexpr int kCombineGoldPerElement = 125;

bool BossOnMap() {
    for (const auto& ref : SpawnManager::allCreepList)
        if (const UnitCreep* c = ref.Get(); c && !c->dead && c->isZorBoss >= 0) return true;
    return false;
}

// The wave a summon of the next level of an element needs, as the summon rules ask.
int WaveNeeded(int progress) {
    return progress >= 2 ? 15 : progress >= 1 ? 6 : 0;
}

bool IsBasic(const UnitTower* t) {
    return t->type == _TowerType::Arrow || t->type == _TowerType::Cannon;
}

const UnitTower* TemplateOf(_TowerType type) {
    for (const UnitTower* tpl : Tessik::BuildManager::GetTowerListDB())
        if (tpl->type == type) return tpl;
    return nullptr;
}
}  // namespace

void ElementalistBot::FreeMoves(BotBoard& board, std::vector<engine::Command>& out) {
    BuilderBot::FreeMoves(board, out);
    if (BotBoard::Mana() < 1 || BossOnMap() ||
        static_cast<int>(BotBoard::Towers().size()) < kTowersBeforeSummon)
        return;
    // The lowest element in plan order that may be raised now.
    int pick = -1;
    for (int e : kPlan) {
        const int progress = ZorLogic::GetPlayerElementProgress(e);
        if (progress >= 3 || BotBoard::Wave() < WaveNeeded(progress)) continue;
        if (pick < 0 || progress < ZorLogic::GetPlayerElementProgress(pick)) pick = e;
    }
    const engine::Command c = MatchCommands::Summon(pick);
    if (pick >= 0 && !Blocked(KeyOf(c))) out.push_back(c);
}

void ElementalistBot::AddOptions(BotBoard& board, std::vector<Option>& options) {
    BuilderBot::AddOptions(board, options);
    for (UnitTower* t : BotBoard::Towers()) {
        if (t->IsInConstruction() || t->level != 1) continue;
        const float cover = board.Coverage(t->transform()->position(), t->range / 64.5f);
        for (int number : ZorLogic::GetElementOption(t->zorList)) {
            const engine::Command c = MatchCommands::Combine(t->instanceID, number - 1);
            if (Blocked(KeyOf(c))) continue;
            if (IsBasic(t) && t->zorList.empty() && !t->upgradedWithElement) {
                // An element upgrade triples the damage.
                options.push_back(
                    {c, kCombineGoldPerElement, 2.f * Dps(t) * cover / kCombineGoldPerElement});
                continue;
            }
            if (t->zorList.empty() || t->zorList.size() > 2) continue;
            std::vector<int> list = t->zorList;
            list.push_back(number);
            const UnitTower* tpl = TemplateOf(ZorLogic::GetTowerType(list));
            const std::vector<int> cost = t->GetCombineCost();
            if (!tpl || cost.empty() || cost[0] <= 0) continue;
            const float gain =
                Dps(tpl) * board.Coverage(t->transform()->position(), tpl->range / 64.5f) -
                Dps(t) * cover;
            if (gain > 0) options.push_back({c, cost[0], gain / static_cast<float>(cost[0])});
        }
    }
}

}  // namespace Zorvat
