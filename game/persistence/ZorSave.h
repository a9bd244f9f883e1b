// The saved match in the key-value store: written after every cleared wave, read back when the
// player resumes from the main menu. One match is saved at a time; "SaveExist" says whether
// there is one. The whole save is one store transaction, so a crash or a failed write in the
// middle leaves the previous save as it was.
#pragma once
#include "engine/event/Event.h"

namespace engine {
class KeyValueStore;
}

namespace Zorvat {

class ZorSave {
  public:
    using LoadHandler = engine::Event<>::Handler;
    static inline engine::Event<> onLoadE;  // raised after a resume

    // Limits of what a resume accepts from a store (one written by another version, or edited).
    static constexpr int kMaxTowers = 4096;
    static constexpr int kMaxClassicWaveIndex = 199;  // a hundred and forty-five boss waves
    static constexpr int kMaxAmount = 1000000000;     // gold, mana, lives

    // Writes the save into the process store; nothing in a campaign or without save and load.
    static void Save();
    // The same into a given store; true when the save was committed.
    static bool Save(engine::KeyValueStore& store);
    // Rebuilds the saved match into the running scene; false when there is no save.
    static bool Load();
    static bool Load(const engine::KeyValueStore& store);

    // Before the map loads: mode, difficulty and the four flags into ZorMode.
    static void LoadMode();
    // What the resume screen shows.
    static int LoadMap();
    static int LoadGameMode();
    static int LoadDifficulty();
    static int LoadGold();
    static int LoadLife();
    static int LoadWave();

    static bool IsSaveExist();
    static bool SaveExist() { return IsSaveExist(); }
    // Deletes "SaveExist" only; the other keys stay until the next save overwrites them.
    static void ClearSave();
};

}  // namespace Zorvat
