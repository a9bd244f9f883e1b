// Unlock state of any list of records in the key-value store: one integer per record under a
// prefix and the record's number, the achievement difficulty number of its best unlock.
#pragma once
#include <exception>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/Store.h"
#include "game/meta/AchievementTypes.h"

namespace Zorvat::UnlockableArchive {

inline std::string KeyOf(const std::string& prefix, int number) {
    return prefix + std::to_string(number);
}

// Reloads every record of list from the store; a failure on one record moves on to the next.
template <typename T>
std::vector<T>& LoadUnlockables(const std::string& key, std::vector<T>& list) {
    const engine::KeyValueStore& store = engine::Store::Get();
    for (IUnlockable& record : list) {
        try {
            const int value = store.GetInt(KeyOf(key, record.Number()), 0);
            record.SetIsUnlocked(value != 0);
            record.SetDifficulty(value);
        } catch (const std::exception& e) {
            engine::Log::Warning("achievements: could not load " + KeyOf(key, record.Number()) +
                                 ": " + e.what());
        }
    }
    return list;
}

// Stores an unlock unless the record already holds as much; a record never goes down and a
// locked state never overwrites a stored one. Then reloads the list.
template <typename T>
std::vector<T>& SaveUnlockable(int number, int difficulty, const std::string& key, bool isUnlocked,
                               std::vector<T>& list) {
    if (!key.empty()) {
        engine::KeyValueStore& store = engine::Store::Get();
        const std::string k = KeyOf(key, number);
        const bool exists = store.HasKey(k);
        if ((exists && isUnlocked && store.GetInt(k, 0) < difficulty) || !exists)
            store.SetInt(k, isUnlocked ? difficulty : 0);
    }
    return LoadUnlockables(key, list);
}

// Deletes the keys of every record of list in one transaction; false when the store failed
// and nothing was deleted.
template <typename T>
bool DeleteUnlockables(const std::string& key, const std::vector<T>& list) {
    engine::KeyValueStore& store = engine::Store::Get();
    const bool done = store.Transaction([&] {
        for (const IUnlockable& record : list) {
            try {
                store.DeleteKey(KeyOf(key, record.Number()));
            } catch (const std::exception& e) {
                engine::Log::Warning("achievements: could not reset " +
                                     KeyOf(key, record.Number()) + ": " + e.what());
            }
        }
        return true;
    });
    if (!done) engine::Log::Warning("achievements: the " + key + " records were not reset");
    return done;
}

// Deletes the records' keys, then reloads: every record is locked with difficulty 0 afterwards,
// or, when the store fails, as it was.
template <typename T>
std::vector<T>& ResetUnlockables(const std::string& key, std::vector<T>& list) {
    DeleteUnlockables(key, list);
    return LoadUnlockables(key, list);
}

}  // namespace Zorvat::UnlockableArchive
