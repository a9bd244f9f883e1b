// The engine's persistent key-value store: the contract both backends share (typed values,
// defaults, key test and deletion, all-or-nothing transactions), then what only the file
// store does (persistence across processes, WAL mode, corrupt files set aside, failures
// logged and survived) and the process-wide accessor.
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <climits>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/storage/MemoryStore.h"
#include "engine/storage/SqliteStore.h"
#include "engine/storage/Store.h"
#include "tests/engine/storage/StoreTestUtil.h"

namespace fs = std::filesystem;
using engine::KeyValueStore;

namespace {
using namespace store_test;

// ---------------------------------------------------------------------------------------
// The contract, for both backends.

struct MemoryBackend {
    // The directory goes unused, but the parameter must stay: the fixture calls Make the same way
    // for both backends.
    static std::unique_ptr<KeyValueStore> Make(const TempDir&) {
        return std::make_unique<engine::MemoryStore>();
    }
};
struct SqliteBackend {
    static std::unique_ptr<KeyValueStore> Make(const TempDir& dir) {
        return engine::SqliteStore::Open(dir.file("store.db"));
    }
};

// Each test gets its own directory and store. Members are destroyed in reverse order, so store_
// goes before dir_; keep them declared this way round, or a file store would outlive its directory
// object.
template <typename Backend>
class StoreContract : public ::testing::Test {
  protected:
    void SetUp() override {
        // Cleared before the store is made, so a later check of the log also covers warnings from
        // opening it.
        engine::Log::Clear();
        store_ = Backend::Make(dir_);
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can
        // dereference store_ without checking it.
        ASSERT_NE(store_, nullptr);
    }
    TempDir dir_;
    std::unique_ptr<KeyValueStore> store_;
};

using Backends = ::testing::Types<MemoryBackend, SqliteBackend>;
class BackendNames {
  public:
    // GoogleTest puts this name in the test's path in place of the type's index. Every type but
    // MemoryBackend is called "Sqlite", so a third backend needs a branch of its own.
    template <typename T>
    static std::string GetName(int) {
        return std::is_same_v<T, MemoryBackend> ? "Memory" : "Sqlite";
    }
};
TYPED_TEST_SUITE(StoreContract, Backends, BackendNames);

TYPED_TEST(StoreContract, DefaultsKeyTestAndDeletion) {
    // The fixture is a template, so its members must be reached through this-> in a typed test.
    KeyValueStore& s = *this->store_;
    EXPECT_FALSE(s.HasKey("Ach_3"));
    EXPECT_EQ(s.GetInt("Ach_3"), 0);
    EXPECT_EQ(s.GetFloat("Ach_3"), 0.f);
    EXPECT_EQ(s.GetString("Ach_3"), "");
    EXPECT_EQ(s.GetInt("ZorTutorial", 1), 1);
    EXPECT_EQ(s.GetFloat("volumeMusic", 0.75f), 0.75f);
    EXPECT_EQ(s.GetString("playerName", "Anon"), "Anon");

    s.SetInt("Ach_3", 6);
    s.SetFloat("volumeMusic", 0.25f);
    s.SetString("playerName", "Kael");
    EXPECT_TRUE(s.HasKey("Ach_3"));
    EXPECT_TRUE(s.HasKey("volumeMusic"));
    EXPECT_TRUE(s.HasKey("playerName"));
    EXPECT_FALSE(s.HasKey("ach_3"));  // keys are case-sensitive
    // The defaults passed here differ from the stored values (1 against 6), so a getter that fell
    // back to its default would be caught.
    EXPECT_EQ(s.GetInt("Ach_3", 1), 6);
    EXPECT_EQ(s.GetFloat("volumeMusic", 0.75f), 0.25f);
    EXPECT_EQ(s.GetString("playerName", "Anon"), "Kael");

    s.SetInt("Ach_3", 8);  // overwrite
    EXPECT_EQ(s.GetInt("Ach_3"), 8);

    s.DeleteKey("Ach_3");
    s.DeleteKey("never-there");  // deleting an absent key is harmless
    EXPECT_FALSE(s.HasKey("Ach_3"));
    // The -1 shows that the caller's default comes back, not the old 8 or the plain 0.
    EXPECT_EQ(s.GetInt("Ach_3", -1), -1);
    EXPECT_TRUE(s.HasKey("playerName"));

    s.DeleteAll();
    EXPECT_FALSE(s.HasKey("volumeMusic"));
    EXPECT_FALSE(s.HasKey("playerName"));
    EXPECT_EQ(s.GetString("playerName", "Anon"), "Anon");
    // Reading or deleting an absent key is ordinary use and must leave no warning.
    EXPECT_FALSE(LogHasWarning("storage"));
}

// Values are not converted between types: the int 7 read as a float gives the default -1.5, not
// 7.0. A mismatched read also has to leave the entry as it was.
TYPED_TEST(StoreContract, ReadingWithAnotherTypeGivesTheDefault) {
    KeyValueStore& s = *this->store_;
    s.SetInt("i", 7);
    s.SetFloat("f", 2.5f);
    s.SetString("s", "42");

    EXPECT_EQ(s.GetFloat("i", -1.5f), -1.5f);
    EXPECT_EQ(s.GetString("i", "d"), "d");
    EXPECT_EQ(s.GetInt("f", -3), -3);
    EXPECT_EQ(s.GetString("f"), "");
    EXPECT_EQ(s.GetInt("s"), 0);  // "42" is a string, not an int
    EXPECT_EQ(s.GetFloat("s", 9.f), 9.f);
    // The mismatched reads above must not have removed anything.
    for (const char* key : {"i", "f", "s"}) EXPECT_TRUE(s.HasKey(key)) << key;
    EXPECT_EQ(s.TypeOf("i"), engine::ValueType::Int);
    EXPECT_EQ(s.TypeOf("f"), engine::ValueType::Float);
    EXPECT_EQ(s.TypeOf("s"), engine::ValueType::String);
    EXPECT_EQ(s.TypeOf("absent"), std::nullopt);

    // Writing another type replaces the type too.
    s.SetFloat("i", 0.5f);
    // A key holds one value of one type: after the float is written, the int 7 is gone and the
    // default -9 comes back.
    EXPECT_EQ(s.GetInt("i", -9), -9);
    EXPECT_EQ(s.GetFloat("i"), 0.5f);
}

TYPED_TEST(StoreContract, ValuesRoundTripExactly) {
    KeyValueStore& s = *this->store_;
    // Pasted into an SQL statement, this text would close the quoted string and drop the table. It
    // is used both as a key and as a value, so both paths are tried.
    const std::string injection = "x'); DROP TABLE kv; --";
    // The length is given because the second byte is zero: built from a plain C string, the value
    // would end after "a". The last two bytes are not valid UTF-8 either.
    const std::string binary("a\0b\xff\xfe", 5);
    s.SetInt("min", INT_MIN);
    s.SetInt("max", INT_MAX);
    s.SetFloat("tiny", 1.17549435e-38f);
    // One third has no exact binary form, so the equality check below passes only if no bit of the
    // float is lost on the way.
    s.SetFloat("third", 1.f / 3.f);
    s.SetFloat("inf", INFINITY);
    // SQLite turns a NaN bound as a double into NULL, so this value needs its own check on the
    // file store.
    s.SetFloat("nan", NAN);
    s.SetFloat("negzero", -0.f);
    s.SetString("empty", "");
    s.SetString("utf8", "Zorvat \xc3\xa9l\xc3\xa9ment \xe2\x9a\xa1");
    s.SetString(injection, injection);
    s.SetString("binary", binary);
    s.SetInt("", 5);  // the empty key is a key like any other

    EXPECT_EQ(s.GetInt("min"), INT_MIN);
    EXPECT_EQ(s.GetInt("max"), INT_MAX);
    EXPECT_EQ(s.GetFloat("tiny"), 1.17549435e-38f);
    EXPECT_EQ(s.GetFloat("third"), 1.f / 3.f);
    EXPECT_EQ(s.GetFloat("inf"), INFINITY);
    // NaN is unequal even to itself, hence isnan. The default of 1 makes a fallback fail the
    // check.
    EXPECT_TRUE(std::isnan(s.GetFloat("nan", 1.f)));
    EXPECT_EQ(s.GetFloat("negzero", 1.f), 0.f);
    // -0 and 0 compare equal, so the line above cannot see a lost sign; signbit can.
    EXPECT_TRUE(std::signbit(s.GetFloat("negzero", 1.f)));
    EXPECT_TRUE(s.HasKey("empty"));
    EXPECT_EQ(s.GetString("empty", "default"), "");
    EXPECT_EQ(s.GetString("utf8"), "Zorvat \xc3\xa9l\xc3\xa9ment \xe2\x9a\xa1");
    EXPECT_EQ(s.GetString(injection), injection);
    EXPECT_EQ(s.GetString("binary"), binary);
    EXPECT_EQ(s.GetInt(""), 5);
    EXPECT_TRUE(s.HasKey("min"));  // the table survived the injection attempt
}

// Ways a group of writes can fail half-way; every one must leave the old values.
enum class Failure {
    BodyReturnsFalse,
    BodyThrowsException,
    BodyThrowsNonException,
    ScopeNotCommitted
};

// Each way of failing runs the same half-finished save over the same seed and must leave the seed
// intact. After that come a nested rollback, a successful run and calls without an open
// transaction.
TYPED_TEST(StoreContract, TransactionThatFailsHalfWayKeepsOldValues) {
    KeyValueStore& s = *this->store_;
    auto seed = [&] {
        // Wiping first makes each case start from the same four keys, whatever the one before it
        // left.
        s.DeleteAll();
        s.SetInt("SaveExist", 1);
        s.SetInt("waveIdx", 11);
        s.SetFloat("ZorGameDuration", 612.5f);
        s.SetString("playerName", "Kael");
    };
    auto expectOld = [&](const std::string& label) {
        EXPECT_EQ(s.GetInt("SaveExist"), 1) << label;
        EXPECT_EQ(s.GetInt("waveIdx"), 11) << label;
        EXPECT_EQ(s.GetFloat("ZorGameDuration"), 612.5f) << label;
        EXPECT_EQ(s.GetString("playerName"), "Kael") << label;
        // ZorGold is not in the seed, so finding it would mean that a write of the failed group
        // had stayed.
        EXPECT_FALSE(s.HasKey("ZorGold")) << label;
        // A failed group must also close its transaction, or the next case would start inside it.
        EXPECT_EQ(s.TransactionDepth(), 0) << label;
    };
    // Half of a match save: overwrite, change a type, delete, add, wipe everything.
    auto halfSave = [&] {
        s.SetInt("waveIdx", 12);
        s.SetString("ZorGameDuration", "oops");
        s.DeleteKey("playerName");
        s.SetInt("ZorGold", 300);
        // The wipe has to be undone like any other write. Since it comes late, the group ends with
        // a single key, SaveExist at 0, which is what the successful run further down expects to
        // find.
        s.DeleteAll();
        s.SetInt("SaveExist", 0);
    };

    const struct {
        Failure failure;
        const char* name;
    } cases[] = {
        {Failure::BodyReturnsFalse, "body returns false"},
        {Failure::BodyThrowsException, "body throws std::exception"},
        {Failure::BodyThrowsNonException, "body throws a non-exception"},
        {Failure::ScopeNotCommitted, "RAII scope left without Commit"},
    };
    for (const auto& c : cases) {
        seed();
        // Starts as true, so the check after the switch fails unless the case really reports a
        // failure.
        bool committed = true;
        switch (c.failure) {
            case Failure::BodyReturnsFalse:
                committed = s.Transaction([&] {
                    halfSave();
                    return false;
                });
                break;
            case Failure::BodyThrowsException:
                // The return type is spelled out because a lambda that only throws would be
                // deduced to return void, not bool.
                committed = s.Transaction([&]() -> bool {
                    halfSave();
                    throw std::runtime_error("disk on fire");
                });
                break;
            case Failure::BodyThrowsNonException:
                committed = s.Transaction([&]() -> bool {
                    halfSave();
                    // An int does not derive from std::exception, so a handler for that type alone
                    // would miss it. Transaction has to roll back and return false here too; an
                    // exception that got out would fail the test.
                    throw 42;
                });
                break;
            // The braces matter: tx is destroyed at the closing one, so the rollback has happened
            // before expectOld looks. A scope returns no result, so committed is set by hand.
            case Failure::ScopeNotCommitted: {
                engine::TransactionScope tx(s);
                ASSERT_TRUE(tx.Active());
                halfSave();
                committed = false;
            } break;
        }
        EXPECT_FALSE(committed) << c.name;
        expectOld(c.name);
    }

    // A nested level that rolls back undoes only its own writes.
    seed();
    // The outer level raises waveIdx from 11 to 12; the inner one adds ZorGold, deletes playerName
    // and gives up. Only the inner writes may vanish.
    EXPECT_TRUE(s.Transaction([&] {
        s.SetInt("waveIdx", 12);
        EXPECT_FALSE(s.Transaction([&] {
            s.SetInt("ZorGold", 300);
            s.DeleteKey("playerName");
            return false;
        }));
        // Checked while the outer transaction is still open: the inner rollback takes effect at
        // once, not when the outer level ends.
        EXPECT_FALSE(s.HasKey("ZorGold"));
        EXPECT_EQ(s.GetString("playerName"), "Kael");
        return true;
    }));
    EXPECT_EQ(s.GetInt("waveIdx"), 12);
    EXPECT_FALSE(s.HasKey("ZorGold"));

    // And one that succeeds keeps everything.
    seed();
    EXPECT_TRUE(s.Transaction([&] {
        halfSave();
        return true;
    }));
    // The default of -1 tells a stored 0 from a missing key.
    EXPECT_EQ(s.GetInt("SaveExist", -1), 0);
    EXPECT_FALSE(s.HasKey("waveIdx"));
    EXPECT_EQ(s.TransactionDepth(), 0);

    // Unbalanced Commit/Rollback are refused, not fatal.
    EXPECT_FALSE(s.Commit());
    EXPECT_FALSE(s.Rollback());
}

// ---------------------------------------------------------------------------------------
// The file store.

// Runs fn in a child process and returns its exit status (fn's return value, or 99 when the
// child did not exit normally).
template <typename Fn>
int InChild(Fn fn) {
    // fork copies unflushed stdio buffers, and text still in them could then be printed by both
    // processes.
    fflush(nullptr);
    const pid_t pid = fork();
    // _exit ends the child without running static destructors or exit handlers, which belong to
    // the parent's test run. Only the low 8 bits of fn's result reach the parent.
    if (pid == 0) _exit(fn());
    int status = 0;
    // -1 means that fork or waitpid failed; an exit status lies in 0..255, so the two cannot be
    // confused.
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 99;
}

// Asks through a connection of its own, so the answer comes from the database file and not from
// the store's word. The result is empty if any step fails.
std::string JournalMode(const std::string& path) {
    sqlite3* db = nullptr;
    std::string mode;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        sqlite3_stmt* st = nullptr;
        if (sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &st, nullptr) == SQLITE_OK &&
            sqlite3_step(st) == SQLITE_ROW) {
            // The text belongs to the statement, so it is copied into mode before the statement is
            // finalized.
            mode = reinterpret_cast<const char*>(sqlite3_column_text(st, 0));
        }
        // Must come before the close: sqlite3_close refuses a connection that still has
        // statements. Finalizing a null statement does nothing.
        sqlite3_finalize(st);
    }
    sqlite3_close(db);
    return mode;
}

