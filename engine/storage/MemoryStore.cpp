/*
 * Keeps the values in a sorted map that writes change directly, with transactions done by copying:
 * Begin saves the whole map, Rollback puts the latest copy back and Commit drops it.
 */
#include "engine/storage/MemoryStore.h"

#include "engine/log/Log.h"

namespace engine {

bool MemoryStore::HasKey(const std::string& key) const { return data_.count(key) != 0; }

std::vector<std::string> MemoryStore::Keys(const std::string& prefix) const {
    std::vector<std::string> keys;
    // Sorted order puts keys sharing a prefix side by side: for "b" among "a", "b1", "b2", "c",
    // the walk starts at "b1" and stops at "c".
    for (auto it = data_.lower_bound(prefix); it != data_.end(); ++it) {
        if (it->first.compare(0, prefix.size(), prefix) != 0) break;
        keys.push_back(it->first);
    }
    return keys;
}

void MemoryStore::DeleteKey(const std::string& key) { data_.erase(key); }

void MemoryStore::DeleteAll() { data_.clear(); }

std::optional<StoredValue> MemoryStore::Read(const std::string& key) const {
    auto it = data_.find(key);
    if (it == data_.end()) return std::nullopt;
    return it->second;
}

void MemoryStore::Write(const std::string& key, const StoredValue& value) {
    data_.insert_or_assign(key, value);
}

bool MemoryStore::Begin() {
    snapshots_.push_back(data_);
    return true;
}

bool MemoryStore::Commit() {
    if (snapshots_.empty()) {
        Log::Warning("storage: Commit without Begin");
        return false;
    }
    // Only this level's copy goes; an outer Rollback still undoes these writes, since its copy is
    // older.
    snapshots_.pop_back();
    return true;
}

bool MemoryStore::Rollback() {
    if (snapshots_.empty()) {
        Log::Warning("storage: Rollback without Begin");
        return false;
    }
    data_ = std::move(snapshots_.back());
    snapshots_.pop_back();
    return true;
}

}  // namespace engine
