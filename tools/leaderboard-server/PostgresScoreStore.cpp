// PostgreSQL store: a small pool of connections, each with the queries prepared once, so
// request threads run in parallel and several servers can share one database.
#include <libpq-fe.h>

#include <condition_variable>
#include <cstdlib>
#include <mutex>

#include "tools/leaderboard-server/ScoreSql.h"
#include "tools/leaderboard-server/ScoreStore.h"

namespace Leaderboard {
namespace {

void Quiet(void*, const char*) {}  // "already exists, skipping" notices are expected

// PQconnectdb returns null only when it cannot allocate the connection, hence the fixed text.
// libpq ends its messages with a newline, which is trimmed here.
std::string Message(PGconn* c) {
    std::string m = c ? PQerrorMessage(c) : "out of memory";
    while (!m.empty() && (m.back() == '\n' || m.back() == ' ')) m.pop_back();
    return m;
}

// One command's result, cleared when it goes out of scope.
struct Result {
    PGresult* r;
    explicit Result(PGresult* res) : r(res) {}
    ~Result() { PQclear(r); }
    Result(const Result&) = delete;
    Result& operator=(const Result&) = delete;
    // A command without rows reports COMMAND_OK, a query TUPLES_OK even with zero rows, so callers
    // check the row count themselves. A null result reads as a fatal error and so is not Ok.
    bool Ok() const {
        const auto s = PQresultStatus(r);
        return s == PGRES_COMMAND_OK || s == PGRES_TUPLES_OK;
    }
};

// Each query method borrows one connection with Acquire and gives it back with Release before it
// returns. Error text lives in the connection, so Fail must run before Release; a PGresult is
// separate memory, so rows can still be read afterwards.
class PostgresScoreStore : public ScoreStore {
  public:
    ~PostgresScoreStore() override {
        for (PGconn* c : all_) PQfinish(c);
    }

    bool Open(const std::string& conninfo, int connections, std::string* error) {
        for (int i = 0; i < connections; ++i) {
            PGconn* c = PQconnectdb(conninfo.c_str());
            // Stored before the status check, so the destructor also closes a connection that
            // failed to open.
            all_.push_back(c);
            if (PQstatus(c) != CONNECTION_OK) return Fail(c, error);
            PQsetNoticeProcessor(c, Quiet, nullptr);
            // The first connection brings the schema up to date before any queries are prepared,
            // because PostgreSQL checks that the tables exist when it prepares a statement.
            if (i == 0 && !Migrate(c, error)) return false;
            if (!Prepare(c, error)) return false;
            free_.push_back(c);
        }
        return true;
    }

    using ScoreStore::Insert;
    using ScoreStore::Top;

    std::optional<long long> Insert(const Submission& s, long long submitted,
                                    const std::string& token, std::string* error) override {
        // These strings must outlive the PQexecPrepared call, since `values` only points into
        // them. The slots are name, the six numbers, version, time and token, in the order of the
        // query's parameters.
        const std::string numbers[] = {std::to_string(s.score),    std::to_string(s.wave),
                                       std::to_string(s.duration), std::to_string(s.difficulty),
                                       std::to_string(s.map),      std::to_string(s.mode)};
        const std::string when = std::to_string(submitted);
        const char* values[10] = {s.name.c_str()};
        for (int i = 0; i < 6; ++i) values[i + 1] = numbers[i].c_str();
        values[7] = s.version.c_str();
        values[8] = when.c_str();
        values[9] = token.c_str();
        PGconn* c = Acquire();
        Result r(PQexecPrepared(c, "insert", 10, values, nullptr, nullptr, 0));
        std::optional<long long> id;
        // The query hands back the new row's id as its single value; without exactly one row the
        // caller gets nullopt.
        if (r.Ok() && PQntuples(r.r) == 1)
            id = std::strtoll(PQgetvalue(r.r, 0, 0), nullptr, 10);
        else
            Fail(c, error);
        Release(c);
        return id;
    }

