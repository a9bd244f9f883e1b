// Wave composition: builds each wave of a match on demand from the mode template and the
// per-wave element and ability lists, answers the wave panels and holds the ability templates.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Scene.h"
#include "game/types/SceneSingleton.h"
#include "game/types/ZorCreepSpecial.h"
#include "game/waves/Wave.h"

namespace Assets::GameModes {
class IModeTemplate;
}

namespace Zorvat {

class ZorSpawnInfo : public engine::Component, public Zorvat::SceneSingleton<ZorSpawnInfo> {
  public:
    using ModeTemplate = Assets::GameModes::IModeTemplate;

    // Scene values.
    const engine::ObjectTemplate* creepTemplate = nullptr;  // carried
    const engine::ObjectTemplate* healingIndicator = nullptr;
    const engine::ObjectTemplate* fastIndicator = nullptr;
    const engine::ObjectTemplate* undeadIndicator = nullptr;
    const engine::ObjectTemplate* swarmIndicator = nullptr;  // shown on Regen creeps
    const engine::ObjectTemplate* imageIndicator = nullptr;
    const engine::ObjectTemplate* mechanicalIndicator = nullptr;
    const engine::ObjectTemplate* avengerIndicator = nullptr;
    const engine::ObjectTemplate* timelapseIndicator = nullptr;
    const engine::ObjectTemplate* bulkyIndicator = nullptr;
    const engine::ObjectTemplate* avengerHitEffect = nullptr;
    const engine::ObjectTemplate* healingEffect = nullptr;
    const engine::ObjectTemplate* undeadEffect = nullptr;
    const engine::ObjectTemplate* timelapseEffect = nullptr;

    // The ability of the bonus boss wave built last.
    static inline _ZorCreepSpecial bossAbility = _ZorCreepSpecial::None;
    float HPMultiplier = 1;
    float bountyMultiplier = 1;
    std::vector<int> typeList;  // _BaseElement per wave index, -1 Composite
    std::vector<_ZorCreepSpecial> creepABList;
    int upperBound = 0;  // last wave number that pays a bounty
    std::shared_ptr<const ModeTemplate> mode;

    void Awake() override;
    void OnDestroy() override;

    // The wave with 0-based index waveID; called once per wave start.
    static Wave GetWave(int waveID);
    static int GetWaveTypeIndex(int index);
    static std::string GetWaveType(int index);
    static _ZorCreepSpecial GetWaveAbility(int index);
    // The bonus-boss ability of a 1-based wave number; None below 56.
    _ZorCreepSpecial GetBossWaveAbility(int waveID) const;
    static float GetCreepHP(int waveIndex);
    static int GetDurationToNextWave(int waveId);

    static std::vector<int> GetTypeList();
    static void SetTypeList(const std::vector<int>& list);
    static std::vector<_ZorCreepSpecial> GetCreepABList();
    static void SetCreepABList(const std::vector<_ZorCreepSpecial>& list);
    // The Classic template in a Classic match, otherwise the Express one.
    static std::shared_ptr<const ModeTemplate> GetMode();

    static const engine::ObjectTemplate* GetHealingIndicator();
    static const engine::ObjectTemplate* GetFastIndicator();
    static const engine::ObjectTemplate* GetUndeadIndicator();
    static const engine::ObjectTemplate* GetSwarmIndicator();
    static const engine::ObjectTemplate* GetImageIndicator();
    static const engine::ObjectTemplate* GetMechanicalIndicator();
    static const engine::ObjectTemplate* GetRegenIndicator();
    static const engine::ObjectTemplate* GetAvengerIndicator();
    static const engine::ObjectTemplate* GetBulkyIndicator();
    static const engine::ObjectTemplate* GetTimelapseIndicator();
    static const engine::ObjectTemplate* GetAvengerHitEffect();
    static const engine::ObjectTemplate* GetHealingEffect();
    static const engine::ObjectTemplate* GetUndeadEffect();
    static const engine::ObjectTemplate* GetTimelapseEffect();

  private:
    Wave _GetWave(int waveID);
};

}  // namespace Zorvat
