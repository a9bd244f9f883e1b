/*
 * Builds the typed getters and the transaction helpers on the hooks a backend supplies. The
 * getters go through Read and fall back to the default when the key is absent or holds another
 * type, without converting. Transaction and TransactionScope both pair one successful Begin with
 * one Commit or Rollback.
 */
#include "engine/storage/KeyValueStore.h"

#include <exception>

#include "engine/log/Log.h"

namespace engine {

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
    auto v = Read(key);
    if (v && std::holds_alternative<int>(*v)) return std::get<int>(*v);
    return defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
    auto v = Read(key);
    if (v && std::holds_alternative<float>(*v)) return std::get<float>(*v);
    return defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key,
                                     const std::string& defaultValue) const {
    auto v = Read(key);
    if (v && std::holds_alternative<std::string>(*v)) return std::get<std::string>(std::move(*v));
    return defaultValue;
}

std::optional<ValueType> KeyValueStore::TypeOf(const std::string& key) const {
    auto v = Read(key);
    if (!v) return std::nullopt;
    return static_cast<ValueType>(v->index());
}

// The result is that of Commit, so a body that returned true can still yield false.
bool KeyValueStore::Transaction(const std::function<bool()>& body) {
    if (!Begin()) {
        Log::Warning("storage: could not begin a transaction; its writes were not made");
        return false;
    }
    bool ok = false;
    try {
        ok = body();
    } catch (const std::exception& e) {
        Log::Warning(std::string("storage: transaction body threw (") + e.what() +
                     "); rolled back");
        Rollback();
        return false;
    } catch (...) {
        Log::Warning("storage: transaction body threw; rolled back");
        Rollback();
        return false;
    }
    if (!ok) {
        Rollback();
        return false;
    }
    return Commit();
}

// If Begin fails, active_ stays false: Commit and Rollback return false and the destructor does
// nothing.
TransactionScope::TransactionScope(KeyValueStore& store) : store_(store) {
    active_ = store_.Begin();
}

TransactionScope::~TransactionScope() {
    if (active_) store_.Rollback();
}

bool TransactionScope::Commit() {
    if (!active_) return false;
    // Cleared before the store is called, so that the destructor cannot roll back after a failed
    // Commit; with nested transactions that would undo the enclosing level.
    active_ = false;
    return store_.Commit();
}

bool TransactionScope::Rollback() {
    if (!active_) return false;
    active_ = false;
    return store_.Rollback();
}

}  // namespace engine
