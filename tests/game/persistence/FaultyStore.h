// A key-value store for tests that records every write and can fail the k-th one, either as a
// refused write (as a full disk does to the SQLite store) or by throwing.
#pragma once
#include <map>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/KeyValueStore.h"

// Keeps the data in a map and passes each Write and DeleteKey through Count, which numbers it and
// decides whether it lands, is dropped or throws. A refusal is not reported to the caller at once:
// it marks the innermost open level, whose Commit then restores the snapshot taken by Begin and
// returns false. DeleteAll bypasses the count.
class FaultyStore final : public engine::KeyValueStore {
  public:
    enum class Fault { None, Refuse, Throw };

    Fault fault = Fault::None;
    int failAt = 0;  // 1-based number of the write that fails
    int writes = 0;
    std::vector<std::pair<std::string, engine::ValueType>> written;  // in order
    std::map<std::string, engine::StoredValue> data;

    // Restarts the numbering but leaves data and open levels alone. With k = 0 no write fails,
    // since Count increments before it compares.
    void FailAt(int k, Fault f) {
        failAt = k;
        fault = f;
        writes = 0;
        written.clear();
    }

    bool HasKey(const std::string& key) const override { return data.count(key) != 0; }
    std::vector<std::string> Keys(const std::string& prefix) const override {
        std::vector<std::string> out;
        for (const auto& [k, v] : data)
            if (k.compare(0, prefix.size(), prefix) == 0) out.push_back(k);
        return out;
    }
    void DeleteKey(const std::string& key) override {
        if (!Count(key)) return;
        data.erase(key);
    }
    void DeleteAll() override { data.clear(); }

    bool Begin() override {
        levels_.push_back({data, false});
        return true;
    }
    bool Commit() override {
        if (levels_.empty()) return false;
        Level top = std::move(levels_.back());
        levels_.pop_back();
        if (!top.failed) return true;
        // The whole snapshot comes back, not just the refused key: with failAt 3, writes 1, 2 and
        // 4 are undone too.
        data = std::move(top.before);
        return false;
    }
    bool Rollback() override {
        if (levels_.empty()) return false;
        data = std::move(levels_.back().before);
        levels_.pop_back();
        return true;
    }
    int TransactionDepth() const override { return static_cast<int>(levels_.size()); }

  protected:
    std::optional<engine::StoredValue> Read(const std::string& key) const override {
        auto it = data.find(key);
        if (it == data.end()) return std::nullopt;
        return it->second;
    }
    void Write(const std::string& key, const engine::StoredValue& value) override {
        if (!Count(key)) return;
        data.insert_or_assign(key, value);
        // Lists only writes that landed, and a rollback does not remove them. The cast needs
        // StoredValue's alternatives in the order of ValueType.
        written.emplace_back(key, static_cast<engine::ValueType>(value.index()));
    }

  private:
    struct Level {
        std::map<std::string, engine::StoredValue> before;
        bool failed = false;
    };
    // Counts a write; false when this one is refused.
    bool Count(const std::string& key) {
        ++writes;
        if (fault == Fault::None || writes != failAt) return true;
        // The level stays open and unmarked, so undoing the earlier writes takes a Rollback by the
        // caller.
        if (fault == Fault::Throw) throw std::runtime_error("write " + key + " failed");
        if (!levels_.empty()) levels_.back().failed = true;
        return false;
    }
    std::vector<Level> levels_;
};
