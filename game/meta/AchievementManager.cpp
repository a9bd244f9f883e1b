/*
 * Keeps the achievements and tower records in static lists, tests conditions against match
 * results, and stores and announces what they earn. EvaluateCondition skips what is already held
 * and passes a success to UnlockAchievement, which saves it and then announces it, or queues it in
 * pending_ while a batch is open. Together opens such a batch around one store transaction,
 * reloads both lists afterwards and announces the queue. Announce trusts the lists, not the
 * request, so a refused save stays silent. EnsureLoaded has to run first, since lookups in empty
 * lists find nothing.
 */
#include "game/meta/AchievementManager.h"

#include "engine/log/Log.h"
#include "engine/storage/Store.h"
#include "game/catalogue/TowerDefinitions.h"
#include "game/core/ModeTemplate.h"
#include "game/core/ZorMode.h"
#include "game/meta/AchievementDB.h"
#include "game/meta/AchievementDefinitions.h"
#include "game/meta/UnlockableArchive.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat {

void AchievementManager::Start() {
    RegisterInstance();
    EnsureLoaded();
}

void AchievementManager::OnDestroy() {
    UnregisterInstance();
}

void AchievementManager::EnsureLoaded() {
    // The static lists outlive the component, so a later manager finds them filled and keeps them.
    // If either one is empty, both are rebuilt locked and the stored state is then loaded over
    // them.
    if (!Achievements.empty() && !Towers.empty()) return;
    BuildItems();
    UnlockableArchive::LoadUnlockables(AchievementKey, Achievements);
    UnlockableArchive::LoadUnlockables(TowerKey, Towers);
}

void AchievementManager::BuildItems() {
    // Both lists are made afresh, so a half-built pair never doubles the catalogue.
    Achievements = Assets::Achievements::AchievementDefinitions::GetAchievements();
    Towers.clear();
    for (const auto& def : Assets::TowerDefinitions::TowerDefinitions::GetTowers()) {
        TowerAchievement r;
        // The number identifies the record in the store and in the pending queue, while the type
        // is what GetTowerAchievement searches by; both must come from the same definition.
        r.SetNumber(def->Number());
        r.SetName(def->Name());
        r.SetType(def->Type());
        Towers.push_back(std::move(r));
    }
}

void AchievementManager::ResetState() {
    Achievements.clear();
    Towers.clear();
    onAchievementE.Clear();
    // A depth left above zero would make later unlocks queue up without ever being announced.
    batchDepth_ = 0;
    pending_.clear();
}

bool AchievementManager::ShouldProcess() {
    // A replay watched is someone else's match, or an old one: it unlocks nothing.
    return !ZorMode::InDevMode() && !ZorLeaderBoard::playingReplay;
}

bool AchievementManager::ShouldCheckWinAchievements(_GameMode mode) {
    bool won = false;
    if (mode == _GameMode::Express) won = HasWonExpressMode();
    if (mode == _GameMode::Classic) won = HasWonClassicMode();
    return won && ShouldProcess();
}

// Compares with >= so that the answer stays true in waves played after the last scripted one.
bool AchievementManager::HasWonClassicMode() {
    return ZorMode::InClassicMode() && SpawnManager::GetCurrentWaveID() >=
                                           Assets::GameModes::ModeTemplate::LastScriptedWave(false);
}

bool AchievementManager::HasWonExpressMode() {
    return ZorMode::InExpressMode() && SpawnManager::GetCurrentWaveID() >=
                                           Assets::GameModes::ModeTemplate::LastScriptedWave(true);
}

// Fills in only the mode and difficulty, from the running match; the other fields stay as the
// caller left them.
GameResult& AchievementManager::SetCommonGameResultValues(GameResult& game) {
    game.Mode = ZorMode::GetMode();
    game.Difficulty = ZorMode::GetDifficulty();
    return game;
}

// The pointer leads into the static list and is good only until that list is rebuilt; an unknown
// number gives null.
Achievement* AchievementManager::GetAchievement(int number) {
    for (Achievement& a : Achievements)
        if (a.Number() == number) return &a;
    return nullptr;
}

TowerAchievement* AchievementManager::GetTowerAchievement(_TowerType type) {
    for (TowerAchievement& r : Towers)
        if (r.Type() == type) return &r;
    return nullptr;
}

// A record at difficulty number 2 answers yes for 2 and below and no for 3. A type without a
// record answers no.
bool AchievementManager::HasUnlockedTowerWithDifficulty(_TowerType type, _Difficulty difficulty) {
    const TowerAchievement* r = GetTowerAchievement(type);
    return r && r->IsUnlocked() && r->Difficulty() >= ZorMode::GetDifficultyNumber(difficulty);
}

