// The key-value store on disk: one SQLite file in WAL mode holding one table
//     kv(key TEXT PRIMARY KEY, type INTEGER, value)
// with type 0 int (INTEGER), 1 float (REAL), 2 string (TEXT). Every statement is prepared
// once at open and bound with parameters; no SQL is ever built from keys or values.
//
// Opening checks the file (PRAGMA quick_check, schema). A file that is unreadable or corrupt
// is moved aside, never deleted: it is renamed "<name>.corrupt-YYYYmmdd-HHMMSS" together with
// its "-wal", "-shm" and "-journal" companions (renamed to the new name plus the same suffix,
// so the copy stays openable), a warning goes to the engine log and a fresh file is created.
// A file that is only busy (locked by another process) is left alone and Open fails.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqliteStore final : public KeyValueStore {
public:
    struct Options {
        int busyTimeoutMs = 2000;  // how long a locked file is waited for, per statement
    };

    // Opens (creating when missing) the store file at path; its directory must exist.
    // Returns nullptr, after logging a warning, when no usable file could be opened.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, Options options);
    static std::unique_ptr<SqliteStore> Open(const std::string& path) {
        return Open(path, Options{});
    }

    ~SqliteStore() override;

    const std::string& Path() const { return path_; }

    bool HasKey(const std::string& key) const override;
    std::vector<std::string> Keys(const std::string& prefix) const override;
    void DeleteKey(const std::string& key) override;
    void DeleteAll() override;

    bool Begin() override;
    bool Commit() override;
    bool Rollback() override;
    int TransactionDepth() const override { return static_cast<int>(levelFailed_.size()); }

protected:
    std::optional<StoredValue> Read(const std::string& key) const override;
    void Write(const std::string& key, const StoredValue& value) override;

private:
    enum Stmt {
        kSelect,
        kHas,
        kUpsert,
        kDelete,
        kDeleteAll,
        kBegin,
        kCommit,
        kRollback,
        kSavepoint,
        kRelease,
        kRollbackTo,
        kKeys,
        kStmtCount
    };

    SqliteStore(std::string path, sqlite3* db);
    bool PrepareAll(std::string* error);
    // Steps a statement that returns no rows, then resets it; returns the result code.
    int Run(Stmt which);
    // Records a failed write: logs it and marks the open transaction level as failed.
    void WriteFailed(const char* op, const std::string& key, int rc);
    bool WritesRefused(const char* op, const std::string& key) const;
    void Warn(const char* op, const std::string& key, int rc) const;

    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* stmts_[kStmtCount] = {};
    std::vector<bool> levelFailed_;  // one entry per open transaction level
    bool aborted_ = false;           // SQLite rolled the whole transaction back on an error
};

}  // namespace engine
