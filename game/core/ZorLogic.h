// Element progression: the player's six element levels and what they allow.
#pragma once
#include <array>
#include <vector>

#include "engine/event/Event.h"
#include "game/types/BaseElement.h"
#include "game/types/TowerType.h"

namespace Zorvat {

class ZorLogic {
  public:
    using GainElementHandler = engine::Event<int>::Handler;

    // Raised after a level was gained, with the _BaseElement.
    static inline engine::Event<int> onGainElementE;
    // Level 0 (not owned) to 3 of each element, by _BaseElement.
    static inline std::array<int, kElementCount> playerElementList{};
    static inline int essence = 0;
    static inline bool HasLeveledUp = false;

    // Match start: clears progress, sets up the mode; development mode owns everything at 3.
    static void Init(int overrideMode);
    static int GetPlayerElementProgress(int index);
    static void SetPlayerElementProgress(int index, int value);
    static void GainElement(int type);
    static void UnlockElement(int type) { GainElement(type); }
    // An element that may be drawn now (or at this wave index), or -1 when none may.
    static int GetRandomElementEssence();
    static int GetRandomElementEssence(int currentWaveIndex);
    // The tower made of exactly these element numbers, Arrow when none is; sorts zorList.
    static Assets::TowerDefinitions::_TowerType GetTowerType(std::vector<int>& zorList);
    // Whether a tower of level lvl made of these element numbers (1..6) may go up a level.
    static bool IsUpgradable(int lvl, const std::vector<int>& zorList);
    // Element numbers (1..6, ascending) owned and not yet in zorList.
    static std::vector<int> GetElementOption(const std::vector<int>& zorList);

    static void ResetState();

  private:
    static int _LevelCap(int waveNumber);
    static int _LevelOfNumber(int elementNumber);
};

}  // namespace Zorvat
