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

// A row of the web page and the JSON lists: the list row and what the page tells about it.
struct PageRow {
    long long id = 0;
    ListRow row;
    bool verified = false;
    long long submitted = 0;  // Unix seconds; 0 for results stored before dates were kept
    bool hasReplay = false;
};

struct PageQuery {
    int mode = 0;
    int map = -1;         // -1: every map
    int difficulty = -2;  // -2: every difficulty
    bool verifiedOnly = false;
    int limit = 100;
};

// What an upload of a replay found.
enum class Claim { Taken, Unknown, Failed };

class ScoreStore {
  public:
    virtual ~ScoreStore() = default;
    // False (with the reason) when the database refused the write.
    bool Insert(const Submission& s, std::string* error) {
        return Insert(s, 0, "", error).has_value();
    }
    // Stores the result at `submitted` (Unix seconds) with the token its replay must bring
    // ("" when none is asked for); its id, or nothing with the reason.
    virtual std::optional<long long> Insert(const Submission& s, long long submitted,
                                            const std::string& token, std::string* error) = 0;
    // The mode's list: highest score first, ties to the earlier submission.
    std::optional<std::vector<ListRow>> Top(int mode, int limit, std::string* error) {
        return Top(mode, limit, false, error);
    }
    virtual std::optional<std::vector<ListRow>> Top(int mode, int limit, bool verifiedOnly,
                                                    std::string* error) = 0;
    virtual std::optional<std::vector<PageRow>> Page(const PageQuery& q, std::string* error) = 0;

    // Takes the replay of submission `id` when `token` is its upload token (once: the token
    // goes with it); `claimed` is then the submission as stored.
    virtual Claim PutReplay(long long id, const std::string& token, const std::string& data,
                            Submission* claimed, std::string* error) = 0;
    // The stored replay of a submission, or nothing.
    virtual std::optional<std::string> GetReplay(long long id, std::string* error) = 0;
    // The verification's outcome; `drop` removes the result and its replay instead.
    virtual bool Verdict(long long id, bool verified, const std::string& reason, bool drop,
                         std::string* error) = 0;
    // Stored submissions; -1 when the database cannot be read.
    virtual long long Count() = 0;
};

// Open the store and bring its schema up to date; nothing (with the reason) on failure.
std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path, std::string* error);
std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& conninfo, int connections,
                                              std::string* error);

}  // namespace Leaderboard
