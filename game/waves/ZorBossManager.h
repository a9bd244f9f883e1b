// Element bosses. A summon spends one mana: in Classic it puts the element's boss on the path,
// and the boss's death raises the player's level in that element; in Express the level comes
// at once. One boss walks at a time.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/types/SceneSingleton.h"

namespace engine {
struct ObjectTemplate;
}

namespace Zorvat {

class UnitCreep;

class ZorBossManager : public engine::Component, public Zorvat::SceneSingleton<ZorBossManager> {
  public:
    using BossDestroyedHandler = engine::Event<>::Handler;
    static inline engine::Event<> onBossDestroyedE;
    // A summon that went ahead, with its element (_BaseElement), in both modes.
    static inline engine::Event<int> onBossSummonedE;

    engine::Ref<UnitCreep> activeUnit;
    int activeLevel = 0;  // the active boss's level (the progress it was summoned at, + 1)
    const engine::ObjectTemplate* creepTemplate = nullptr;  // scene data

    // Every summon request of the match, refused or not, by element (scenario reports, tests).
    static inline std::vector<int> summoned;
    // The refusal the latest request showed; empty when it went ahead.
    static inline std::string lastMessage;

    void Awake() override;
    void OnDestroy() override;

    // Summon request for element `type` (_BaseElement).
    static void SpawnBoss(int type);
    // Re-creates the boss of a saved match: base HP, no checks, no mana.
    static UnitCreep* LoadSpawnBoss(int type);
    static UnitCreep* GetActiveBoss();
    static int GetActiveBossLevel() {
        return instance && GetActiveBoss() ? instance->activeLevel : 0;
    }
    static bool CanSummon() { return GetActiveBoss() == nullptr; }
    static float GetBoseHP(int level);
    static float GetMoveSpeed();
    // The first refusal that applies, or "".
    static std::string GetMessage(int mana, int level, int currentWave, UnitCreep* activeUnit,
                                  bool hasTheGameStarted);
    // The active boss has died.
    static void UnitDestroyed();

  private:
    static UnitCreep* _SpawnBoss(int type, int progress, float hp);
};

}  // namespace Zorvat
