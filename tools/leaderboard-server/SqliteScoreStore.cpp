// SQLite store: one file in WAL mode, one connection behind a lock (SQLite writes one at a
// time anyway; a commit in WAL with synchronous=NORMAL costs microseconds). Checkpoints,
// which copy the log into the file and sync it, run on a connection and thread of their own,
// so no commit waits for a disk sync.
#include <sqlite3.h>

#include <condition_variable>
#include <mutex>
#include <thread>

#include "tools/leaderboard-server/ScoreSql.h"
#include "tools/leaderboard-server/ScoreStore.h"

namespace Leaderboard {
namespace {

// Keeps scores and replays in one SQLite file. Open sets up the main connection, migrates the
// schema, opens the second connection, starts the checkpoint thread and prepares the statements;
// the query methods need all of that done. Each query method holds `mutex_` for its whole run,
// because the connection and its prepared statements are shared by all callers. The checkpoint
// thread works on its own connection and takes `mutex_` only when the log has grown past the
// limit, always after `checkpointMutex_`, so code holding `mutex_` must not take the other.
class SqliteScoreStore : public ScoreStore {
  public:
    static constexpr int kLogFramesLimit = 20000;  // about 80 MB of log

    // Also cleans up after an Open that failed halfway, since unset handles are null. The thread
    // must be joined before its connection closes, and the statements finalized before `db_`
    // closes, because sqlite3_close refuses a connection that still has statements.
    ~SqliteScoreStore() override {
        {
            std::lock_guard lock(checkpointMutex_);
            stopping_ = true;
        }
        checkpointWake_.notify_all();
        if (checkpointer_.joinable()) checkpointer_.join();
        if (checkpointDb_) sqlite3_close(checkpointDb_);
        for (sqlite3_stmt* s : {insert_, top_, count_, page_, claim_, putReplay_, getReplay_,
                                verdict_, dropScore_, dropReplay_})
            sqlite3_finalize(s);
        if (db_) sqlite3_close(db_);
    }

