// Where the server keeps submissions: SQLite (one file) or PostgreSQL (shared by several
// servers). Both speak the same schema and the same queries (ScoreSql.h); the stores are
// safe to use from every request thread at once.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tools/leaderboard-server/Submission.h"

namespace Leaderboard {

struct ListRow {
    std::string name;
    int score = 0, wave = 0, duration = 0, difficulty = 0, map = 0;
};

class ScoreStore {
  public:
    virtual ~ScoreStore() = default;
    // False (with the reason) when the database refused the write.
    virtual bool Insert(const Submission& s, std::string* error) = 0;
    // The mode's list: highest score first, ties to the earlier submission.
    virtual std::optional<std::vector<ListRow>> Top(int mode, int limit, std::string* error) = 0;
    // Stored submissions; -1 when the database cannot be read.
    virtual long long Count() = 0;
};

// Open the store and bring its schema up to date; nothing (with the reason) on failure.
std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path, std::string* error);
std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& conninfo, int connections,
                                              std::string* error);

}  // namespace Leaderboard
