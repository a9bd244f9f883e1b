#include "engine/storage/SqliteStore.h"

#include <sqlite3.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>
#include <utility>

#include "engine/log/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

// Companion files SQLite keeps beside the database; they move with it when it is set aside.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

constexpr const char* kSql[] = {
    /* kSelect     */ "SELECT type, value FROM kv WHERE key = ?1",
    /* kHas        */ "SELECT 1 FROM kv WHERE key = ?1",
    /* kUpsert     */
    "INSERT INTO kv(key, type, value) VALUES(?1, ?2, ?3) "
    "ON CONFLICT(key) DO UPDATE SET type = excluded.type, value = excluded.value",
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

enum class OpenStatus { Ok, Corrupt, Transient };

// Errors that say nothing about the file's contents: the file is kept where it is.
bool IsTransient(int rc) {
    switch (rc & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
        case SQLITE_PERM:
            return true;
        default:
            return false;
    }
}

std::string Describe(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg + " (code " + std::to_string(rc) + ")";
}

struct OpenResult {
    sqlite3* db = nullptr;
    OpenStatus status = OpenStatus::Transient;
    std::string reason;
};

OpenResult Fail(sqlite3* db, int rc, const std::string& what) {
    OpenResult r;
    r.status = IsTransient(rc) ? OpenStatus::Transient : OpenStatus::Corrupt;
    r.reason = what + ": " + Describe(db, rc);
    // The probing connection has checkpoint-on-close disabled, so closing it leaves any
    // -wal file untouched for the copy that is set aside.
    sqlite3_close_v2(db);
    return r;
}

// Runs a statement without parameters and collects the first column of its first row.
int ExecFirst(sqlite3* db, const char* sql, std::string* firstValue) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    bool first = true;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        if (first && firstValue) {
            const unsigned char* t = sqlite3_column_text(st, 0);
            *firstValue = t ? reinterpret_cast<const char*>(t) : "";
        }
        first = false;
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

OpenResult TryOpen(const std::string& path, int busyTimeoutMs) {
    std::error_code ec;
    const bool existed = fs::exists(fs::symlink_status(path, ec));

    sqlite3* db = nullptr;
    int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                             nullptr);
    if (rc != SQLITE_OK) {
        OpenResult r = Fail(db, rc, "open");
        // A file that exists but cannot be opened is unreadable; a missing one is not ours.
        if (!existed) r.status = OpenStatus::Transient;
        if (existed && (rc & 0xff) == SQLITE_PERM) r.status = OpenStatus::Corrupt;
        return r;
    }
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, busyTimeoutMs);

    std::string check;
    rc = ExecFirst(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return Fail(db, rc, "integrity check");
    if (check != "ok") {
        OpenResult r = Fail(db, SQLITE_CORRUPT, "integrity check");
        r.status = OpenStatus::Corrupt;
        r.reason = "integrity check: " + check;
        return r;
    }

    std::string mode;
    rc = ExecFirst(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return Fail(db, rc, "journal mode");
    if (mode != "wal") {
        Log::Warning("storage: '" + path + "' could not be put in WAL mode (mode is '" + mode +
                     "')");
    }
    rc = ExecFirst(db,
                   "CREATE TABLE IF NOT EXISTS kv ("
                   "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                   nullptr);
    if (rc != SQLITE_OK) return Fail(db, rc, "create table");

    OpenResult r;
    r.db = db;
    r.status = OpenStatus::Ok;
    return r;
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y%m%d-%H%M%S", &tm);
    return buf;
}

bool AnyExists(const std::string& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (const char* suffix : kCompanions) {
        if (fs::exists(fs::symlink_status(base + suffix, ec))) return true;
    }
    return false;
}

// Renames path and its companions to path.corrupt-YYYYmmdd-HHMMSS[-N](+suffix).
// Returns the new name of the main file, or "" (after logging) when a rename failed.
std::string MoveAside(const std::string& path) {
    std::string target = path + ".corrupt-" + Timestamp();
    for (int n = 1; AnyExists(target); ++n) {
        target = path + ".corrupt-" + Timestamp() + "-" + std::to_string(n);
    }
    std::error_code ec;
    if (fs::exists(fs::symlink_status(path, ec))) {
        fs::rename(path, target, ec);
        if (ec) {
            Log::Warning("storage: could not move '" + path + "' aside to '" + target +
                         "': " + ec.message());
            return "";
        }
    }
    for (const char* suffix : kCompanions) {
        const std::string from = path + suffix;
        if (!fs::exists(fs::symlink_status(from, ec))) continue;
        fs::rename(from, target + suffix, ec);
        if (ec) {
            Log::Warning("storage: could not move '" + from + "' aside to '" + target + suffix +
                         "': " + ec.message());
            return "";
        }
    }
    return target;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, Options options) {
    OpenResult r = TryOpen(path, options.busyTimeoutMs);
    if (r.status == OpenStatus::Corrupt) {
        const std::string aside = MoveAside(path);
        if (aside.empty()) {
            Log::Warning("storage: store file '" + path + "' is unreadable or corrupt (" +
                         r.reason + ") and could not be moved aside");
            return nullptr;
        }
        Log::Warning("storage: store file '" + path + "' is unreadable or corrupt (" + r.reason +
                     "); kept as '" + aside + "', starting a fresh store");
        r = TryOpen(path, options.busyTimeoutMs);
    }
    if (r.status != OpenStatus::Ok) {
        Log::Warning("storage: could not open store file '" + path + "': " + r.reason);
        return nullptr;
    }

    std::unique_ptr<SqliteStore> store(new SqliteStore(path, r.db));
    std::string error;
    if (!store->PrepareAll(&error)) {
        // The table exists but is not ours (wrong columns): set the file aside like a corrupt
        // one. The probing connection still has checkpoint-on-close disabled.
        store.reset();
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

SqliteStore::SqliteStore(std::string path, sqlite3* db) : path_(std::move(path)), db_(db) {}

SqliteStore::~SqliteStore() {
    if (!levelFailed_.empty() && !aborted_) {
        Log::Warning("storage: store closed inside a transaction; its writes were rolled back");
        Run(kRollback);
    }
    for (sqlite3_stmt*& st : stmts_) {
        sqlite3_finalize(st);
        st = nullptr;
    }
    sqlite3_close_v2(db_);
}

bool SqliteStore::PrepareAll(std::string* error) {
    static_assert(sizeof kSql / sizeof kSql[0] == kStmtCount);
    for (int i = 0; i < kStmtCount; ++i) {
        int rc = sqlite3_prepare_v3(db_, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &stmts_[i],
                                    nullptr);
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

int SqliteStore::Run(Stmt which) {
    sqlite3_stmt* st = stmts_[which];
    int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

void SqliteStore::WriteFailed(const char* op, const std::string& key, int rc) {
    Warn(op, key, rc);
    if (levelFailed_.empty()) return;
    levelFailed_.back() = true;
    if (sqlite3_get_autocommit(db_)) {
        // SQLite gave up the whole transaction (disk full, I/O error): refuse every further
        // write until the caller ends it, or they would be committed one by one.
        aborted_ = true;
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
        const int valueType = sqlite3_column_type(st, 1);
        switch (sqlite3_column_int(st, 0)) {
            case static_cast<int>(ValueType::Int): {
                const sqlite3_int64 v = sqlite3_column_int64(st, 1);
                if (valueType == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
                    v <= std::numeric_limits<int>::max()) {
                    out = StoredValue{static_cast<int>(v)};
                }
                break;
            }
            case static_cast<int>(ValueType::Float):
                // SQLite stores NaN as NULL.
                if (valueType == SQLITE_NULL) {
                    out = StoredValue{std::numeric_limits<float>::quiet_NaN()};
                } else if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER) {
                    out = StoredValue{static_cast<float>(sqlite3_column_double(st, 1))};
                }
                break;
            case static_cast<int>(ValueType::String):
                if (valueType == SQLITE_TEXT) {
                    const unsigned char* t = sqlite3_column_text(st, 1);
                    const int n = sqlite3_column_bytes(st, 1);
                    out = StoredValue{std::string(reinterpret_cast<const char*>(t), n)};
                }
                break;
            default:
                break;  // unknown type tag: the key exists but holds nothing readable
        }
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
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(st, 0)));
    }
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_DONE) Warn("key listing", prefix, rc);
    return keys;
}

bool SqliteStore::HasKey(const std::string& key) const {
    sqlite3_stmt* st = stmts_[kHas];
    sqlite3_bind_text(st, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
    const int rc = sqlite3_step(st);
    sqlite3_reset(st);
    sqlite3_clear_bindings(st);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Warn("key test", key, rc);
    return rc == SQLITE_ROW;
}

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
    const int rc = Run(levelFailed_.empty() ? kBegin : kSavepoint);
    if (rc != SQLITE_OK) {
        Warn("begin transaction", "", rc);
        return false;
    }
    levelFailed_.push_back(false);
    return true;
}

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
        Rollback();
        Log::Warning("storage: commit refused: a write in the transaction failed; rolled back");
        return false;
    }
    if (levelFailed_.size() > 1) {
        const int rc = Run(kRelease);
        levelFailed_.pop_back();
        if (rc != SQLITE_OK) {
            Warn("release savepoint", "", rc);
            levelFailed_.back() = true;
            return false;
        }
        return true;
    }
    const int rc = Run(kCommit);
    levelFailed_.pop_back();
    if (rc != SQLITE_OK) {
        Warn("commit", "", rc);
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
        rc = Run(kRollbackTo);
        if (rc == SQLITE_OK) rc = Run(kRelease);
    } else {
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