    bool Open(const std::string& path, std::string* error) {
        // NOMUTEX turns off SQLite's own locking of the connection, so `mutex_` alone keeps two
        // threads from using it at once.
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            return Fail(error);
        // Waits up to 5 seconds for a lock held by another connection before a statement fails as
        // busy.
        sqlite3_busy_timeout(db_, 5000);
        if (!Exec("PRAGMA journal_mode=WAL", error) || !Exec("PRAGMA synchronous=NORMAL", error))
            return false;
        if (!Migrate(error)) return false;
        // No CREATE flag here: the migration has already made the file.
        if (sqlite3_open_v2(path.c_str(), &checkpointDb_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
            sqlite3_exec(checkpointDb_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) !=
                SQLITE_OK) {
            // Fail reads the message of `db_`, but this error belongs to the other connection.
            if (error) *error = sqlite3_errmsg(checkpointDb_);
            return false;
        }
        sqlite3_busy_timeout(checkpointDb_, 5000);
        // Turns off the checkpoints that SQLite would otherwise run inside a commit; the thread
        // started below does them instead. The size limit cuts the log file back to 64 MiB once it
        // starts over.
        if (!Exec("PRAGMA wal_autocheckpoint=0", error) ||
            !Exec("PRAGMA journal_size_limit=67108864", error))
            return false;
        checkpointer_ = std::thread([this] { Checkpoints(); });
        return Prepare(Sql::kInsert, &insert_, error) && Prepare(Sql::kTop, &top_, error) &&
               Prepare(Sql::kCount, &count_, error) && Prepare(Sql::kTopPage, &page_, error) &&
               Prepare(Sql::kClaim, &claim_, error) &&
               Prepare(Sql::kPutReplay, &putReplay_, error) &&
               Prepare(Sql::kGetReplay, &getReplay_, error) &&
               Prepare(Sql::kVerdict, &verdict_, error) &&
               Prepare(Sql::kDropScore, &dropScore_, error) &&
               Prepare(Sql::kDropReplay, &dropReplay_, error);
    }

    using ScoreStore::Insert;
    using ScoreStore::Top;

    std::optional<long long> Insert(const Submission& s, long long submitted,
                                    const std::string& token, std::string* error) override {
        std::lock_guard lock(mutex_);
        // SQLite rejects new bindings on a statement that is still in the middle of a run, so each
        // query resets first.
        sqlite3_reset(insert_);
        Text(insert_, 1, s.name);
        const int numbers[] = {s.score, s.wave, s.duration, s.difficulty, s.map, s.mode};
        // Element 0 goes to parameter 2 and element 5 to parameter 7, between the name at 1 and
        // the version at 8. The array must keep the column order of kInsert.
        for (int i = 0; i < 6; ++i) sqlite3_bind_int(insert_, i + 2, numbers[i]);
        Text(insert_, 8, s.version);
        sqlite3_bind_int64(insert_, 9, submitted);
        Text(insert_, 10, token);
        std::optional<long long> id;
        if (sqlite3_step(insert_) == SQLITE_ROW) id = sqlite3_column_int64(insert_, 0);
        // RETURNING yields the id as a row, so a second step is needed to finish the statement.
        // The id counts only when that step succeeds as well.
        if (!id || sqlite3_step(insert_) != SQLITE_DONE) {
            Fail(error);
            id.reset();
        }
        sqlite3_reset(insert_);
        return id;
    }

    std::optional<std::vector<PageRow>> Page(const PageQuery& q, std::string* error) override {
        std::lock_guard lock(mutex_);
        sqlite3_reset(page_);
        // Same order as $1 to $5 in kTopPage; the -1 and -2 that mean "all" are passed on as they
        // are and handled by the SQL.
        const int values[] = {q.mode, q.verifiedOnly ? 1 : 0, q.map, q.difficulty, q.limit};
        for (int i = 0; i < 5; ++i) sqlite3_bind_int(page_, i + 1, values[i]);
        std::vector<PageRow> rows;
        int rc;
        while ((rc = sqlite3_step(page_)) == SQLITE_ROW) {
            PageRow p;
            p.id = sqlite3_column_int64(page_, 0);
            // The id sits in column 0, so the shared six fields fill columns 1 to 6 and the page's
            // own fields start at 7.
            ReadRow(page_, 1, p.row);
            p.verified = sqlite3_column_int(page_, 7) != 0;
            p.submitted = sqlite3_column_int64(page_, 8);
            p.hasReplay = sqlite3_column_int(page_, 9) != 0;
            rows.push_back(std::move(p));
        }
        sqlite3_reset(page_);
        // The loop ends on any code other than a row. If that is an error, the rows read so far
        // are dropped rather than returned as a short list.
        if (rc != SQLITE_DONE) {
            Fail(error);
            return std::nullopt;
        }
        return rows;
    }

    // Clearing the token and storing the replay share one transaction, so a failure in either
    // leaves the token usable for another try.
    Claim PutReplay(long long id, const std::string& token, const std::string& data,
                    Submission* claimed, std::string* error) override {
        std::lock_guard lock(mutex_);
        // IMMEDIATE takes the write lock at once, so a busy database shows up here and not between
        // the two writes.
        if (!Exec("BEGIN IMMEDIATE", error)) return Claim::Failed;
        sqlite3_reset(claim_);
        sqlite3_bind_int64(claim_, 1, id);
        Text(claim_, 2, token);
        int rc = sqlite3_step(claim_);
        // The columns must be copied before the next step, which invalidates them. `claimed` may
        // be null.
        if (rc == SQLITE_ROW && claimed) {
            ListRow r;
            ReadRow(claim_, 0, r);
            *claimed = {r.name,
                        r.score,
                        r.wave,
                        r.duration,
                        r.difficulty,
                        r.map,
                        sqlite3_column_int(claim_, 6),
                        ColumnText(claim_, 7)};
        }
        const bool found = rc == SQLITE_ROW;
        // With a row found, the update still has to be stepped to its end. With none, `rc` is
        // already the final code, so the check below covers both cases.
        if (found) rc = sqlite3_step(claim_);
        sqlite3_reset(claim_);
        if (rc != SQLITE_DONE) return Rollback(error);
        if (!found) {
            // A wrong id and a wrong or used token look alike here. Neither is a database error,
            // so `error` stays untouched.
            Exec("ROLLBACK", nullptr);
            return Claim::Unknown;
        }
        sqlite3_reset(putReplay_);
        sqlite3_bind_int64(putReplay_, 1, id);
        sqlite3_bind_blob(putReplay_, 2, data.data(), static_cast<int>(data.size()),
                          SQLITE_TRANSIENT);
        rc = sqlite3_step(putReplay_);
        sqlite3_reset(putReplay_);
        // A second replay for the same id breaks the primary key and ends here too.
        if (rc != SQLITE_DONE) return Rollback(error);
        return Exec("COMMIT", error) ? Claim::Taken : Rollback(error);
    }

    std::optional<std::string> GetReplay(long long id, std::string* error) override {
        std::lock_guard lock(mutex_);
        sqlite3_reset(getReplay_);
        sqlite3_bind_int64(getReplay_, 1, id);
        std::optional<std::string> data;
        const int rc = sqlite3_step(getReplay_);
        if (rc == SQLITE_ROW) {
            const auto* bytes = static_cast<const char*>(sqlite3_column_blob(getReplay_, 0));
            // SQLite returns a null pointer for a blob of length zero, which becomes an empty
            // string and not a missing replay. The bytes are copied before the reset invalidates
            // them.
            data.emplace(bytes ? bytes : "",
                         static_cast<size_t>(sqlite3_column_bytes(getReplay_, 0)));
        } else if (rc != SQLITE_DONE) {
            // A missing row leaves `error` alone, which is how callers tell "no replay" from a
            // failed read.
            Fail(error);
        }
        sqlite3_reset(getReplay_);
        return data;
    }

    bool Verdict(long long id, bool verified, const std::string& reason, bool drop,
                 std::string* error) override {
        std::lock_guard lock(mutex_);
        // Expects the parameters to be bound already; resetting a statement keeps its bindings. An
        // id that matches no row still counts as success.
        auto run = [&](sqlite3_stmt* st) {
            sqlite3_reset(st);
            const int rc = sqlite3_step(st);
            sqlite3_reset(st);
            return rc == SQLITE_DONE || Fail(error);
        };
        if (drop) {
            sqlite3_bind_int64(dropScore_, 1, id);
            sqlite3_bind_int64(dropReplay_, 1, id);
            // If deleting the replay fails, the score is not touched.
            return run(dropReplay_) && run(dropScore_);
        }
        sqlite3_bind_int(verdict_, 1, verified ? 1 : 0);
        Text(verdict_, 2, reason);
        sqlite3_bind_int64(verdict_, 3, id);
        return run(verdict_);
    }

    std::optional<std::vector<ListRow>> Top(int mode, int limit, bool verifiedOnly,
                                            std::string* error) override {
        std::lock_guard lock(mutex_);
        sqlite3_reset(top_);
        sqlite3_bind_int(top_, 1, mode);
        sqlite3_bind_int(top_, 2, verifiedOnly ? 1 : 0);
        sqlite3_bind_int(top_, 3, limit);
        std::vector<ListRow> rows;
        int rc;
        while ((rc = sqlite3_step(top_)) == SQLITE_ROW) {
            ListRow r;
            ReadRow(top_, 0, r);
            rows.push_back(std::move(r));
        }
        sqlite3_reset(top_);
        if (rc != SQLITE_DONE) {
            Fail(error);
            return std::nullopt;
        }
        return rows;
    }

    long long Count() override {
        std::lock_guard lock(mutex_);
        sqlite3_reset(count_);
        // One step is enough for a single row, but it leaves the statement open. The reset below
        // ends its read, which would otherwise keep the log from starting over.
        const long long n =
            sqlite3_step(count_) == SQLITE_ROW ? sqlite3_column_int64(count_, 0) : -1;
        sqlite3_reset(count_);
        return n;
    }

  private:
    static void Text(sqlite3_stmt* st, int index, const std::string& text) {
        // TRANSIENT makes SQLite copy the text, so the caller's string may go away before the
        // statement runs.
        sqlite3_bind_text(st, index, text.c_str(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
    }
    // Returns a copy because SQLite's pointer dies with the next step or reset; NULL becomes an
    // empty string.
    static std::string ColumnText(sqlite3_stmt* st, int column) {
        const auto* text = sqlite3_column_text(st, column);
        return text ? reinterpret_cast<const char*>(text) : "";
    }
    // name, score, wave, duration, difficulty, map from `first` on.
    static void ReadRow(sqlite3_stmt* st, int first, ListRow& r) {
        r.name = ColumnText(st, first);
        r.score = sqlite3_column_int(st, first + 1);
        r.wave = sqlite3_column_int(st, first + 2);
        r.duration = sqlite3_column_int(st, first + 3);
        r.difficulty = sqlite3_column_int(st, first + 4);
        r.map = sqlite3_column_int(st, first + 5);
    }
    Claim Rollback(std::string* error) {
        // The message is taken first, since the ROLLBACK would replace it.
        Fail(error);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return Claim::Failed;
    }

    void Checkpoints() {
        std::unique_lock lock(checkpointMutex_);
        // Wakes every 100 ms for a pass, or at once when the destructor sets `stopping_`. The lock
        // is released only during the wait, so the destructor may have to sit out a running pass.
        while (!checkpointWake_.wait_for(lock, std::chrono::milliseconds(100),
                                         [this] { return stopping_; })) {
            int logFrames = 0, copied = 0;
            // A passive pass copies what it can without waiting for readers or writers.
            // `logFrames` receives the length of the whole log, not just the part still to be
            // copied.
            sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logFrames,
                                      &copied);
            // Under writes without a pause these passes never catch up, so the log never
            // starts over. Past ~80 MB, one pass with the writers held back (our lock, not
            // SQLite's: no lock waits inside SQLite) copies the rest; the next write restarts
            // the log.
            if (logFrames > kLogFramesLimit) {
                std::lock_guard writers(mutex_);
                sqlite3_wal_checkpoint_v2(checkpointDb_, nullptr, SQLITE_CHECKPOINT_PASSIVE,
                                          nullptr, nullptr);
            }
        }
    }

    // Always returns false, so callers can report and fail in one expression. It must run before
    // another call on `db_` changes the message.
    bool Fail(std::string* error) {
        if (error) *error = db_ ? sqlite3_errmsg(db_) : "cannot open the database";
        return false;
    }
    bool Exec(const std::string& sql, std::string* error) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) return true;
        return Fail(error);
    }
    bool Prepare(const char* sql, sqlite3_stmt** stmt, std::string* error) {
        if (sqlite3_prepare_v2(db_, sql, -1, stmt, nullptr) == SQLITE_OK) return true;
        return Fail(error);
    }

