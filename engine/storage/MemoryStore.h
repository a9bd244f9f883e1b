// In-memory key-value store with the same semantics as SqliteStore (typed values,
// nested transactions). Used by tests and as the fallback when no store file is open.
#pragma once

#include <map>
#include <vector>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class MemoryStore final : public KeyValueStore {
public:
    bool HasKey(const std::string& key) const override;
    std::vector<std::string> Keys(const std::string& prefix) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    bool Begin() override;
    bool Commit() override;
    bool Rollback() override;
    int TransactionDepth() const override { return static_cast<int>(snapshots_.size()); }

    size_t Size() const { return data_.size(); }

protected:
    std::optional<StoredValue> Read(const std::string& key) const override;
    void Write(const std::string& key, const StoredValue& value) override;

private:
    std::map<std::string, StoredValue> data_;
    // One snapshot of data_ per open transaction level, taken at its Begin.
    std::vector<std::map<std::string, StoredValue>> snapshots_;
};

}  // namespace engine