// Three runs share nothing but the data directory: one saves and closes, one dies in mid-save, and
// the last reads what is left. Separate processes ensure that no value can come from memory.
TEST(SqliteStore, ValuesWrittenByOneProcessAreReadByTheNext) {
    TempDir dir;
    const std::string dataDir = (dir.path() / "data").string();  // does not exist yet

    // First run of the game: writes a save in one transaction and exits normally.
    const int first = InChild([&] {
        // The exit codes tell the failures apart: 1 for a store that did not open, 2 for a
        // transaction that failed.
        if (!engine::Store::Open(dataDir)) return 1;
        engine::KeyValueStore& s = engine::Store::Get();
        const bool ok = s.Transaction([&] {
            s.SetInt("SaveExist", 1);
            s.SetInt("waveIdx", 11);
            s.SetFloat("ZorInterestTimer", 7.25f);
            s.SetString("playerName", "Kael");
            return true;
        });
        s.SetInt("Ach_4", 6);  // outside any transaction
        engine::Store::Close();
        return ok ? 0 : 2;
    });
    ASSERT_EQ(first, 0);

    // Second run: dies in the middle of the next save, without committing or closing.
    const int second = InChild([&] {
        if (!engine::Store::Open(dataDir)) return 1;
        engine::KeyValueStore& s = engine::Store::Get();
        // Confirms that the second process sees the first one's save before it starts to overwrite
        // it.
        if (s.GetInt("waveIdx") != 11) return 2;
        s.Begin();
        s.SetInt("waveIdx", 12);
        s.DeleteKey("playerName");
        // Leaving here skips Commit, Close and the destructors, so the transaction is still open
        // when the process ends. The 0 tells the parent that the child got this far.
        _exit(0);  // the crash
    });
    ASSERT_EQ(second, 0);

    // Third run, in this process.
    ASSERT_TRUE(engine::Store::Open(dataDir));
    EXPECT_TRUE(engine::Store::IsPersistent());
    EXPECT_EQ(engine::Store::FilePath(), dataDir + "/store.db");
    engine::KeyValueStore& s = engine::Store::Get();
    EXPECT_EQ(s.GetInt("SaveExist"), 1);
    EXPECT_EQ(s.GetInt("waveIdx"), 11);  // the half-written save never landed
    EXPECT_EQ(s.GetFloat("ZorInterestTimer"), 7.25f);
    EXPECT_EQ(s.GetString("playerName"), "Kael");
    EXPECT_EQ(s.GetInt("Ach_4"), 6);
    EXPECT_EQ(s.GetFloat("waveIdx", -1.f), -1.f);  // types survive the file too
    // WAL mode is recorded in the database file itself, so another connection can see it.
    EXPECT_EQ(JournalMode(dataDir + "/store.db"), "wal");
    engine::Store::Close();
    EXPECT_FALSE(engine::Store::IsPersistent());
}

