// The schema and queries both stores run. Parameters are bound ($1 ... in order), never
// spliced into the text. The auto-numbered key is the one column type the two databases
// and the byte column are the types the two databases spell differently: "{id}" and "{blob}"
// stand for them.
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
        // Replays: a submission's one-time upload token, its verification and its replay.
        {"ALTER TABLE scores ADD COLUMN submitted BIGINT NOT NULL DEFAULT 0",
         "ALTER TABLE scores ADD COLUMN verified INTEGER NOT NULL DEFAULT 0",
         "ALTER TABLE scores ADD COLUMN token TEXT NOT NULL DEFAULT ''",
         "ALTER TABLE scores ADD COLUMN verdict TEXT NOT NULL DEFAULT ''",
         "CREATE TABLE replays (score_id BIGINT PRIMARY KEY, data {blob} NOT NULL)"},
    };
    return m;
}

inline constexpr const char* kInsert =
    "INSERT INTO scores (name, score, wave, duration, difficulty, map, mode, version, submitted, "
    "token) VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10) RETURNING id";
// $2: 1 lists verified results only, 0 every result. (SQLite numbers parameters in the order
// they first appear, so every query names them in order.)
inline constexpr const char* kTop =
    "SELECT name, score, wave, duration, difficulty, map FROM scores WHERE mode = $1 "
    "AND verified >= $2 ORDER BY score DESC, id ASC LIMIT $3";
// The web page's list: $3 a map or -1 for all, $4 a difficulty or -2 for all.
inline constexpr const char* kTopPage =
    "SELECT id, name, score, wave, duration, difficulty, map, verified, submitted, "
    "(SELECT COUNT(*) FROM replays WHERE score_id = scores.id) FROM scores "
    "WHERE mode = $1 AND verified >= $2 AND ($3 < 0 OR map = $3) AND ($4 < -1 OR difficulty = "
    "$4) ORDER BY score DESC, id ASC LIMIT $5";
// A replay is taken once per submission: the token goes with the first upload.
inline constexpr const char* kClaim =
    "UPDATE scores SET token = '' WHERE id = $1 AND token = $2 AND token <> '' "
    "RETURNING name, score, wave, duration, difficulty, map, mode, version";
inline constexpr const char* kPutReplay = "INSERT INTO replays (score_id, data) VALUES ($1, $2)";
inline constexpr const char* kGetReplay = "SELECT data FROM replays WHERE score_id = $1";
inline constexpr const char* kVerdict =
    "UPDATE scores SET verified = $1, verdict = $2 WHERE id = $3";
inline constexpr const char* kDropScore = "DELETE FROM scores WHERE id = $1";
inline constexpr const char* kDropReplay = "DELETE FROM replays WHERE score_id = $1";
inline constexpr const char* kCount = "SELECT COUNT(*) FROM scores";

inline std::string WithTypes(std::string sql, const std::string& idType,
                             const std::string& blobType) {
    if (const auto at = sql.find("{id}"); at != std::string::npos) sql.replace(at, 4, idType);
    if (const auto at = sql.find("{blob}"); at != std::string::npos) sql.replace(at, 6, blobType);
    return sql;
}

}  // namespace Leaderboard::Sql
