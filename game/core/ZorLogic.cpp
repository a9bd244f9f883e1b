/*
 * Holds the player's element levels and answers what they permit: which element may be drawn,
 * which tower a combination makes and whether a tower may go up. Levels are stored by index from
 * 0, but tower lists use element numbers from 1, so the tower checks shift by one. Random draws
 * only pick an element; the level changes when the result is passed to GainElement, which then
 * notifies subscribers.
 */
#include "game/core/ZorLogic.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/catalogue/ListExtensions.h"
#include "game/catalogue/TowerDefinitions.h"
#include "game/core/ZorMode.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat {

namespace {

constexpr int kMaxElementLevel = 3;

bool IsElement(int index) {
    return index >= 0 && index < kElementCount;
}

}  // namespace

// Progress is cleared before ZorMode::Init because a campaign set-up may grant an element there.
// The development check comes after it, since the override can switch that mode on or off.
void ZorLogic::Init(int overrideMode) {
    playerElementList.fill(0);
    HasLeveledUp = false;
    ZorMode::Init(overrideMode);
    essence = 2;
    if (ZorMode::InDevMode()) playerElementList.fill(kMaxElementLevel);
}

int ZorLogic::GetPlayerElementProgress(int index) {
    return IsElement(index) ? playerElementList[index] : 0;
}

void ZorLogic::SetPlayerElementProgress(int index, int value) {
    if (IsElement(index)) playerElementList[index] = value;
}

void ZorLogic::GainElement(int type) {
    engine::Log::Info("GainElement");
    // An invalid index, including the -1 of an empty draw, or an element already at level 3 leaves
    // everything unchanged and raises no event.
    if (!IsElement(type) || playerElementList[type] >= kMaxElementLevel) return;
    ++playerElementList[type];
    if (onGainElementE.HasSubscribers()) onGainElementE.Raise(type);
}

// Random draws may not run ahead of the waves: level 2 and 3 open up as the match goes on.
int ZorLogic::_LevelCap(int waveNumber) {
    // Classic caps draws at level 1 through wave 14, level 2 for waves 15 to 29 and level 3 from
    // wave 30.
    if (ZorMode::InClassicMode()) return waveNumber < 15 ? 1 : waveNumber <= 29 ? 2 : 3;
    if (ZorMode::InExpressMode()) return waveNumber < 6 ? 1 : waveNumber <= 14 ? 2 : 3;
    return kMaxElementLevel;
}

int ZorLogic::GetRandomElementEssence() {
    return GetRandomElementEssence(SpawnManager::GetCurrentWaveID());
}

int ZorLogic::GetRandomElementEssence(int currentWaveIndex) {
    // The cap works on wave numbers counted from 1, so index 14 is wave 15 and allows level 2 in
    // Classic.
    const int cap = _LevelCap(currentWaveIndex + 1);
    std::vector<int> candidates;
    // Elements below the cap enter once each, whatever their level, so they share one list to draw
    // from.
    for (int element = 0; element < kElementCount; ++element)
        if (playerElementList[element] < cap) candidates.push_back(element);
    if (candidates.empty()) return -1;
    return candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
}

Assets::TowerDefinitions::_TowerType ZorLogic::GetTowerType(std::vector<int>& zorList) {
    using namespace Assets::TowerDefinitions;
    // Sorting makes the key independent of the order given, so {3, 1} and {1, 3} find the same
    // tower. The caller's vector stays sorted afterwards.
    std::sort(zorList.begin(), zorList.end());
    // The catalogue is built into the program: its element lists are read once.
    static const std::vector<std::pair<std::string, _TowerType>> kinds = [] {
        std::vector<std::pair<std::string, _TowerType>> k;
        for (const auto& entry : TowerDefinitions::GetTowers())
            k.emplace_back(ListExtensions::ReturnString(entry->ElementList()), entry->Type());
        return k;
    }();
    const std::string key = ListExtensions::ReturnString(zorList);
    for (const auto& [list, type] : kinds)
        if (list == key) return type;
    return _TowerType::Arrow;
}

// Element numbers outside 1..6 count as not owned.
int ZorLogic::_LevelOfNumber(int elementNumber) {
    return GetPlayerElementProgress(elementNumber - 1);
}

bool ZorLogic::IsUpgradable(int lvl, const std::vector<int>& zorList) {
    std::vector<int> levels;
    for (int number : zorList) levels.push_back(_LevelOfNumber(number));
    // Needed beside allAbove because no element exceeds level 3 through play: a level-3 single
    // tower fails 3 < 3, yet may still rise when its element is at 3.
    const bool allMaxed =
        std::all_of(levels.begin(), levels.end(), [](int l) { return l == kMaxElementLevel; });
    const bool allAbove =
        std::all_of(levels.begin(), levels.end(), [lvl](int l) { return lvl < l; });
    switch (levels.size()) {
        // A level-3 element lets a level-3 single tower reach level 4.
        case 1:
            return lvl <= 3 && (allMaxed || allAbove);
        case 2:
            // A level-2 tower of two elements needs both at 3: with levels 3 and 2, neither test
            // holds.
            return lvl < 3 && (allMaxed || allAbove);
        case 3:
            return lvl <= 1 && (allMaxed || allAbove);
        default:
            // Also catches the empty list, for which both all_of tests are true.
            return false;
    }
}

std::vector<int> ZorLogic::GetElementOption(const std::vector<int>& zorList) {
    std::vector<int> options;
    for (int element = 0; element < kElementCount; ++element) {
        const int number = element + 1;
        const bool inTower = std::find(zorList.begin(), zorList.end(), number) != zorList.end();
        if (playerElementList[element] >= 1 && !inTower) options.push_back(number);
    }
    return options;
}

void ZorLogic::ResetState() {
    // Clearing the event drops its handlers, so they have to subscribe again after a reset.
    onGainElementE.Clear();
    playerElementList.fill(0);
    essence = 0;
    HasLeveledUp = false;
}

}  // namespace Zorvat
