// The local high-score list: both modes in one list sorted by score, seven entries per mode.
#include <string>

#include "engine/log/Log.h"
#include "engine/storage/Store.h"
#include "game/meta/ZorLeaderBoard.h"

namespace Zorvat {
namespace {
// Builds the store key of one field: index 3 with "_Score" gives "3_Score". Loading and saving
// both go through it, so the two cannot disagree on a key.
std::string Key(size_t i, const char* field) {
    return std::to_string(i) + field;
}
}  // namespace

// Runs once per object, because the flag is set before anything is read. Entries are appended in
// stored order without sorting, so the descending order that the other methods rely on comes from
// SaveLocalList.
void ZorLeaderBoard::LoadLocalList() {
    if (loaded) return;
    loaded = true;
    const auto& store = engine::Store::Get();
    int count = store.GetInt("count", 0);
    // The list never holds more than seven per mode; a damaged count must not stall the game
    // reading millions of missing keys.
    if (count > kMaxStoredCount) {
        engine::Log::Warning("leaderboard: stored count " + std::to_string(count) +
                             " is damaged; reading the first " + std::to_string(kMaxStoredCount));
        count = kMaxStoredCount;
    }
    // A zero or negative count skips the loop and leaves the list empty.
    for (int n = 0; n < count; ++n) {
        const auto i = static_cast<size_t>(n);
        Entry e;
        e.name = store.GetString(Key(i, "_Name"), playerName);
        e.mode = store.GetInt(Key(i, "_Mode"), 0);
        e.map = store.GetInt(Key(i, "_Map"), 0);
        e.order = store.GetInt(Key(i, "_Order"), 0);
        e.rush = store.GetInt(Key(i, "_Rush"), 0);
        e.random = store.GetInt(Key(i, "_Random"), 0);
        e.score = store.GetInt(Key(i, "_Score"), 0);
        e.wave = store.GetInt(Key(i, "_Wave"), 0);
        e.diff = store.GetInt(Key(i, "_Difficulty"), 0);
        e.duration = store.GetInt(Key(i, "_Duration"), 0);
        localList.push_back(e);
    }
}

void ZorLeaderBoard::SaveLocalList() {
    auto& store = engine::Store::Get();
    // The whole list lands or none of it.
    store.Transaction([&] {
        // Entries stored past this count may remain in the store, but loading stops at the count
        // and never reads them.
        store.SetInt("count", static_cast<int>(localList.size()));
        for (size_t i = 0; i < localList.size(); ++i) {
            const Entry& e = localList[i];
            store.SetString(Key(i, "_Name"), e.name);
            store.SetInt(Key(i, "_Mode"), e.mode);
            store.SetInt(Key(i, "_Map"), e.map);
            store.SetInt(Key(i, "_Order"), e.order);
            store.SetInt(Key(i, "_Rush"), e.rush);
            store.SetInt(Key(i, "_Random"), e.random);
            store.SetInt(Key(i, "_Score"), e.score);
            store.SetInt(Key(i, "_Wave"), e.wave);
            store.SetInt(Key(i, "_Difficulty"), e.diff);
            store.SetInt(Key(i, "_Duration"), e.duration);
        }
        return true;
    });
}

// Older results win ties: a new entry goes after every equal score.
int ZorLeaderBoard::GetNewEntryIndex(int score) {
    // With scores 900, 700, 700, 400, a new 700 passes both equal scores and gets index 3, in
    // front of the 400.
    for (size_t i = 0; i < localList.size(); ++i)
        if (localList[i].score < score) return static_cast<int>(i);
    return static_cast<int>(localList.size());
}

// Scans from the end of the descending list, so the first match is the lowest score of that mode
// and, among equal scores, the newest. The index is tested before it is decremented, which ends
// the loop at 0 without unsigned wraparound.
int ZorLeaderBoard::GetLowerstEntryOfType(int type) {
    for (size_t i = localList.size(); i-- > 0;)
        if (localList[i].mode == type) return static_cast<int>(i);
    return -1;
}

// LoadLocalList must have run first, since the save at the end replaces the stored list with the
// one in memory. The new entry goes in before trimming, so an eighth Classic result below the
// other seven is itself the one erased.
void ZorLeaderBoard::InsertToLocalList(const Entry& entry) {
    localList.insert(localList.begin() + GetNewEntryIndex(entry.score), entry);
    int classic = 0;
    for (const Entry& e : localList)
        if (e.mode == 0) ++classic;
    const int others = static_cast<int>(localList.size()) - classic;
    int remove = -1;
    if (entry.mode == 0 && classic > kLocalCapPerMode) remove = GetLowerstEntryOfType(0);
    if (entry.mode != 0 && others > kLocalCapPerMode) remove = GetLowerstEntryOfType(1);
    if (remove >= 1) localList.erase(localList.begin() + remove);
    SaveLocalList();
}

std::vector<Entry> ZorLeaderBoard::GetSpecificLocalList(int type) {
    std::vector<Entry> list;
    for (const Entry& e : localList)
        if (e.mode == type) list.push_back(e);
    return list;
}

// Returns a copy: one mode for type 0 or 1, and both modes together for any other value.
std::vector<Entry> ZorLeaderBoard::GetLocalList(int type) {
    if (type == 0 || type == 1) return GetSpecificLocalList(type);
    return localList;
}

}  // namespace Zorvat
