#include "engine/storage/SqliteOpen.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <limits>
#include <system_error>

#include "engine/log/Log.h"

namespace engine::sqlite_open {
namespace {

namespace fs = std::filesystem;

// Companion files SQLite keeps beside the database; they move with it when it is set aside.
constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

std::string Describe(sqlite3* db, int rc) {
    std::string msg = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    return msg + " (code " + std::to_string(rc) + ")";
}

// What an error code says about the file.
OpenStatus StatusOf(int rc) {
    switch (rc & 0xff) {
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB:
            return OpenStatus::Corrupt;
        case SQLITE_READONLY:
            return OpenStatus::ReadOnly;
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return OpenStatus::Denied;
        default:
            return OpenStatus::Failed;
    }
}

OpenResult Fail(sqlite3* db, int rc, const std::string& what, OpenStatus status) {
    OpenResult r;
    r.status = status;
    r.reason = what + ": " + Describe(db, rc);
    // The probing connection has checkpoint-on-close disabled, so closing it leaves any
    // -wal file untouched for the copy that is set aside.
    sqlite3_close_v2(db);
    return r;
}

OpenResult Fail(sqlite3* db, int rc, const std::string& what) {
    return Fail(db, rc, what, StatusOf(rc));
}

// Below this much free room an I/O failure is put down to the full disk.
constexpr unsigned long long kLowRoomBytes = 1 << 20;

fs::path FolderOf(const std::string& path) {
    fs::path dir = fs::path(path).parent_path();
    return dir.empty() ? fs::path(".") : dir;
}

// An I/O failure on a disk with (almost) no room left: the cause is the room, and the player
// can do something about that, so the reason says so first.
OpenResult NameFullDisk(OpenResult r, const std::string& path, int rc) {
    const int primary = rc & 0xff;
    if (primary != SQLITE_IOERR && primary != SQLITE_FULL) return r;
    struct statvfs room {};
    const fs::path dir = FolderOf(path);
    if (statvfs(dir.c_str(), &room) != 0) return r;
    const unsigned long long free = static_cast<unsigned long long>(room.f_bavail) *
                                    static_cast<unsigned long long>(room.f_frsize);
    if (free >= kLowRoomBytes) return r;
    const size_t colon = r.reason.find(": ");
    const std::string what = colon == std::string::npos ? r.reason : r.reason.substr(0, colon);
    r.reason = what + ": no room left on the disk (" + std::to_string(free / 1024) +
               " KB free in '" + dir.string() + "'; " +
               (colon == std::string::npos ? r.reason : r.reason.substr(colon + 2)) + ")";
    return r;
}

OpenResult Refuse(OpenStatus status, const std::string& reason) {
    OpenResult r;
    r.status = status;
    r.reason = reason;
    return r;
}

// Runs a statement without parameters and collects the first column of every row.
int ExecColumn(sqlite3* db, const char* sql, std::vector<std::string>* values) {
    sqlite3_stmt* st = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &st, nullptr);
    if (rc != SQLITE_OK) return rc;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        const unsigned char* t = sqlite3_column_text(st, 0);
        if (values) values->push_back(t ? reinterpret_cast<const char*>(t) : "");
    }
    sqlite3_finalize(st);
    return rc == SQLITE_DONE ? SQLITE_OK : rc;
}

bool MayAccess(const std::string& path, int mode) {
    return faccessat(AT_FDCWD, path.c_str(), mode, AT_EACCESS) == 0;
}

// The rights the process needs, checked before SQLite touches anything: a file it may not
// read is not corrupt, and one it may not write must not look like a store that saves.
std::optional<OpenResult> CheckRights(const std::string& path) {
    std::error_code ec;
    const fs::file_status st = fs::status(path, ec);
    const bool exists = fs::exists(st);
    if (exists && !fs::is_regular_file(st)) return Refuse(OpenStatus::Failed, "not a regular file");
    if (exists && !MayAccess(path, R_OK))
        return Refuse(OpenStatus::Denied, "no permission to read the file");
    if (exists && !MayAccess(path, W_OK))
        return Refuse(OpenStatus::ReadOnly, "the file is read-only");
    for (const char* suffix : kCompanions)
        if (fs::exists(fs::symlink_status(path + suffix, ec)) &&
            !MayAccess(path + suffix, R_OK | W_OK))
            return Refuse(OpenStatus::ReadOnly,
                          std::string("its ") + suffix + " file is read-only");
    const fs::path dir = FolderOf(path);
    // WAL mode keeps its -wal and -shm files beside the store, so the folder must be writable.
    if (!MayAccess(dir.string(), W_OK | X_OK))
        return Refuse(exists ? OpenStatus::ReadOnly : OpenStatus::Denied,
                      "the folder '" + dir.string() + "' may not be written");
    return std::nullopt;
}

// A store holds the one table kv(key, type, value); any other table means another program's.
std::optional<OpenResult> CheckSchema(sqlite3* db) {
    std::vector<std::string> tables;
    int rc = ExecColumn(db,
                        "SELECT name FROM sqlite_master WHERE type IN ('table', 'view') AND "
                        "name NOT LIKE 'sqlite_%'",
                        &tables);
    if (rc != SQLITE_OK) return Fail(db, rc, "schema check");
    bool hasKv = false;
    for (const std::string& t : tables) {
        if (t != "kv") {
            sqlite3_close_v2(db);
            return Refuse(OpenStatus::Foreign,
                          "it holds a table '" + t + "' that is not a store's");
        }
        hasKv = true;
    }
    if (!hasKv) return std::nullopt;
    std::vector<std::string> columns;
    rc = ExecColumn(db, "SELECT name FROM pragma_table_info('kv')", &columns);
    if (rc != SQLITE_OK) return Fail(db, rc, "schema check");
    if (columns != std::vector<std::string>{"key", "type", "value"}) {
        sqlite3_close_v2(db);
        return Refuse(OpenStatus::Foreign, "its table kv has another layout");
    }
    return std::nullopt;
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

std::string UriPath(const std::string& path) {
    std::string out = "file:";
    for (char c : path) {
        if (c == '%')
            out += "%25";
        else if (c == '?')
            out += "%3f";
        else if (c == '#')
            out += "%23";
        else
            out += c;
    }
    return out;
}

}  // namespace

