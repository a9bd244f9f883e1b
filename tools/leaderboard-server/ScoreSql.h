// The schema and queries both stores run. Parameters are bound ($1 ... in order), never
// spliced into the text. The auto-numbered key is the one column type the two databases
// spell differently: "{id}" stands for it.
#pragma once
#include <string>
#include <vector>

namespace Leaderboard::Sql {

inline constexpr const char* kMigrationTable =
    "CREATE TABLE IF NOT EXISTS schema_migrations (version INTEGER PRIMARY KEY)";
inline constexpr const char* kCurrentVersion =
    "SELECT COALESCE(MAX(version), 0) FROM schema_migrations";
inline constexpr const char* kRecordVersion = "INSERT INTO schema_migrations (version) VALUES ($1)";

// Migration n is element n - 1; each runs once, in order, inside one transaction.
inline const std::vector<std::vector<std::string>>& Migrations() {
    static const std::vector<std::vector<std::string>> m = {
        {"CREATE TABLE scores ("
         "id {id}, name TEXT NOT NULL, score INTEGER NOT NULL, wave INTEGER NOT NULL, "
         "duration INTEGER NOT NULL, difficulty INTEGER NOT NULL, map INTEGER NOT NULL, "
         "mode INTEGER NOT NULL, version TEXT NOT NULL)",
         "CREATE INDEX scores_rank ON scores (mode, score DESC, id)"},
    };
    return m;
}

inline constexpr const char* kInsert =
    "INSERT INTO scores (name, score, wave, duration, difficulty, map, mode, version) "
    "VALUES ($1, $2, $3, $4, $5, $6, $7, $8)";
inline constexpr const char* kTop =
    "SELECT name, score, wave, duration, difficulty, map FROM scores WHERE mode = $1 "
    "ORDER BY score DESC, id ASC LIMIT $2";
inline constexpr const char* kCount = "SELECT COUNT(*) FROM scores";

inline std::string WithIdType(std::string sql, const std::string& idType) {
    const auto at = sql.find("{id}");
    if (at != std::string::npos) sql.replace(at, 4, idType);
    return sql;
}

}  // namespace Leaderboard::Sql