void AchievementManager::UnlockAchievement(int number, int difficulty) {
    UnlockableArchive::SaveUnlockable(number, difficulty, AchievementKey, true, Achievements);
    // Inside a batch the transaction may still fail, so the announcement waits until Together has
    // reloaded the lists.
    if (batchDepth_ > 0) {
        pending_.push_back({false, number, difficulty});
        return;
    }
    Announce({false, number, difficulty});
}

void AchievementManager::Announce(const Pending& p) {
    // A write the store refused is not an unlock: nothing is announced that the next run lacks.
    if (p.tower) {
        TowerAchievement* r = nullptr;
        for (TowerAchievement& t : Towers)
            if (t.Number() == p.number) r = &t;
        // Compares the record with what was asked for. If difficulty 3 was requested and the list
        // still shows 1, the save did not take, even though the record was already unlocked.
        if (!r || !r->IsUnlocked() || r->Difficulty() < p.difficulty) {
            engine::Log::Warning("achievements: could not store the tower record " +
                                 std::to_string(p.number));
            return;
        }
        // The Periodic record is stored without an event of its own; achievement 5, whose
        // condition is that one tower, is announced separately.
        if (onAchievementE.HasSubscribers() && r->Type() != _TowerType::Periodic)
            onAchievementE.Raise(*r);
        return;
    }
    Achievement* a = GetAchievement(p.number);
    if (!a) return;
    if (!a->IsUnlocked() || a->Difficulty() < p.difficulty) {
        engine::Log::Warning("achievements: could not store the unlock of " + a->Name());
        return;
    }
    // The catalogue leaves icons at 0, and they belong to the scene, so the icon is looked up just
    // before the subscribers receive the entry.
    a->SetIcon(AchievementDB::GetAchievementIcon(p.number));
    engine::Log::Info("Achievement Unlocked - " + a->Name());
    if (onAchievementE.HasSubscribers()) onAchievementE.Raise(*a);
}

void AchievementManager::Together(const std::function<void()>& body) {
    // An inner call joins the open batch: its unlocks land in the same transaction and queue, and
    // the outermost call announces them.
    if (batchDepth_ > 0) {
        body();
        return;
    }
    ++batchDepth_;
    pending_.clear();
    engine::Store::Get().Transaction([&body] {
        body();
        return true;
    });
    // Closed before anything is announced, so a subscriber that unlocks something in turn starts
    // afresh instead of adding to a finished batch.
    --batchDepth_;
    // The lists show what the store holds now: all of the batch, or none of it.
    UnlockableArchive::LoadUnlockables(AchievementKey, Achievements);
    UnlockableArchive::LoadUnlockables(TowerKey, Towers);
    // Moved to a local list because a subscriber may start a new batch, which clears pending_
    // during this loop.
    const std::vector<Pending> done = std::move(pending_);
    pending_.clear();
    for (const Pending& p : done) Announce(p);
}

// Can unlock the same entry again on a higher difficulty: one held at 1 is tested anew in a match
// at 2 and, if it passes, is stored and announced at 2.
void AchievementManager::EvaluateCondition(int number, int difficulty, const GameResult& game) {
    const Achievement* a = GetAchievement(number);
    if (!a) return;
    // Already unlocked on at least this difficulty: the condition is not even run.
    if (a->IsUnlocked() && a->Difficulty() >= difficulty) return;
    // The empty check comes first because calling an empty std::function throws. The entry is not
    // used after the unlock, which may reload the list.
    if (a->Condition() && a->Condition()(game)) UnlockAchievement(number, difficulty);
}

void AchievementManager::ProcessScoreAchivements(int difficulty, GameResult& game) {
    // The score must be set before the two score rows, 18 and 19, are tested; a score of 1,000,000
    // passes both.
    game.Score = ZorScoreManager::GetScore();
    EvaluateCondition(18, difficulty, game);
    EvaluateCondition(19, difficulty, game);
}

void AchievementManager::LoadAchievements() {
    UnlockableArchive::LoadUnlockables(AchievementKey, Achievements);
}

void AchievementManager::LoadTowerAchievements() {
    UnlockableArchive::LoadUnlockables(TowerKey, Towers);
}

void AchievementManager::ResetAchievements() {
    UnlockableArchive::ResetUnlockables(AchievementKey, Achievements);
}

void AchievementManager::ResetTowerAchievements() {
    UnlockableArchive::ResetUnlockables(TowerKey, Towers);
}

void AchievementManager::ResetUserAchievements() {
    if (!instance) return;
    // Both lists go together: a failed store leaves both as they were.
    engine::Store::Get().Transaction([] {
        return UnlockableArchive::DeleteUnlockables(AchievementKey, Achievements) &&
               UnlockableArchive::DeleteUnlockables(TowerKey, Towers);
    });
    // Reloads after success and failure alike, so the lists again show what the store holds.
    instance->LoadAchievements();
    instance->LoadTowerAchievements();
}

}  // namespace Zorvat
