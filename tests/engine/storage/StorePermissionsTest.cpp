// A store file the game may not read or write is the player's data all the same: it is left
// exactly where and as it is, the player is told once, and the run goes on in memory (with the
// file's values when it can be read). Permissions mean nothing to root, so these cases run in a
// child process as an unprivileged user.
#include <gtest/gtest.h>
#include <pwd.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "engine/storage/SqliteStore.h"
#include "engine/storage/Store.h"
#include "tests/engine/storage/StoreTestUtil.h"

namespace {
using namespace store_test;

// The user the cases run as: this one when it is not root, else "nobody"; nothing when root
// has no unprivileged user to become.
std::optional<std::pair<uid_t, gid_t>> UnprivilegedUser() {
    if (geteuid() != 0) return std::make_pair(geteuid(), getegid());
    const passwd* pw = getpwnam("nobody");
    if (!pw || pw->pw_uid == 0) return std::nullopt;
    return std::make_pair(pw->pw_uid, pw->pw_gid);
}

// Runs fn in a child as `user`; returns what fn reports ("" when every check held).
std::string AsUser(std::pair<uid_t, gid_t> user, const fs::path& dir,
                   const std::function<std::string()>& fn) {
    int pipeFd[2];
    if (pipe(pipeFd) != 0) return "pipe failed";
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFd[0]);
        std::string report;
        if (geteuid() == 0 && (chown(dir.c_str(), user.first, user.second) != 0 ||
                               setgid(user.second) != 0 || setuid(user.first) != 0))
            report = "could not become the unprivileged user";
        if (report.empty()) report = fn();
        if (write(pipeFd[1], report.data(), report.size()) < 0) _exit(3);
        _exit(0);
    }
    close(pipeFd[1]);
    std::string report;
    char buf[512];
    ssize_t n;
    while ((n = read(pipeFd[0], buf, sizeof buf)) > 0) report.append(buf, static_cast<size_t>(n));
    close(pipeFd[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) report += " (child did not finish)";
    return report;
}

// A store with a few of the player's values, written by the unprivileged user.
std::string MakeStore(const std::string& path) {
    auto s = engine::SqliteStore::Open(path);
    if (!s) return "could not make the store";
    s->SetInt("Ach_4", 6);
    s->SetString("playerName", "Kael");
    return "";
}

struct Case {
    const char* name;
    const char* told;  // in the message to the player
    bool keepsValues;  // the memory store starts with the file's values
    mode_t fileMode;   // applied to store.db
    mode_t dirMode;    // applied to its folder
};

}  // namespace

TEST(StorePermissions, FilesThatMayNotBeReadOrWrittenAreLeftAndTold) {
    const auto user = UnprivilegedUser();
    if (!user)
        GTEST_SKIP() << "running as root and there is no unprivileged user ('nobody') to "
                        "test file permissions as";
    const Case cases[] = {
        {"no rights at all (mode 000)", "cannot be read", false, 0000, 0700},
        {"read-only file", "cannot be written", true, 0400, 0700},
        {"read-only folder", "cannot be written", true, 0600, 0500},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string report = AsUser(*user, dir.path(), [&]() -> std::string {
            const std::string data = dir.path().string();
            const std::string path = data + "/store.db";
            if (std::string e = MakeStore(path); !e.empty()) return e;
            const std::string before = ReadBytes(path);
            if (chmod(path.c_str(), c.fileMode) != 0 || chmod(data.c_str(), c.dirMode) != 0)
                return "chmod failed";

            std::vector<std::string> told;
            engine::Store::SetProblemHandler([&](const std::string& m) { told.push_back(m); });
            const bool opened = engine::Store::Open(data);
            engine::KeyValueStore& s = engine::Store::Get();
            std::string fail;
            if (opened) fail += "opened as if it could save; ";
            if (told.size() != 1 || told[0].find(c.told) == std::string::npos ||
                told[0].find(path) == std::string::npos)
                fail += "told " + std::to_string(told.size()) +
                        " times: " + (told.empty() ? "" : told[0]) + "; ";
            if (engine::Store::IsPersistent()) fail += "claims to be persistent; ";
            if (c.keepsValues && (s.GetInt("Ach_4") != 6 || s.GetString("playerName") != "Kael"))
                fail += "the file's values were not kept for the run; ";
            if (!c.keepsValues && s.HasKey("Ach_4")) fail += "values out of an unreadable file; ";
            // The run goes on in memory.
            s.SetInt("waveIdx", 3);
            if (s.GetInt("waveIdx") != 3) fail += "the memory store does not keep values; ";
            engine::Store::Close();
            engine::Store::SetProblemHandler(nullptr);

            chmod(data.c_str(), 0700);
            chmod(path.c_str(), 0600);
            if (ReadBytes(path) != before) fail += "the file changed; ";
            if (!CorruptCopies(dir.path()).empty()) fail += "the file was set aside as corrupt; ";
            for (const char* suffix : {"-wal", "-shm"})
                if (fs::exists(path + suffix)) fail += std::string("a ") + suffix + " appeared; ";
            return fail;
        });
        EXPECT_EQ(report, "");
    }
}

// The program tells the player once, on stderr, and plays on.
TEST(StorePermissions, TheProgramSaysOnceThatNothingWillBeSaved) {
    const auto user = UnprivilegedUser();
    if (!user)
        GTEST_SKIP() << "running as root and there is no unprivileged user ('nobody') to "
                        "test file permissions as";
    TempDir dir;
    // A copy the user may run wherever the build lives (a clone in a private folder), with its
    // assets beside it, where the asset lookup looks first.
    const fs::path exe = dir.path() / "zorvat";
    fs::copy_file(ZORVAT_BINARY, exe);
    fs::copy(fs::path(ZORVAT_SOURCE_DIR) / "assets", dir.path() / "assets",
             fs::copy_options::recursive);
    const std::string report = AsUser(*user, dir.path(), [&]() -> std::string {
        const std::string data = dir.path().string();
        if (std::string e = MakeStore(data + "/store.db"); !e.empty()) return e;
        chmod((data + "/store.db").c_str(), 0400);
        const std::string out = data + "/out.txt";
        const std::string cmd = "'" + exe.string() + "' --headless --frames 3 --data-dir '" + data +
                                "' > '" + out + "' 2>&1";
        const int status = std::system(cmd.c_str());
        const std::string text = ReadBytes(out);
        std::string fail;
        if (status != 0) fail += "status " + std::to_string(status) + "; ";
        const size_t first = text.find("cannot be written (the file is read-only)");
        if (first == std::string::npos ||
            text.find("cannot be written", first + 1) != std::string::npos)
            fail += "not told exactly once: " + text;
        if (text.find("3 frames") == std::string::npos) fail += "the run did not go on: " + text;
        return fail;
    });
    EXPECT_EQ(report, "");
}