OpenResult TryOpen(const std::string& path, int busyTimeoutMs) {
    if (auto refused = CheckRights(path)) return *refused;

    sqlite3* db = nullptr;
    int rc =
        sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    // A file that cannot even be opened says nothing about its contents.
    if (rc != SQLITE_OK) return NameFullDisk(Fail(db, rc, "open", OpenStatus::Failed), path, rc);
    sqlite3_extended_result_codes(db, 1);
    sqlite3_db_config(db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
    sqlite3_busy_timeout(db, busyTimeoutMs);
    if (sqlite3_db_readonly(db, "main") == 1)
        return Fail(db, SQLITE_READONLY, "open", OpenStatus::ReadOnly);

    std::vector<std::string> check;
    rc = ExecColumn(db, "PRAGMA quick_check", &check);
    if (rc != SQLITE_OK) return NameFullDisk(Fail(db, rc, "integrity check"), path, rc);
    if (check.empty() || check.front() != "ok") {
        OpenResult r = Fail(db, SQLITE_CORRUPT, "integrity check", OpenStatus::Corrupt);
        r.reason = "integrity check: " + (check.empty() ? std::string("no answer") : check.front());
        return r;
    }
    if (auto foreign = CheckSchema(db)) return *foreign;

    std::vector<std::string> mode;
    rc = ExecColumn(db, "PRAGMA journal_mode=WAL", &mode);
    if (rc != SQLITE_OK) return NameFullDisk(Fail(db, rc, "journal mode"), path, rc);
    if (mode.empty() || mode.front() != "wal") {
        Log::Warning("storage: '" + path + "' could not be put in WAL mode (mode is '" +
                     (mode.empty() ? std::string() : mode.front()) + "')");
    }
    rc = ExecColumn(db,
                    "CREATE TABLE IF NOT EXISTS kv ("
                    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value)",
                    nullptr);
    if (rc != SQLITE_OK) return NameFullDisk(Fail(db, rc, "create table"), path, rc);

    OpenResult r;
    r.db = db;
    r.status = OpenStatus::Ok;
    return r;
}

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

std::optional<StoredValue> DecodeValue(sqlite3_stmt* st, int typeColumn, int valueColumn) {
    const int valueType = sqlite3_column_type(st, valueColumn);
    switch (sqlite3_column_int(st, typeColumn)) {
        case static_cast<int>(ValueType::Int): {
            const sqlite3_int64 v = sqlite3_column_int64(st, valueColumn);
            if (valueType == SQLITE_INTEGER && v >= std::numeric_limits<int>::min() &&
                v <= std::numeric_limits<int>::max())
                return StoredValue{static_cast<int>(v)};
            return std::nullopt;
        }
        case static_cast<int>(ValueType::Float):
            // SQLite stores NaN as NULL.
            if (valueType == SQLITE_NULL)
                return StoredValue{std::numeric_limits<float>::quiet_NaN()};
            if (valueType == SQLITE_FLOAT || valueType == SQLITE_INTEGER)
                return StoredValue{static_cast<float>(sqlite3_column_double(st, valueColumn))};
            return std::nullopt;
        case static_cast<int>(ValueType::String):
            if (valueType == SQLITE_TEXT) {
                const unsigned char* t = sqlite3_column_text(st, valueColumn);
                const int n = sqlite3_column_bytes(st, valueColumn);
                return StoredValue{std::string(reinterpret_cast<const char*>(t), n)};
            }
            return std::nullopt;
        default:
            return std::nullopt;  // unknown type tag: the key exists but holds nothing readable
    }
}

std::optional<std::vector<std::pair<std::string, StoredValue>>> ReadAll(const std::string& path) {
    // Immutable: no lock file, no -wal or -shm made beside a file we may not write. Only when a
    // -wal is there already (the last run did not close the store) does a plain read-only open
    // come first, so that its last writes are read too.
    std::error_code ec;
    std::vector<std::string> uris = {UriPath(path) + "?immutable=1"};
    if (fs::exists(fs::symlink_status(path + "-wal", ec)))
        uris.insert(uris.begin(), UriPath(path) + "?mode=ro");
    for (const std::string& uri : uris) {
        sqlite3* db = nullptr;
        if (sqlite3_open_v2(uri.c_str(), &db, SQLITE_OPEN_READONLY | SQLITE_OPEN_URI, nullptr) !=
            SQLITE_OK) {
            sqlite3_close_v2(db);
            continue;
        }
        sqlite3_stmt* st = nullptr;
        std::vector<std::pair<std::string, StoredValue>> rows;
        int rc = sqlite3_prepare_v2(db, "SELECT key, type, value FROM kv", -1, &st, nullptr);
        while (rc == SQLITE_OK && (rc = sqlite3_step(st)) == SQLITE_ROW) {
            rc = SQLITE_OK;
            const unsigned char* k = sqlite3_column_text(st, 0);
            if (!k) continue;
            if (auto v = DecodeValue(st, 1, 2))
                rows.emplace_back(reinterpret_cast<const char*>(k), std::move(*v));
        }
        sqlite3_finalize(st);
        sqlite3_close_v2(db);
        if (rc == SQLITE_DONE) return rows;
    }
    return std::nullopt;
}

}  // namespace engine::sqlite_open