TEST(SqliteStore, UnreadableOrCorruptFileIsMovedAsideAndAFreshStoreOpens) {
    struct Case {
        // Plain function pointers suffice, as the lambdas in the table capture nothing.
        const char* name;
        // Puts a bad store file at path; returns false when the case cannot run here.
        bool (*prepare)(const std::string& path);
    };
    const Case cases[] = {
        {"garbage bytes with garbage -wal and -shm",
         [](const std::string& path) {
             WriteBytes(path, Garbage(8192, 1));
             WriteBytes(path + "-wal", Garbage(3000, 2));
             WriteBytes(path + "-shm", Garbage(32768, 3));
             return true;
         }},
        {"text file",
         [](const std::string& path) {
             WriteBytes(path, "volumeMusic=0.5\n");
             return true;
         }},
        {"real store with a damaged page",
         [](const std::string& path) {
             {
                 auto s = engine::SqliteStore::Open(path);
                 if (!s) return false;
                 for (int i = 0; i < 50; ++i) s->SetInt("Tow_" + std::to_string(i), i);
             }  // closed: checkpointed, the WAL is gone
             std::string bytes = ReadBytes(path);
             // The damage needs at least three pages of 4096 bytes, 12288 in all; with a smaller
             // file the case is skipped.
             if (bytes.size() < 3 * 4096) return false;
             const std::string junk = Garbage(4096, 4);
             // Overwrites bytes 4096 to 8191. Page 1, which holds the file header, stays whole, so
             // the file still looks like a database at first glance.
             bytes.replace(4096, 4096, junk);  // page 2, the kv table
             WriteBytes(path, bytes);
             return true;
         }},
        {"another program's database (its header must not change)",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
             // A healthy database, only not this store's: being readable by SQLite is not enough
             // to be accepted.
             const bool ok = sqlite3_exec(db,
                                          "CREATE TABLE scores(name TEXT, points INTEGER);"
                                          "INSERT INTO scores VALUES('Kael', 12);",
                                          nullptr, nullptr, nullptr) == SQLITE_OK;
             sqlite3_close(db);
             return ok;
         }},
        {"a kv table of another layout",
         [](const std::string& path) {
             sqlite3* db = nullptr;
             if (sqlite3_open(path.c_str(), &db) != SQLITE_OK) return false;
             // The table has the right name but only two text columns, so finding a table called
             // kv must not be enough either.
             const bool ok = sqlite3_exec(db, "CREATE TABLE kv(k TEXT, v TEXT);", nullptr, nullptr,
                                          nullptr) == SQLITE_OK;
             sqlite3_close(db);
             return ok;
         }},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("store.db");
        if (!c.prepare(path)) {
            // A case that cannot be prepared is reported and passed over; it does not fail the
            // test.
            std::printf("  [skipped case: %s]\n", c.name);
            continue;
        }
        // Taken before the store is opened, since opening is what moves the bad file away.
        const std::string badBytes = ReadBytes(path);
        const bool hadWal = fs::exists(path + "-wal");
        const std::string badWal = hadWal ? ReadBytes(path + "-wal") : "";

        engine::Log::Clear();
        {
            auto s = engine::SqliteStore::Open(path);
            ASSERT_NE(s, nullptr);
            EXPECT_TRUE(LogHasWarning("corrupt"));
            // The damaged store held Tow_3 with the value 3, so finding the key would mean that
            // old data had come through. The 4 written next differs from it, which lets the
            // reopened store prove that it returns the new value.
            EXPECT_FALSE(s->HasKey("Tow_3"));
            s->SetInt("Tow_3", 4);
            EXPECT_EQ(s->GetInt("Tow_3"), 4);
        }
        // The fresh store keeps what it is given.
        {
            // With the log emptied, the second opening must be silent: the replacement has to be a
            // sound store and not be set aside in its turn.
            engine::Log::Clear();
            auto s = engine::SqliteStore::Open(path);
            ASSERT_NE(s, nullptr);
            EXPECT_EQ(s->GetInt("Tow_3"), 4);
            EXPECT_FALSE(LogHasWarning("storage"));
        }
        // Nothing was deleted: the bad file is kept byte for byte, its WAL beside it.
        const auto copies = CorruptCopies(dir.path());
        // Exactly one copy: the first opening moved the bad file, the second must not have moved
        // anything.
        ASSERT_EQ(copies.size(), 1u);
        EXPECT_EQ(ReadBytes(copies[0].string()), badBytes);
        if (hadWal) {
            EXPECT_TRUE(fs::exists(copies[0].string() + "-wal"));
            EXPECT_EQ(ReadBytes(copies[0].string() + "-wal"), badWal);
            EXPECT_TRUE(fs::exists(copies[0].string() + "-shm"));
        }
    }
}

