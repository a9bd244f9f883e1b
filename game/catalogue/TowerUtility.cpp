/*
 * Answers price, build-time, lookup and buff questions about towers from the catalogue. Price
 * queries share one path: FactsOf finds the type's element count and levels, PriceRow checks the
 * level and fetches the economy row, and the public getter picks one column or falls back to 0.
 * Lookups go to TowerDefinitions on each call instead, with the Arrow entry standing in for an
 * unknown type. The facts table is the one piece of state kept here; it is filled on the first
 * price query and not refreshed afterwards.
 */
#include "game/catalogue/TowerUtility.h"

#include <algorithm>
#include <map>

#include "game/catalogue/EconomyTable.h"
#include "game/catalogue/ListExtensions.h"
#include "game/catalogue/TowerDefinitions.h"
#include "game/towers/UnitTower.h"

namespace Assets::TowerDefinitions {

namespace {

using ElementTowerPtr = std::shared_ptr<IElementTower>;

ElementTowerPtr FindByType(_TowerType type) {
    return TowerDefinitions::GetTower(type);
}

// What prices need of a catalogue entry: its family (element count) and its levels. The
// catalogue is built into the program, so this is read once; building every entry anew on
// each price query was the costliest thing in a crowded frame.
struct PriceFacts {
    int elements = 0;
    std::vector<int> levels;
};

const PriceFacts* FactsOf(_TowerType type) {
    // A function-local static is initialised once, on the first call, even when several threads
    // arrive together.
    static const std::map<_TowerType, PriceFacts> facts = [] {
        std::map<_TowerType, PriceFacts> m;
        for (const ElementTowerPtr& entry : TowerDefinitions::GetTowers()) {
            if (m.count(entry->Type())) continue;  // the first entry of a type, as FindByType
            PriceFacts f;
            f.elements = static_cast<int>(entry->ElementList().size());
            for (const LevelStat& stat : entry->LevelStats()) f.levels.push_back(stat.Level);
            m.emplace(entry->Type(), std::move(f));
        }
        return m;
    }();
    auto it = facts.find(type);
    // The pointer stays valid for the rest of the program because the map is const once built.
    return it == facts.end() ? nullptr : &it->second;
}

// The economy row of the entry's family at `level`, when the entry has that level.
const EconomyRow* PriceRow(int level, _TowerType type) {
    const PriceFacts* f = FactsOf(type);
    // The level must be one the entry itself lists; a row in the economy table alone is not enough
    // to give it a price.
    if (!f || std::find(f->levels.begin(), f->levels.end(), level) == f->levels.end())
        return nullptr;
    return FindEconomyRow(f->elements, level);
}

}  // namespace

int TowerUtility::GetCost(int level, _TowerType type) {
    const EconomyRow* row = PriceRow(level, type);
    return row ? row->cost : 0;
}

int TowerUtility::GetSellValue(int level, _TowerType type) {
    const EconomyRow* row = PriceRow(level, type);
    return row ? row->value : 0;
}

int TowerUtility::GetCombineCost(int level, _TowerType type) {
    const EconomyRow* row = PriceRow(level, type);
    return row ? row->combineCost : 0;
}

float TowerUtility::GetBuildDuration(int zorCount, int level, bool isPeriodic) {
    // Periodic towers take 6 whatever their element count or level, so this test has to come
    // first.
    if (isPeriodic) return 6;
    switch (zorCount) {
        case 0:
            return 1;
        case 1:
            // A single-element tower builds in 1 up to level 3 and in 3 from level 4.
            return level < 4 ? 1 : 3;
        case 2:
            return 2;
        default:
            return 3;  // three elements; no other family is built
    }
}

double TowerUtility::GetSellMultiplier(bool isRandom, int zorCount, _TowerType /*type*/) {
    if (isRandom) return 1.0;
    // A tower worth 100 refunds 98 with no elements and 90 with one or more; the random case above
    // refunds the full 100.
    return zorCount == 0 ? 0.98 : 0.9;
}

std::shared_ptr<IElementTower> TowerUtility::GetTowerByType(_TowerType type) {
    // The callers in this class use the result without a null test, so the catalogue must hold an
    // Arrow entry.
    if (ElementTowerPtr entry = FindByType(type)) return entry;
    return FindByType(_TowerType::Arrow);
}

std::shared_ptr<IElementTower> TowerUtility::GetTowerByNumber(int number) {
    std::vector<ElementTowerPtr> towers = TowerDefinitions::GetTowers();
    for (ElementTowerPtr& entry : towers)
        if (entry->Number() == number) return entry;
    for (ElementTowerPtr& entry : towers)
        if (entry->Number() == 0) return entry;
    return nullptr;
}

std::shared_ptr<IElementTower> TowerUtility::GetElementTower(const Zorvat::UnitTower& tower) {
    ElementTowerPtr entry = GetTowerByType(tower.type);
    entry->SetLevel(tower.level);
    return entry;
}

Zorvat::UnitTower& TowerUtility::SetTowerStats(Zorvat::UnitTower& tower) {
    ElementTowerPtr entry = GetTowerByType(tower.type);
    // No SetLevel call is made here, unlike in GetElementTower; the wanted level travels in the
    // tower itself.
    return TowerDefinitions::SetTowerProperties(tower, *entry);
}

std::vector<std::shared_ptr<IElementTower>> TowerUtility::GetUpgradedFrom(int number) {
    const std::vector<ElementTowerPtr> towers = TowerDefinitions::GetTowers();
    ElementTowerPtr combined;
    for (const ElementTowerPtr& entry : towers)
        if (entry->Number() == number) {
            combined = entry;
            break;
        }
    // An unknown number gives an empty list rather than the Arrow fallback of GetTowerByNumber.
    if (!combined) return {};

    const std::vector<int>& e = combined->ElementList();
    std::vector<std::vector<int>> parts;
    if (e.size() == 3)
        parts = {{e[0], e[1]}, {e[0], e[2]}, {e[1], e[2]}};
    else if (e.size() == 2)
        parts = {{e[0]}, {e[1]}};

    std::vector<ElementTowerPtr> result;
    for (const std::vector<int>& part : parts) {
        // Element lists are compared through their ReturnString text, so two lists match exactly
        // when that function renders them alike.
        const std::string key = ListExtensions::ReturnString(part);
        for (const ElementTowerPtr& entry : towers)
            if (ListExtensions::ReturnString(entry->ElementList()) == key) {
                // The first entry per part wins. A part without an entry is skipped, so the result
                // can be shorter than the list of parts.
                result.push_back(entry);
                break;
            }
    }
    return result;
}

bool TowerUtility::IsBuffAble(const Zorvat::UnitTower& tower) {
    return tower.buffPriority != _BuffPriority::None &&
           tower.buffPriority != _BuffPriority::NonBuffable;
}

// IsBuffAble is not consulted, so a caller that wants only buffable towers must filter the list
// first.
Zorvat::UnitTower* TowerUtility::GetBuffTarget(const std::vector<Zorvat::UnitTower*>& towers) {
    Zorvat::UnitTower* best = nullptr;
    for (Zorvat::UnitTower* tower : towers) {
        if (!tower) continue;
        // Strictly better only, so the earliest of equals keeps its place.
        if (!best || static_cast<int>(tower->buffPriority) < static_cast<int>(best->buffPriority))
            best = tower;
    }
    return best;
}

}  // namespace Assets::TowerDefinitions
