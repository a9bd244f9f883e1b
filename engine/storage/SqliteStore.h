// The key-value store on disk: one SQLite file in WAL mode holding one table
//     kv(key TEXT PRIMARY KEY, type INTEGER, value)
// with type 0 int (INTEGER), 1 float (REAL), 2 string (TEXT). Every statement is prepared
// once at open and bound with parameters; no SQL is ever built from keys or values.
//
// Opening checks the file before changing anything (rights, PRAGMA quick_check, schema). A file
// that opens and fails its integrity check, or holds another program's tables, is moved aside
// byte for byte, never deleted: it is renamed "<name>.corrupt-YYYYmmdd-HHMMSS" together with
// its "-wal", "-shm" and "-journal" companions (renamed to the new name plus the same suffix,
// so the copy stays openable), a warning goes to the engine log and a fresh file is created.
// A file that may not be read or written, or is only busy (locked by another process), is left
// exactly where it is and Open fails, saying why in `OpenFailure`.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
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

    // Why a file could not be opened, for the player.
    struct OpenFailure {
        std::string message;    // one sentence naming the file and what is wrong
        bool readable = false;  // read-only: its values can still be read (ReadAll)
    };

    // Opens (creating when missing) the store file at path; its directory must exist.
    // Returns nullptr, after logging a warning, when no usable file could be opened.
    static std::unique_ptr<SqliteStore> Open(const std::string& path, Options options,
                                             OpenFailure* failure = nullptr);
    static std::unique_ptr<SqliteStore> Open(const std::string& path) {
        return Open(path, Options{});
    }
    // Every readable value of a store file, read without writing anything; nothing when the
    // file cannot be read.
    static std::optional<std::vector<std::pair<std::string, StoredValue>>> ReadAll(
        const std::string& path);

    // Told once per store when writes start failing for lack of rights (the file was made
    // read-only or removed while the game runs). Every failure is in the engine log too.
    std::function<void(const std::string&)> onProblem;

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
    bool toldLostAccess_ = false;
};

}  // namespace engine