TEST(SqliteStore, LockedFileDuringPlayIsLoggedAndSurvived) {
    TempDir dir;
    const std::string path = dir.file("store.db");
    engine::SqliteStore::Options fast;
    // Keeps the wait for the lock short, as each blocked write below may use up the whole timeout.
    fast.busyTimeoutMs = 20;
    auto s = engine::SqliteStore::Open(path, fast);
    ASSERT_NE(s, nullptr);
    s->SetInt("waveIdx", 11);

    // Another process-like connection holds the write lock.
    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // IMMEDIATE takes the write lock at once; a plain BEGIN would take it only at the first write
    // and block nobody yet.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);

    engine::Log::Clear();
    // SetInt's result is not looked at, so the lost write shows only in the value read next.
    s->SetInt("waveIdx", 12);             // dropped
    EXPECT_EQ(s->GetInt("waveIdx"), 11);  // reads still work in WAL mode
    EXPECT_FALSE(s->Transaction([&] {     // cannot even begin
        s->SetInt("waveIdx", 13);
        return true;
    }));
    EXPECT_TRUE(LogHasWarning("storage"));
    // A begin that failed must not count as a level, or the store would seem to be inside a
    // transaction for good.
    EXPECT_EQ(s->TransactionDepth(), 0);

    ASSERT_EQ(sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(other);

    // Once the lock is gone everything works again and nothing was half-written.
    EXPECT_EQ(s->GetInt("waveIdx"), 11);
    // Shows that the earlier refusals left no lasting damage: the same connection can begin, write
    // and commit again.
    EXPECT_TRUE(s->Transaction([&] {
        s->SetInt("waveIdx", 14);
        return true;
    }));
    EXPECT_EQ(s->GetInt("waveIdx"), 14);
}

// ---------------------------------------------------------------------------------------
// The process-wide accessor and the default location.

class ScopedEnv {
  public:
    // An empty old_ means that the variable was not set at all, which differs from set but empty.
    // Only the pointer to the name is kept, so the name must outlive the object; the tests pass
    // literals.
    explicit ScopedEnv(const char* name) : name_(name) {
        if (const char* v = std::getenv(name)) old_ = v;
    }
    // Restores the old value, or removes the variable if there was none. As a destructor it also
    // runs when a failed ASSERT leaves the test early.
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    void Set(const std::string& v) { setenv(name_, v.c_str(), 1); }
    void Unset() { unsetenv(name_); }

  private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(Store, DefaultLocationDataDirAndMemoryFallback) {
    TempDir dir;
    // Both variables are guarded because the default directory depends on both. Declared after
    // dir, they are restored before it is destroyed.
    ScopedEnv xdg("XDG_DATA_HOME"), home("HOME");
    const std::string xdgDir = (dir.path() / "xdg").string();
    const std::string homeDir = (dir.path() / "home").string();
    // Points HOME into the temporary directory, so that opening the default store further down
    // cannot touch the real user's data.
    home.Set(homeDir);

    xdg.Set(xdgDir);
    EXPECT_EQ(engine::Store::DefaultDataDir(), xdgDir + "/zorvat");
    xdg.Set("relative/dir");  // not absolute: ignored, as the XDG rules say
    EXPECT_EQ(engine::Store::DefaultDataDir(), homeDir + "/.local/share/zorvat");
    xdg.Unset();
    EXPECT_EQ(engine::Store::DefaultDataDir(), homeDir + "/.local/share/zorvat");

    // Nothing opened: a memory store, and the disk is never touched.
    engine::Store::Close();
    engine::Store::Get().SetInt("volumeSFX", 3);
    EXPECT_EQ(engine::Store::Get().GetInt("volumeSFX"), 3);
    EXPECT_FALSE(engine::Store::IsPersistent());
    // Working out the default paths and using the memory store must not have created even a
    // directory.
    EXPECT_TRUE(fs::is_empty(dir.path()));
    engine::Store::UseMemory();  // fresh
    EXPECT_FALSE(engine::Store::Get().HasKey("volumeSFX"));

    // Default location, missing directories created.
    ASSERT_TRUE(engine::Store::Open());
    // XDG_DATA_HOME is still unset here, so the path falls back to the one under HOME.
    EXPECT_EQ(engine::Store::FilePath(), homeDir + "/.local/share/zorvat/store.db");
    engine::Store::Get().SetInt("modMusic", 1);
    engine::Store::Close();
    // Closing and opening again forces the value to come from the file.
    ASSERT_TRUE(engine::Store::Open());
    EXPECT_EQ(engine::Store::Get().GetInt("modMusic"), 1);

    // A caller's directory (--data-dir) wins, and is created too.
    const std::string custom = (dir.path() / "a" / "b" / "c").string();
    ASSERT_TRUE(engine::Store::Open(custom));
    EXPECT_TRUE(fs::exists(custom + "/store.db"));
    // modMusic was saved in the default store; its absence shows that the given directory holds a
    // separate one.
    EXPECT_FALSE(engine::Store::Get().HasKey("modMusic"));

    // A directory that cannot be made: logged, memory store, the game goes on.
    WriteBytes(dir.file("plainfile"), "x");
    engine::Log::Clear();
    // A directory cannot be created beneath a regular file, whatever the user's permissions, so
    // this fails even for root.
    EXPECT_FALSE(engine::Store::Open(dir.file("plainfile") + "/sub"));
    EXPECT_TRUE(LogHasWarning("storage"));
    EXPECT_FALSE(engine::Store::IsPersistent());
    engine::Store::Get().SetInt("k", 1);
    EXPECT_EQ(engine::Store::Get().GetInt("k"), 1);
    engine::Store::Close();
}

}  // namespace