    std::optional<std::vector<PageRow>> Page(const PageQuery& q, std::string* error) override {
        const std::string v[] = {std::to_string(q.mode), std::to_string(q.verifiedOnly ? 1 : 0),
                                 std::to_string(q.map), std::to_string(q.difficulty),
                                 std::to_string(q.limit)};
        const char* values[5] = {v[0].c_str(), v[1].c_str(), v[2].c_str(), v[3].c_str(),
                                 v[4].c_str()};
        PGconn* c = Acquire();
        Result r(PQexecPrepared(c, "page", 5, values, nullptr, nullptr, 0));
        if (!r.Ok()) {
            Fail(c, error);
            Release(c);
            return std::nullopt;
        }
        Release(c);
        std::vector<PageRow> rows;
        for (int i = 0; i < PQntuples(r.r); ++i) {
            // Values arrive as text. A NULL column reads as an empty string and so becomes 0.
            auto number = [&](int col) {
                return std::strtoll(PQgetvalue(r.r, i, col), nullptr, 10);
            };
            PageRow p;
            p.id = number(0);
            p.row = {PQgetvalue(r.r, i, 1),       static_cast<int>(number(2)),
                     static_cast<int>(number(3)), static_cast<int>(number(4)),
                     static_cast<int>(number(5)), static_cast<int>(number(6))};
            p.verified = number(7) != 0;
            p.submitted = number(8);
            p.hasReplay = number(9) != 0;
            rows.push_back(std::move(p));
        }
        return rows;
    }

    // Claiming the score and storing its replay share one transaction, so a replay that cannot be
    // stored also undoes the claim. `claimed` is filled before the commit, so use it only when the
    // result is Taken.
    Claim PutReplay(long long id, const std::string& token, const std::string& data,
                    Submission* claimed, std::string* error) override {
        const std::string key = std::to_string(id);
        PGconn* c = Acquire();
        // The message is read first because ROLLBACK would replace it. The rollback must come
        // before Release, or the next borrower would inherit an aborted transaction in which its
        // queries fail.
        auto failed = [&] {
            Fail(c, error);
            Result rollback(PQexec(c, "ROLLBACK"));
            Release(c);
            return Claim::Failed;
        };
        if (!Exec(c, "BEGIN", error)) {
            Release(c);
            return Claim::Failed;
        }
        const char* claimValues[2] = {key.c_str(), token.c_str()};
        Result r(PQexecPrepared(c, "claim", 2, claimValues, nullptr, nullptr, 0));
        if (!r.Ok()) return failed();
        // No matching row is an answer, not an error: the result is Unknown and `error` stays
        // untouched.
        if (PQntuples(r.r) != 1) {
            Result rollback(PQexec(c, "ROLLBACK"));
            Release(c);
            return Claim::Unknown;
        }
        if (claimed) {
            auto number = [&](int col) {
                return static_cast<int>(std::strtol(PQgetvalue(r.r, 0, col), nullptr, 10));
            };
            *claimed = {PQgetvalue(r.r, 0, 0),
                        number(1),
                        number(2),
                        number(3),
                        number(4),
                        number(5),
                        number(6),
                        PQgetvalue(r.r, 0, 7)};
        }
        // The replay goes as binary bytes, the key as text.
        const char* putValues[2] = {key.c_str(), data.data()};
        // libpq ignores the length of a text parameter but needs it for a binary one, as the data
        // may contain zero bytes: the three bytes 'a', 0, 'b' are sent with length 3.
        const int lengths[2] = {0, static_cast<int>(data.size())};
        const int formats[2] = {0, 1};
        Result put(PQexecPrepared(c, "putReplay", 2, putValues, lengths, formats, 0));
        if (!put.Ok()) return failed();
        if (!Exec(c, "COMMIT", error)) return failed();
        Release(c);
        return Claim::Taken;
    }

