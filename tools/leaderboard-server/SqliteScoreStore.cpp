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

class SqliteScoreStore : public ScoreStore {
  public:
    static constexpr int kLogFramesLimit = 20000;  // about 80 MB of log

    ~SqliteScoreStore() override {
        {
            std::lock_guard lock(checkpointMutex_);
            stopping_ = true;
        }
        checkpointWake_.notify_all();
        if (checkpointer_.joinable()) checkpointer_.join();
        if (checkpointDb_) sqlite3_close(checkpointDb_);
        for (sqlite3_stmt* s : {insert_, top_, count_}) sqlite3_finalize(s);
        if (db_) sqlite3_close(db_);
    }

    bool Open(const std::string& path, std::string* error) {
        if (sqlite3_open_v2(path.c_str(), &db_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                            nullptr) != SQLITE_OK)
            return Fail(error);
        sqlite3_busy_timeout(db_, 5000);
        if (!Exec("PRAGMA journal_mode=WAL", error) || !Exec("PRAGMA synchronous=NORMAL", error))
            return false;
        if (!Migrate(error)) return false;
        if (sqlite3_open_v2(path.c_str(), &checkpointDb_,
                            SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK ||
            sqlite3_exec(checkpointDb_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) !=
                SQLITE_OK) {
            if (error) *error = sqlite3_errmsg(checkpointDb_);
            return false;
        }
        sqlite3_busy_timeout(checkpointDb_, 5000);
        if (!Exec("PRAGMA wal_autocheckpoint=0", error) ||
            !Exec("PRAGMA journal_size_limit=67108864", error))
            return false;
        checkpointer_ = std::thread([this] { Checkpoints(); });
        return Prepare(Sql::kInsert, &insert_, error) && Prepare(Sql::kTop, &top_, error) &&
               Prepare(Sql::kCount, &count_, error);
    }

    bool Insert(const Submission& s, std::string* error) override {
        std::lock_guard lock(mutex_);
        sqlite3_reset(insert_);
        sqlite3_bind_text(insert_, 1, s.name.c_str(), static_cast<int>(s.name.size()),
                          SQLITE_TRANSIENT);
        const int numbers[] = {s.score, s.wave, s.duration, s.difficulty, s.map, s.mode};
        for (int i = 0; i < 6; ++i) sqlite3_bind_int(insert_, i + 2, numbers[i]);
        sqlite3_bind_text(insert_, 8, s.version.c_str(), static_cast<int>(s.version.size()),
                          SQLITE_TRANSIENT);
        const bool ok = sqlite3_step(insert_) == SQLITE_DONE;
        if (!ok) Fail(error);
        sqlite3_reset(insert_);
        return ok;
    }

    std::optional<std::vector<ListRow>> Top(int mode, int limit, std::string* error) override {
        std::lock_guard lock(mutex_);
        sqlite3_reset(top_);
        sqlite3_bind_int(top_, 1, mode);
        sqlite3_bind_int(top_, 2, limit);
        std::vector<ListRow> rows;
        int rc;
        while ((rc = sqlite3_step(top_)) == SQLITE_ROW) {
            ListRow r;
            const auto* text = sqlite3_column_text(top_, 0);
            r.name = text ? reinterpret_cast<const char*>(text) : "";
            r.score = sqlite3_column_int(top_, 1);
            r.wave = sqlite3_column_int(top_, 2);
            r.duration = sqlite3_column_int(top_, 3);
            r.difficulty = sqlite3_column_int(top_, 4);
            r.map = sqlite3_column_int(top_, 5);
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
        const long long n =
            sqlite3_step(count_) == SQLITE_ROW ? sqlite3_column_int64(count_, 0) : -1;
        sqlite3_reset(count_);
        return n;
    }

  private:
    void Checkpoints() {
        std::unique_lock lock(checkpointMutex_);
        while (!checkpointWake_.wait_for(lock, std::chrono::milliseconds(100),
                                         [this] { return stopping_; })) {
            int logFrames = 0, copied = 0;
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
        for (int v = current + 1; v <= static_cast<int>(migrations.size()); ++v) {
            for (const std::string& sql : migrations[static_cast<size_t>(v - 1)])
                if (!Exec(Sql::WithIdType(sql, "INTEGER PRIMARY KEY AUTOINCREMENT"), error))
                    return rollback();
            sqlite3_stmt* rec = nullptr;
            if (!Prepare(Sql::kRecordVersion, &rec, error)) return rollback();
            sqlite3_bind_int(rec, 1, v);
            const bool ok = sqlite3_step(rec) == SQLITE_DONE;
            sqlite3_finalize(rec);
            if (!ok) {
                Fail(error);
                return rollback();
            }
        }
        return Exec("COMMIT", error) || rollback();
    }

    sqlite3* db_ = nullptr;
    sqlite3* checkpointDb_ = nullptr;
    std::thread checkpointer_;
    std::mutex checkpointMutex_;
    std::condition_variable checkpointWake_;
    bool stopping_ = false;
    sqlite3_stmt* insert_ = nullptr;
    sqlite3_stmt* top_ = nullptr;
    sqlite3_stmt* count_ = nullptr;
    std::mutex mutex_;
};

}  // namespace

std::unique_ptr<ScoreStore> OpenSqliteStore(const std::string& path, std::string* error) {
    auto store = std::make_unique<SqliteScoreStore>();
    if (!store->Open(path, error)) return nullptr;
    return store;
}

}  // namespace Leaderboard
