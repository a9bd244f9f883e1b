/*
 * Writes the running match to a key-value store and brings it back. Saving puts all parts and the
 * exist flag into one transaction; loading checks that flag, restores the parts through one
 * SaveReader, then starts the game. LoadMode restores only the settings, and the small getters
 * read single values for display.
 */
#include "game/persistence/ZorSave.h"

#include "engine/log/Log.h"
#include "engine/storage/Store.h"
#include "game/core/GameControl.h"
#include "game/core/ZorMode.h"
#include "game/persistence/ZorSaveKeys.h"
#include "game/persistence/ZorSaveParts.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat {

using Tessik::GameControl;

void ZorSave::Save() {
    Save(engine::Store::Get());
}

bool ZorSave::Save(engine::KeyValueStore& store) {
    if (ZorMode::InCampaign() || !GameControl::enableSaveLoad) return false;
    const bool committed = store.Transaction([&store] {
        SaveParts::WriteMatch(store);
        SaveParts::WriteTowers(store);
        if (ZorMode::InChaosMode()) SaveParts::WriteChaos(store);
        SaveParts::WriteBoss(store);
        // Written in the same transaction as the parts, so the flag cannot be committed without
        // the match it announces.
        store.SetInt(SaveKeys::kSaveExist, 1);
        return true;
    });
    if (!committed)
        engine::Log::Warning("save: the match was not saved; the previous save is kept");
    return committed;
}

bool ZorSave::Load() {
    return Load(engine::Store::Get());
}

bool ZorSave::Load(const engine::KeyValueStore& store) {
    if (store.GetInt(SaveKeys::kSaveExist, 0) == 0) return false;
    SaveReader in(store);
    SaveParts::LoadMatch(in);
    SaveParts::LoadTowers(in);
    // Mirrors the test in Save, so the mode in force here has to be that of the saved match;
    // LoadMode sets it from the store.
    if (ZorMode::InChaosMode()) SaveParts::LoadChaos(in);
    SaveParts::LoadBoss(in);
    in.Report("resume");
    // Subscribers run after every part is restored but before the game and the wave countdown
    // start.
    if (onLoadE.HasSubscribers()) onLoadE.Raise();
    GameControl::StartGame();
    SpawnManager::StartCountDownToNextWave();
    return true;
}

// Without a save the current settings stay untouched. A missing switch reads as off, and one
// stored as 5 is clamped to 1 and reads as on.
void ZorSave::LoadMode() {
    if (!IsSaveExist()) return;
    const engine::KeyValueStore& store = engine::Store::Get();
    SaveReader in(store);
    ZorMode::SetMode(in.Int(SaveKeys::kMode, 0, 0, 1));
    ZorMode::SetDifficulty(in.Int(SaveKeys::kDifficulty, 0, 0, 4));
    ZorMode::rushMode = in.Int(SaveKeys::kRush, 0, 0, 1) == 1;
    ZorMode::chaosMode = in.Int(SaveKeys::kChaos, 0, 0, 1) == 1;
    ZorMode::randomMode = in.Int(SaveKeys::kRandom, 0, 0, 1) == 1;
    ZorMode::devMode = in.Int(SaveKeys::kGod, 0, 0, 1) == 1;
    in.Report("resume settings");
}

int ZorSave::LoadMap() {
    return engine::Store::Get().GetInt(SaveKeys::kMap, 0);
}
// What the resume screen shows is what a resume restores: the same bounds as Load's.
int ZorSave::LoadGameMode() {
    // This reader is dropped without a Report, so a value clamped for display logs nothing.
    SaveReader in(engine::Store::Get());
    return in.Int(SaveKeys::kMode, 0, 0, 1);
}
int ZorSave::LoadDifficulty() {
    SaveReader in(engine::Store::Get());
    return in.Int(SaveKeys::kDifficulty, 0, 0, 4);
}
int ZorSave::LoadGold() {
    SaveReader in(engine::Store::Get());
    return in.Int(SaveKeys::kGold, 0, 0, kMaxAmount);
}
int ZorSave::LoadLife() {
    // A resume never starts with no lives; a missing count (0 here) keeps the scene's.
    SaveReader in(engine::Store::Get());
    return in.Int(SaveKeys::kLife, 0, 1, kMaxAmount);
}
int ZorSave::LoadWave() {
    SaveReader in(engine::Store::Get());
    return in.Int(SaveKeys::kWaveIdx, 0, 0, SaveParts::LastWaveIndex());
}

bool ZorSave::IsSaveExist() {
    return engine::Store::Get().GetInt(SaveKeys::kSaveExist, 0) != 0;
}

// Removes only the flag. The other keys stay and the getters above still read them, so callers
// should ask IsSaveExist first.
void ZorSave::ClearSave() {
    engine::Store::Get().DeleteKey(SaveKeys::kSaveExist);
}

}  // namespace Zorvat
