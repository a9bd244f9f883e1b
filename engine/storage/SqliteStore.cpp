/*
 * Keeps typed values in the kv table of one SQLite file through a fixed set of prepared
 * statements. Open yields a store with its statements ready, replacing a damaged or foreign file
 * with a fresh one on the way. Reads and writes share those statements, so each use ends with a
 * reset and cleared bindings. Transactions nest: the outermost level is a real SQLite transaction,
 * deeper ones are savepoints, and levelFailed_ holds a flag per level. A failed write marks its
 * level, so that Commit rolls it back, while aborted_ blocks writes once SQLite has dropped the
 * whole transaction.
 */
#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <utility>

#include "engine/log/Log.h"
#include "engine/storage/SqliteOpen.h"

namespace engine {
namespace {

using namespace sqlite_open;

// Indexed by the Stmt enum, so both lists must keep the same order; the static_assert in
// PrepareAll checks the count alone. kKeys compares with substr instead of LIKE, so % and _ in a
// prefix are plain characters, and an empty prefix matches every key because both sides become ''.
// BEGIN IMMEDIATE takes the write lock at once, so a busy file shows up in Begin and not at a
// later write.
constexpr const char* kSql[] = {
    /* kSelect     */ "SELECT type, value FROM kv WHERE key = ?1",
    /* kHas        */ "SELECT 1 FROM kv WHERE key = ?1",
    /* kUpsert     */
    ("INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value"),
    /* kDelete     */ "DELETE FROM kv WHERE key = ?1",
    /* kDeleteAll  */ "DELETE FROM kv",
    /* kBegin      */ "BEGIN IMMEDIATE",
    /* kCommit     */ "COMMIT",
    /* kRollback   */ "ROLLBACK",
    /* kSavepoint  */ "SAVEPOINT zorvat_tx",
    /* kRelease    */ "RELEASE zorvat_tx",
    /* kRollbackTo */ "ROLLBACK TO zorvat_tx",
    /* kKeys       */ "SELECT key FROM kv WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key",
};

// sqlite3_errmsg describes the latest call on the connection, so this has to run before another
// call replaces the text.
std::string Describe(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg + " (code " + std::to_string(rc) + ")";
}

// A write refused for lack of rights or because the file went away under the game.
bool LostAccess(int rc) {
    // The low byte is the primary result code, so extended codes match too:
    // SQLITE_READONLY_DBMOVED is 1032, and 1032 & 0xff is 8, SQLITE_READONLY.
    switch (rc & 0xff) {
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_CANTOPEN:
        case SQLITE_AUTH:
            return true;
        default:
            return false;
    }
}

std::string PlayerText(const std::string& path, const OpenResult& r) {
    switch (r.status) {
        case OpenStatus::ReadOnly:
            return "the saved data in '" + path + "' cannot be written (" + r.reason +
                   "); this run plays on a copy in memory and nothing will be saved";
        case OpenStatus::Denied:
            return "the saved data in '" + path + "' cannot be read (" + r.reason +
                   "); it is left as it is, and this run keeps its data in memory";
        // Also reached by a corrupt or foreign file that could not be moved aside.
        default:
            return "the saved data in '" + path + "' cannot be opened (" + r.reason +
                   "); this run keeps its data in memory and nothing will be saved";
    }
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, Options options,
                                               OpenFailure* failure) {
    OpenResult r = TryOpen(path, options.busyTimeoutMs);
    if (r.status == OpenStatus::Corrupt || r.status == OpenStatus::Foreign) {
        const std::string aside = MoveAside(path);
        if (aside.empty()) {
            Log::Warning("storage: store file '" + path + "' is corrupt (" + r.reason +
                         ") and could not be moved aside");
            if (failure) failure->message = PlayerText(path, r);
            return nullptr;
        }
        Log::Warning("storage: store file '" + path + "' is corrupt (" + r.reason + "); kept as '" +
                     aside + "', starting a fresh store");
        // The move has freed the path, so a new file can be created there. The result goes through
        // the check below, and a second bad file is not moved aside again.
        r = TryOpen(path, options.busyTimeoutMs);
    }
    if (r.status != OpenStatus::Ok) {
        Log::Warning("storage: could not open store file '" + path + "': " + r.reason);
        if (failure) {
            failure->message = PlayerText(path, r);
            failure->readable = r.status == OpenStatus::ReadOnly;
        }
        return nullptr;
    }

    // The store owns r.db from here on: dropping the store closes the connection through the
    // destructor.
    std::unique_ptr<SqliteStore> store(new SqliteStore(path, r.db));
    std::string error;
    if (!store->PrepareAll(&error)) {
        // The table exists but is not ours (wrong columns): set the file aside like a corrupt
        // one. The probing connection still has checkpoint-on-close disabled.
        store.reset();
        // The store is destroyed first so that its own connection is closed before the files are
        // renamed.
        const std::string aside = MoveAside(path);
        if (aside.empty()) return nullptr;
        Log::Warning("storage: store file '" + path + "' has an unexpected layout (" + error +
                     "); kept as '" + aside + "', starting a fresh store");
        r = TryOpen(path, options.busyTimeoutMs);
        if (r.status != OpenStatus::Ok) {
            Log::Warning("storage: could not open store file '" + path + "': " + r.reason);
            return nullptr;
        }
        store.reset(new SqliteStore(path, r.db));
        if (!store->PrepareAll(&error)) {
            Log::Warning("storage: could not prepare store '" + path + "': " + error);
            return nullptr;
        }
    }
    // Healthy: let the last connection checkpoint and remove the WAL when it closes.
    sqlite3_db_config(store->db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
    return store;
}

std::optional<std::vector<std::pair<std::string, StoredValue>>> SqliteStore::ReadAll(
    const std::string& path) {
    return sqlite_open::ReadAll(path);
}

SqliteStore::SqliteStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

// An aborted transaction needs no ROLLBACK, since SQLite has already ended it. Otherwise a single
// ROLLBACK ends all nested levels, because it discards the savepoints too.
SqliteStore::~SqliteStore() {
    if (!levelFailed_.empty() && !aborted_) {
        Log::Warning("storage: store closed inside a transaction; its writes were rolled back");
        Run(kRollback);
    }
    // Statements go before the connection, which sqlite3_close_v2 would otherwise keep alive until
    // the last one is finalized. Entries that PrepareAll did not reach are null, and
    // sqlite3_finalize ignores those.
    for (sqlite3_stmt*& st : stmts_) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    sqlite3_close_v2(db_);
}

// Compiling a statement resolves its table and columns, so a kv table with other column names
// fails here and not at the first read or write. The loop stops at the first error and leaves the
// later entries null.
bool SqliteStore::PrepareAll(std::string* error) {
    static_assert(sizeof kSql / sizeof kSql[0] == kStmtCount);
    for (int i = 0; i < kStmtCount; ++i) {
        int rc =
            sqlite3_prepare_v3(db_, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i], nullptr);
        if (rc != SQLITE_OK) {
            *error = std::string(kSql[i]) + ": " + Describe(db_, rc);
            return false;
        }
    }
    return true;
}

void SqliteStore::Warn(const char* op, const std::string& key, int rc) const {
    Log::Warning(std::string("storage: ") + op + (key.empty() ? "" : " '" + key + "'") +
                 " failed: " + Describe(db_, rc));
}

// The result comes from sqlite3_step; the reset then ends the statement so that it can be bound
// and run again, and clearing the bindings releases the copied key and value. Only SQLITE_DONE
// counts as success, so a statement that yields a row would be reported as failed.
int SqliteStore::Run(Stmt which) {
    sqlite3_stmt* st = stmts_[which];
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqliteStore::WriteFailed(const char* op, const std::string& key, int rc) {
    Warn(op, key, rc);
    if (LostAccess(rc) && !toldLostAccess_) {
        // Once per run, not once per write: the player is told, the log keeps the details.
        toldLostAccess_ = true;
        if (onProblem)
            onProblem("the saved data in '" + path_ + "' can no longer be written (" +
                      Describe(db_, rc) + "); what the game saves from now on is lost");
    }
    // Outside a transaction there is no level to mark: the failed statement was a transaction of
    // its own.
    if (levelFailed_.empty()) return;
    levelFailed_.back() = true;
    if (sqlite3_get_autocommit(db_)) {
        // SQLite gave up the whole transaction (disk full, I/O error): refuse every further
        // write until the caller ends it, or they would be committed one by one.
        aborted_ = true;
        // With two levels open, {false, false} becomes {true, true}. The caller still has to end
        // both levels with Commit or Rollback, and the last of these calls clears aborted_.
        levelFailed_.assign(levelFailed_.size(), true);
    }
}

bool SqliteStore::WritesRefused(const char* op, const std::string& key) const {
    if (!aborted_) return false;
    Log::Warning(std::string("storage: ") + op + " '" + key +
                 "' dropped: the transaction was already aborted");
    return true;
}

std::optional<StoredValue> SqliteStore::Read(const std::string& key) const {
    sqlite3_stmt* st = stmts_[kSelect];
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    std::optional<StoredValue> out;
    int rc = sqlite3_step(st);
    if (rc == SQLITE_ROW) {
        // Decoded before the reset, because column data is valid only until then.
        out = DecodeValue(st, 0, 1);
        // A found row is a normal result; without this the check below would log it as a failure.
        rc = SQLITE_DONE;
    }
    if (rc != SQLITE_DONE) Warn("read", key, rc);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return out;
}

void SqliteStore::Write(const std::string& key, const StoredValue& value) {
    if (WritesRefused("write", key)) return;
    sqlite3_stmt* st = stmts_[kUpsert];
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    // The tag is the position in the variant, so int, float and string must stay at 0, 1 and 2;
    // another order would change the meaning of files already written.
    sqlite3_bind_int(st, 2, static_cast<int>(value.index()));
    if (const int* i = std::get_if<int>(&value)) {
        sqlite3_bind_int64(st, 3, *i);
    } else if (const float* f = std::get_if<float>(&value)) {
        sqlite3_bind_double(st, 3, static_cast<double>(*f));
    } else {
        const std::string& s = std::get<std::string>(value);
        sqlite3_bind_text(st, 3, s.data(), static_cast<int>(s.size()), SQLITE_TRANSIENT);
    }
    const int rc = Run(kUpsert);
    if (rc != SQLITE_OK) WriteFailed("write", key, rc);
}

std::vector<std::string> SqliteStore::Keys(const std::string& prefix) const {
    std::vector<std::string> keys;
    sqlite3_stmt* st = stmts_[kKeys];
    sqlite3_bind_text(st, 1, prefix.data(), static_cast<int>(prefix.size()), SQLITE_TRANSIENT);
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // The text is fetched before its size, so that sqlite3_column_bytes counts the bytes of
        // this same UTF-8 form.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    // After an error part way through, the keys gathered so far are still returned.
    if (rc != SQLITE_DONE) Warn("key listing", prefix, rc);
    return keys;
}

// A failed lookup is logged and then answers false, just like a missing key.
bool SqliteStore::HasKey(const std::string& key) const {
    sqlite3_stmt* st = stmts_[kHas];
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Warn("key test", key, rc);
    return rc == SQLITE_ROW;
}

// Deleting a key that does not exist also ends in SQLITE_DONE, so it counts as a success.
void SqliteStore::DeleteKey(const std::string& key) {
    if (WritesRefused("delete", key)) return;
    sqlite3_bind_text(stmts_[kDelete], 1, key.data(), static_cast<int>(key.size()),
                      SQLITE_TRANSIENT);
    const int rc = Run(kDelete);
    if (rc != SQLITE_OK) WriteFailed("delete", key, rc);
}

void SqliteStore::DeleteAll() {
    if (WritesRefused("delete all", "*")) return;
    const int rc = Run(kDeleteAll);
    if (rc != SQLITE_OK) WriteFailed("delete all", "", rc);
}

bool SqliteStore::Begin() {
    if (aborted_) {
        Log::Warning("storage: begin refused: the enclosing transaction was aborted");
        return false;
    }
    // Begin, Begin, Commit, Commit runs BEGIN, SAVEPOINT, RELEASE, COMMIT. The savepoints can
    // share one name because SQLite picks the most recent match.
    const int rc = Run(levelFailed_.empty() ? kBegin : kSavepoint);
    if (rc != SQLITE_OK) {
        Warn("begin transaction", "", rc);
        return false;
    }
    // Pushed only on success: after a refused Begin the caller must not call Commit or Rollback,
    // which would end the enclosing level instead.
    levelFailed_.push_back(false);
    return true;
}

// Once a level is open, each path through here removes it, even when the result is false. A
// Rollback after a failed Commit would therefore hit the next outer level.
bool SqliteStore::Commit() {
    if (levelFailed_.empty()) {
        Log::Warning("storage: Commit without Begin");
        return false;
    }
    if (aborted_) {
        levelFailed_.pop_back();
        if (levelFailed_.empty()) aborted_ = false;
        Log::Warning("storage: commit refused: the transaction was aborted by an earlier error");
        return false;
    }
    if (levelFailed_.back()) {
        // Undoes this level alone; an outer level keeps its own flag and can still commit.
        Rollback();
        Log::Warning("storage: commit refused: a write in the transaction failed; rolled back");
        return false;
    }
    if (levelFailed_.size() > 1) {
        const int rc = Run(kRelease);
        levelFailed_.pop_back();
        if (rc != SQLITE_OK) {
            Warn("release savepoint", "", rc);
            // The writes of the inner level are still pending in the outer one, so marking that
            // makes its Commit roll them back.
            levelFailed_.back() = true;
            return false;
        }
        return true;
    }
    const int rc = Run(kCommit);
    levelFailed_.pop_back();
    if (rc != SQLITE_OK) {
        Warn("commit", "", rc);
        // A COMMIT refused as busy leaves the transaction open. It is ended here, or the next
        // Begin would run BEGIN inside it and fail.
        if (!sqlite3_get_autocommit(db_)) Run(kRollback);
        return false;
    }
    return true;
}

bool SqliteStore::Rollback() {
    if (levelFailed_.empty()) {
        Log::Warning("storage: Rollback without Begin");
        return false;
    }
    if (aborted_) {  // SQLite already undid everything
        levelFailed_.pop_back();
        if (levelFailed_.empty()) aborted_ = false;
        return true;
    }
    int rc;
    if (levelFailed_.size() > 1) {
        // ROLLBACK TO undoes the writes but keeps the savepoint itself; RELEASE then removes it,
        // so that SQLite's nesting matches levelFailed_ again.
        rc = Run(kRollbackTo);
        if (rc == SQLITE_OK) rc = Run(kRelease);
    } else {
        // ROLLBACK is an error when no transaction is active, so it is skipped if SQLite has
        // already ended this one.
        rc = sqlite3_get_autocommit(db_) ? SQLITE_OK : Run(kRollback);
    }
    levelFailed_.pop_back();
    if (rc != SQLITE_OK) {
        Warn("rollback", "", rc);
        return false;
    }
    return true;
}

}  // namespace engine