    std::optional<std::string> GetReplay(long long id, std::string* error) override {
        const std::string key = std::to_string(id);
        const char* values[1] = {key.c_str()};
        PGconn* c = Acquire();
        // The last argument asks for a binary result, so the bytes come back raw and PQgetlength
        // gives their exact count.
        Result r(PQexecPrepared(c, "getReplay", 1, values, nullptr, nullptr, 1));
        std::optional<std::string> data;
        // nullopt covers both a failed query and an id without a row; only the failure writes
        // `error`.
        if (!r.Ok())
            Fail(c, error);
        else if (PQntuples(r.r) == 1)
            data.emplace(PQgetvalue(r.r, 0, 0), static_cast<size_t>(PQgetlength(r.r, 0, 0)));
        Release(c);
        return data;
    }

    // True means the statements ran, not that the id existed: one that touches no row still
    // succeeds.
    bool Verdict(long long id, bool verified, const std::string& reason, bool drop,
                 std::string* error) override {
        const std::string key = std::to_string(id), flag = verified ? "1" : "0";
        PGconn* c = Acquire();
        bool ok = true;
        if (drop) {
            const char* values[1] = {key.c_str()};
            for (const char* name : {"dropReplay", "dropScore"}) {
                Result r(PQexecPrepared(c, name, 1, values, nullptr, nullptr, 0));
                // The second statement runs even if the first failed, but `ok &&` keeps the first
                // failure's message from being overwritten.
                ok = ok && (r.Ok() || Fail(c, error));
            }
        } else {
            const char* values[3] = {flag.c_str(), reason.c_str(), key.c_str()};
            Result r(PQexecPrepared(c, "verdict", 3, values, nullptr, nullptr, 0));
            ok = r.Ok() || Fail(c, error);
        }
        Release(c);
        return ok;
    }

    std::optional<std::vector<ListRow>> Top(int mode, int limit, bool verifiedOnly,
                                            std::string* error) override {
        const std::string m = std::to_string(mode), l = std::to_string(limit),
                          v = verifiedOnly ? "1" : "0";
        // The query takes the flag before the limit, unlike this method's arguments: Top(2, 100,
        // true) sends "2", "1", "100".
        const char* values[3] = {m.c_str(), v.c_str(), l.c_str()};
        PGconn* c = Acquire();
        Result r(PQexecPrepared(c, "top", 3, values, nullptr, nullptr, 0));
        if (!r.Ok()) {
            Fail(c, error);
            Release(c);
            return std::nullopt;
        }
        Release(c);
        std::vector<ListRow> rows;
        const int n = PQntuples(r.r);
        auto number = [&](int row, int col) {
            return static_cast<int>(std::strtol(PQgetvalue(r.r, row, col), nullptr, 10));
        };
        for (int i = 0; i < n; ++i)
            rows.push_back({PQgetvalue(r.r, i, 0), number(i, 1), number(i, 2), number(i, 3),
                            number(i, 4), number(i, 5)});
        return rows;
    }

    // Returns -1 on failure, so that 0 still means an empty store.
    long long Count() override {
        PGconn* c = Acquire();
        Result r(PQexecPrepared(c, "count", 0, nullptr, nullptr, nullptr, 0));
        Release(c);
        if (!r.Ok() || PQntuples(r.r) != 1) return -1;
        return std::strtoll(PQgetvalue(r.r, 0, 0), nullptr, 10);
    }

  private:
    // Returns false so that callers can write `r.Ok() || Fail(c, error)`. Call it before the next
    // command on the connection, which replaces the message.
    static bool Fail(PGconn* c, std::string* error) {
        if (error) *error = Message(c);
        return false;
    }
    static bool Exec(PGconn* c, const std::string& sql, std::string* error) {
        Result r(PQexec(c, sql.c_str()));
        return r.Ok() || Fail(c, error);
    }
    // Prepared statements belong to one database session, so each connection needs its own set,
    // and a new one after a reset. The names must match those passed to PQexecPrepared; the server
    // infers the parameter types.
    static bool Prepare(PGconn* c, std::string* error) {
        for (auto [name, sql] :
             {std::pair{"insert", Sql::kInsert}, std::pair{"top", Sql::kTop},
              std::pair{"count", Sql::kCount}, std::pair{"page", Sql::kTopPage},
              std::pair{"claim", Sql::kClaim}, std::pair{"putReplay", Sql::kPutReplay},
              std::pair{"getReplay", Sql::kGetReplay}, std::pair{"verdict", Sql::kVerdict},
              std::pair{"dropScore", Sql::kDropScore}, std::pair{"dropReplay", Sql::kDropReplay}}) {
            Result r(PQprepare(c, name, sql, 0, nullptr));
            if (!r.Ok()) return Fail(c, error);
        }
        return true;
    }

