// The match keys of the save: settings, clock, lives, mana, interest, gold, score, elements and
// the wave index, in the order of the save table.
#include <algorithm>
#include <climits>

#include "engine/storage/KeyValueStore.h"
#include "game/core/GameControl.h"
#include "game/core/ModeTemplate.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/persistence/ZorSave.h"
#include "game/persistence/ZorSaveKeys.h"
#include "game/persistence/ZorSaveParts.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/types/BaseElement.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat::SaveParts {

using Tessik::GameControl;
namespace K = SaveKeys;

namespace {
constexpr float kMaxClock = 1.0e7f;  // seconds; about four months of play
constexpr float kDefaultInterestTimer = 15.f;
}  // namespace

int LastWaveIndex() {
    // A save is written only while waves remain: Express stops after its last scripted wave.
    return ZorMode::InExpressMode() ? Assets::GameModes::ModeTemplate::LastScriptedWave(true) - 1
                                    : ZorSave::kMaxClassicWaveIndex;
}

void WriteMatch(engine::KeyValueStore& s) {
    s.SetInt(K::kMap, GameControl::selectedMap);
    s.SetInt(K::kMode, static_cast<int>(ZorMode::mode));
    s.SetInt(K::kDifficulty, static_cast<int>(ZorMode::difficulty));
    s.SetInt(K::kRush, ZorMode::InRushMode() ? 1 : 0);
    s.SetInt(K::kChaos, ZorMode::InChaosMode() ? 1 : 0);
    s.SetInt(K::kRandom, ZorMode::InRandomMode() ? 1 : 0);
    s.SetInt(K::kGod, ZorMode::InDevMode() ? 1 : 0);
    s.SetFloat(K::kGameDuration, GameControl::GetGameDuration());
    s.SetInt(K::kLife, GameControl::GetPlayerLife());
    s.SetInt(K::kMana, GameControl::GetMana());
    s.SetInt(K::kStartMana, GameControl::GetStartMana());
    s.SetFloat(K::kInterest, GameControl::GetInterestTimer());
    s.SetInt(K::kGold, Tessik::ResourceManager::GetResourceValue(0));
    s.SetInt(K::kScore, ZorScoreManager::GetScore());
    for (int e = 0; e < kElementCount; ++e)
        s.SetInt(K::Element(e), ZorLogic::GetPlayerElementProgress(e));
    s.SetInt(K::kWaveIdx, SpawnManager::GetCurrentWaveID());
}

void LoadMatch(SaveReader& in) {
    const int maxAmount = ZorSave::kMaxAmount;
    GameControl::SetGameDuration(in.Float(K::kGameDuration, 0.f, 0.f, kMaxClock));
    // A match cannot go on with no lives: a missing count keeps the scene's starting lives.
    GameControl::SetPlayerLife(in.Int(K::kLife, GameControl::GetPlayerLife(), 1, maxAmount));
    GameControl::SetMana(in.Int(K::kMana, 0, 0, maxAmount));
    GameControl::SetStartMana(in.Int(K::kStartMana, 0, 0, maxAmount));
    const float interestMax = std::max(GameControl::GetInterestDuration(), kDefaultInterestTimer);
    GameControl::SetInterestTimer(in.Float(K::kInterest, kDefaultInterestTimer, 0.f, interestMax));
    const int gold = in.Int(K::kGold, 0, 0, maxAmount);
    Tessik::ResourceManager::SetResourceVal({gold, GameControl::GetMana()});
    ZorScoreManager::SetScore(in.Int(K::kScore, 0, 0, INT_MAX));
    for (int e = 0; e < kElementCount; ++e)
        ZorLogic::SetPlayerElementProgress(e, in.Int(K::Element(e), 0, 0, 3));
    SpawnManager::SetCurrentWaveID(in.Int(K::kWaveIdx, 0, 0, LastWaveIndex()));
}

}  // namespace Zorvat::SaveParts