    // Runs all pending migrations in one transaction, so a failure leaves the schema as it was.
    // Taking the write lock before reading the version makes a second process opening the file
    // wait and then see the finished schema.
    bool Migrate(std::string* error) {
        if (!Exec("BEGIN IMMEDIATE", error)) return false;
        auto rollback = [&] {
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return false;
        };
        if (!Exec(Sql::kMigrationTable, error)) return rollback();
        sqlite3_stmt* q = nullptr;
        if (!Prepare(Sql::kCurrentVersion, &q, error)) return rollback();
        const int current = sqlite3_step(q) == SQLITE_ROW ? sqlite3_column_int(q, 0) : 0;
        sqlite3_finalize(q);
        const auto& migrations = Sql::Migrations();
        // With version 1 recorded and two migrations listed, the loop runs once with v = 2, which
        // is element 1. A new file starts from 0 and runs both.
        for (int v = current + 1; v <= static_cast<int>(migrations.size()); ++v) {
            // AUTOINCREMENT keeps the id of a deleted score from being given out again.
            for (const std::string& sql : migrations[static_cast<size_t>(v - 1)])
                if (!Exec(Sql::WithTypes(sql, "INTEGER PRIMARY KEY AUTOINCREMENT", "BLOB"), error))
                    return rollback();
            sqlite3_stmt* rec = nullptr;
            if (!Prepare(Sql::kRecordVersion, &rec, error)) return rollback();
            // Recorded in the same transaction as the changes, so a version is never marked
            // without them.
            sqlite3_bind_int(rec, 1, v);
            const bool ok = sqlite3_step(rec) == SQLITE_DONE;
            sqlite3_finalize(rec);
            if (!ok) {
                Fail(error);
                return rollback();
            }
        }
        // A failed COMMIT can leave the transaction open, hence the rollback.
        return Exec("COMMIT", error) || rollback();
    }

    sqlite3* db_ = nullptr;
    // Once Open has started the thread, only that thread uses this connection until it is joined.
    sqlite3* checkpointDb_ = nullptr;
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    // Guarded by `checkpointMutex_`, so the wake-up cannot be missed between the test and the
    // wait.
    bool stopping_ = false;
    // The statements belong to `db_`, are prepared once in Open and reused under `mutex_`.
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* top_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    sqlite3_stmt *page_ = nullptr, *claim_ = nullptr, *putReplay_ = nullptr, *getReplay_ = nullptr,
                 *verdict_ = nullptr, *dropScore_ = nullptr, *dropReplay_ = nullptr;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path, std::string* error) {
    auto store = std::make_unique<SqliteScoreStore>();
    // On failure the half-opened store is destroyed here, and its destructor releases whatever
    // Open had acquired.
    if (!store->Open(path, error)) return nullptr;
    return store;
}

}  // namespace Leaderboard