    // Servers starting together take turns: the advisory lock holds until the commit.
    static bool Migrate(PGconn* c, std::string* error) {
        if (!Exec(c, "BEGIN", error)) return false;
        auto rollback = [&] {
            Result r(PQexec(c, "ROLLBACK"));
            return false;
        };
        if (!Exec(c, "SELECT pg_advisory_xact_lock(72620901)", error) ||
            !Exec(c, Sql::kMigrationTable, error))
            return rollback();
        // Read only once the lock is held, so a server that waited sees the versions another has
        // just recorded and does not apply them again.
        Result current(PQexec(c, Sql::kCurrentVersion));
        if (!current.Ok()) return Fail(c, error) || rollback();
        const int have = std::atoi(PQgetvalue(current.r, 0, 0));
        const auto& migrations = Sql::Migrations();
        // Version v sits at index v - 1: with 2 recorded and 4 known, versions 3 and 4 run from
        // indexes 2 and 3. All of them commit together, so a failure leaves the schema as it was.
        for (int v = have + 1; v <= static_cast<int>(migrations.size()); ++v) {
            for (const std::string& sql : migrations[static_cast<size_t>(v - 1)])
                if (!Exec(c, Sql::WithTypes(sql, "BIGSERIAL PRIMARY KEY", "BYTEA"), error))
                    return rollback();
            const std::string version = std::to_string(v);
            const char* values[1] = {version.c_str()};
            Result rec(
                PQexecParams(c, Sql::kRecordVersion, 1, nullptr, values, nullptr, nullptr, 0));
            if (!rec.Ok()) return Fail(c, error) || rollback();
        }
        return Exec(c, "COMMIT", error) || rollback();
    }

    // Waits without a time limit for a free connection. A method must not acquire a second one
    // while holding the first: with a pool of one it would wait for itself.
    PGconn* Acquire() {
        std::unique_lock lock(mutex_);
        available_.wait(lock, [&] { return !free_.empty(); });
        PGconn* c = free_.back();
        free_.pop_back();
        // Unlocked before the reset, which can take long; other threads can go on using the pool
        // meanwhile.
        lock.unlock();
        // A connection the database dropped is opened again (prepared queries with it).
        if (PQstatus(c) != CONNECTION_OK) {
            // libpq notices a lost connection only when a command fails on it, so that command
            // still reports an error and the repair happens at a later Acquire.
            PQreset(c);
            if (PQstatus(c) == CONNECTION_OK) Prepare(c, nullptr);
        }
        return c;
    }
    void Release(PGconn* c) {
        {
            std::lock_guard lock(mutex_);
            free_.push_back(c);
        }
        available_.notify_one();
    }

    // `all_` owns the connections and changes only in Open; `free_` holds those not borrowed and
    // is guarded by `mutex_` once the store is in use.
    std::vector<PGconn*> all_, free_;
    std::mutex mutex_;
    std::condition_variable available_;
};

}  // namespace

// At least one connection is opened, since Acquire on an empty pool would never return. On failure
// the store is destroyed, which closes whatever was opened.
std::unique_ptr<ScoreStore> OpenPostgresStore(const std::string& conninfo, int connections,
                                              std::string* error) {
    auto store = std::make_unique<PostgresScoreStore>();
    if (!store->Open(conninfo, connections < 1 ? 1 : connections, error)) return nullptr;
    return store;
}

}  // namespace Leaderboard
