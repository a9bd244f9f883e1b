// The persistent key-value store of the engine: integers, floats and strings under string keys,
// with defaults, key test and key deletion, plus transactions so that writes that belong
// together (a match save, the high-score list) land all or not at all.
//
// Values are typed. A key holds one value of one type; writing a key with another type
// replaces both. Reading a key with another type than it holds gives the caller's default
// (an int key read with GetFloat gives the float default); HasKey is true whatever the type.
//
// Failures of the backing storage (disk full, locked file) never throw and never stop the
// game: they are written to the engine log (engine::Log::Warning), reads then give the
// default and writes are dropped.
//
// All stores are used from the engine's main thread only.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace engine {

enum class ValueType { Int = 0, Float = 1, String = 2 };

// One stored value; the alternative index equals the ValueType.
using StoredValue = std::variant<int, float, std::string>;

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    KeyValueStore() = default;
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    void SetInt(const std::string& key, int value) { Write(key, StoredValue{value}); }
    void SetFloat(const std::string& key, float value) { Write(key, StoredValue{value}); }
    void SetString(const std::string& key, const std::string& value) {
        Write(key, StoredValue{value});
    }

    int GetInt(const std::string& key, int defaultValue = 0) const;
    float GetFloat(const std::string& key, float defaultValue = 0.f) const;
    std::string GetString(const std::string& key, const std::string& defaultValue = "") const;

    // The type of the value under key, or nothing when the key is absent (or unreadable).
    std::optional<ValueType> TypeOf(const std::string& key) const;

    virtual bool HasKey(const std::string& key) const = 0;
    // Every key that starts with prefix ("" for all), in byte order.
    virtual std::vector<std::string> Keys(const std::string& prefix) const = 0;
    virtual void DeleteKey(const std::string& key) = 0;
    virtual void DeleteAll() = 0;

    // Transactions nest: Begin opens a level, Commit keeps that level's writes (they become
    // durable when the outermost level commits), Rollback undoes them. Commit and Rollback
    // without an open level log a warning and return false. A Commit returns false, and
    // undoes its level, when a write inside that level failed.
    virtual bool Begin() = 0;
    virtual bool Commit() = 0;
    virtual bool Rollback() = 0;
    virtual int TransactionDepth() const = 0;

    // Runs body inside Begin/Commit. When body returns false or throws, its writes are rolled
    // back and the old values kept; an exception is logged and not passed on. Returns true
    // when the writes were committed. When Begin fails, body is not run.
    bool Transaction(const std::function<bool()>& body);

protected:
    // Backend hooks. Read gives nothing for an absent key and for a value that cannot be read.
    virtual std::optional<StoredValue> Read(const std::string& key) const = 0;
    virtual void Write(const std::string& key, const StoredValue& value) = 0;
};

// RAII transaction: Begin at construction, Rollback at destruction unless Commit was called.
//     engine::TransactionScope tx(store);
//     store.SetInt("a", 1); store.SetInt("b", 2);
//     tx.Commit();
class TransactionScope {
public:
    explicit TransactionScope(KeyValueStore& store);
    ~TransactionScope();
    TransactionScope(const TransactionScope&) = delete;
    TransactionScope& operator=(const TransactionScope&) = delete;

    bool Active() const { return active_; }  // Begin succeeded and not yet ended
    bool Commit();
    bool Rollback();

private:
    KeyValueStore& store_;
    bool active_ = false;
};

}  // namespace engine
