// Opening a store file safely, for SqliteStore: what kind of problem a file has decides what is
// done with it. Only a file that opens and fails its integrity check (or holds another program's
// tables) is set aside; a file the process may not read or write is left exactly as it is.
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/KeyValueStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine::sqlite_open {

enum class OpenStatus {
    Ok,
    Corrupt,   // opens, fails the integrity check: set aside
    Foreign,   // a sound SQLite file with tables that are not ours: set aside
    ReadOnly,  // readable, but the file or its folder may not be written
    Denied,    // the file may not be read
    Failed,    // anything else (busy, out of memory, not a file): left alone
};

struct OpenResult {
    sqlite3* db = nullptr;
    OpenStatus status = OpenStatus::Failed;
    std::string reason;
};

// Checks the file before changing anything (the journal mode is switched to WAL only once the
// file is known to be ours), then opens it for reading and writing, creating it when missing.
OpenResult TryOpen(const std::string& path, int busyTimeoutMs);

// Renames path and its companions to path.corrupt-YYYYmmdd-HHMMSS[-N](+suffix). Returns the
// new name of the main file, or "" (after logging) when a rename failed.
std::string MoveAside(const std::string& path);

// Every readable row of a store file, read without writing anything (not even a lock file).
std::optional<std::vector<std::pair<std::string, StoredValue>>> ReadAll(const std::string& path);

// The value of a kv row from its type tag and value column; nothing when they do not agree.
std::optional<StoredValue> DecodeValue(sqlite3_stmt* st, int typeColumn, int valueColumn);

}  // namespace engine::sqlite_open
