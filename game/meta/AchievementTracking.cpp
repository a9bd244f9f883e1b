// The tracker's handlers of the match's events: towers built or upgraded, the end of a match,
// clones, damage types on the map and every cleared wave.
#include <algorithm>

#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/core/ZorMode.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/UnlockableArchive.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat {

using Tessik::BuildManager;
using Tessik::GameControl;

// The flag keeps a repeated enable from subscribing twice and overwriting the first tokens, which
// would leave handlers that can no longer be removed. The lambdas capture this, so the
// subscriptions must end before the component does.
void AchievementManager::OnEnable() {
    if (subscribed_) return;
    subscribed_ = true;
    tokens_.newTower = BuildManager::onNewTowerE.Subscribe([this](UnitTower* t) { OnNewTower(t); });
    // An upgrade takes the same path as a new tower, because the handler goes by the type the
    // tower has at that moment.
    tokens_.updateTower =
        UnitTower::onUpdateTowerE.Subscribe([this](UnitTower* t) { OnNewTower(t); });
    tokens_.gameWon = GameControl::onGameWonE.Subscribe(
        [this](const GameResult& g) { OnEvaluateWinConditions(g); });
    tokens_.trickedOut = UnitTower::onTrickedOutE.Subscribe([this] { OnEvaluateNumberOfClones(); });
    tokens_.towerTypes = GameControl::onTowerTypeAddedE.Subscribe(
        [this](const std::vector<int>& l) { OnEvaluateDamageTypes(l); });
    tokens_.beatWave =
        SpawnManager::onBeatWaveE.Subscribe([this](float t) { OnEvaluateVariousTypes(t); });
}

void AchievementManager::OnDisable() {
    if (!subscribed_) return;
    subscribed_ = false;
    BuildManager::onNewTowerE.Unsubscribe(tokens_.newTower);
    UnitTower::onUpdateTowerE.Unsubscribe(tokens_.updateTower);
    GameControl::onGameWonE.Unsubscribe(tokens_.gameWon);
    UnitTower::onTrickedOutE.Unsubscribe(tokens_.trickedOut);
    GameControl::onTowerTypeAddedE.Unsubscribe(tokens_.towerTypes);
    SpawnManager::onBeatWaveE.Unsubscribe(tokens_.beatWave);
    // Old tokens are dropped so that they cannot be used again after the next enable.
    tokens_ = {};
}

// Runs the conditions of one category in catalogue order; entries already held at this difficulty
// or above are skipped inside EvaluateCondition.
void AchievementManager::EvaluateCategory(acCategory category, int difficulty,
                                          const GameResult& game) {
    // By number, not by reference: an unlock reloads the list.
    std::vector<int> numbers;
    for (const Achievement& a : Achievements)
        if (a.Category() == category) numbers.push_back(a.Number());
    for (const int n : numbers) EvaluateCondition(n, difficulty, game);
}

void AchievementManager::OnNewTower(UnitTower* tower) {
    if (!ShouldProcess() || !tower) return;
    const int d = ZorMode::GetAchievementDifficulty();
    // The record and the group achievements it completes are stored together.
    Together([&] {
        // Saves when the tower has no unlocked record or only one from a lower difficulty: a
        // record at 1 is raised by a match at 2, and one at 3 is left alone. A type without a
        // record skips the save, but the group conditions below still run.
        if (TowerAchievement* r = GetTowerAchievement(tower->type);
            r && (!r->IsUnlocked() || r->Difficulty() < d)) {
            UnlockableArchive::SaveUnlockable(r->Number(), d, TowerKey, true, Towers);
            // Pushed straight into the queue, which works only inside Together: its end drains
            // pending_, and its start would clear an entry added earlier.
            pending_.push_back({true, r->Number(), d});
        }
        // Mode and difficulty are enough here, since the Tower conditions read the static records
        // for the rest. The save above has to come first, or the seventh Fire tower would not
        // complete its group until a later event.
        GameResult game;
        SetCommonGameResultValues(game);
        EvaluateCategory(acCategory::Tower, d, game);
    });
}

// Takes the result by value because the event hands out a const reference, while the mode,
// difficulty and score are filled in here.
void AchievementManager::OnEvaluateWinConditions(GameResult game) {
    if (!ShouldProcess()) return;
    SetCommonGameResultValues(game);
    const int d = ZorMode::GetAchievementDifficulty();
    // The match is over: what it earned is stored in one piece.
    Together([&] {
        EvaluateCategory(acCategory::EndGameEasy, d, game);
        EvaluateCategory(acCategory::EndGameHard, d, game);
        ProcessScoreAchivements(d, game);
    });
}

void AchievementManager::OnEvaluateVariousTypes(float playTime) {
    if (!ShouldProcess()) return;
    GameResult game;
    SetCommonGameResultValues(game);
    const int d = ZorMode::GetAchievementDifficulty();
    game.PlayTime = playTime;
    // 0 stands for no candidate. It is also the number of a real achievement, but that one is
    // evaluated at the end of a match and is not needed here.
    int candidate = 0;
    // The time limits are tested only once the last scripted wave is reached; before that, a short
    // PlayTime would satisfy them in the first minutes.
    if (HasWonClassicMode()) candidate = 22;
    if (HasWonExpressMode()) candidate = 23;
    Together([&] {
        if (candidate != 0) EvaluateCondition(candidate, d, game);
        ProcessScoreAchivements(d, game);
        // The result carries the wave ID plus one, so the condition's limit of 60 is met at ID 59.
        game.LastWave = SpawnManager::GetCurrentWaveID() + 1;
        EvaluateCondition(26, d, game);
    });
}

void AchievementManager::OnEvaluateDamageTypes(const std::vector<int>& list) {
    if (!ShouldProcess()) return;
    const int d = ZorMode::GetAchievementDifficulty();
    if (const Achievement* a = GetAchievement(15); a && a->IsUnlocked() && a->Difficulty() <= d)
        return;
    // Fewer than six entries cannot hold all six types, but six entries are not proof either: 1,
    // 1, 2, 3, 4, 5 gets past this line and fails the search below for 6.
    if (list.size() < 6) return;
    for (int type = 1; type <= 6; ++type)
        if (std::find(list.begin(), list.end(), type) == list.end()) return;
    GameResult game;
    SetCommonGameResultValues(game);
    game.HasAllDamageTypes = true;
    EvaluateCondition(15, d, game);
}

// The event itself is the evidence: no clones are counted here, and the flag alone makes the
// condition true. Repeated events do nothing once the achievement is held at this difficulty.
void AchievementManager::OnEvaluateNumberOfClones() {
    if (!ShouldProcess()) return;
    GameResult game;
    SetCommonGameResultValues(game);
    game.IsTrickedOut = true;
    EvaluateCondition(17, ZorMode::GetAchievementDifficulty(), game);
}

}  // namespace Zorvat
