// A store on a disk with no room left: the player is told that the disk is full, not that the
// file has an I/O error. The disk is a 256 KB tmpfs mounted in a mount namespace of a child
// process of its own (root may do that; elsewhere the case is skipped).
#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "engine/storage/SqliteStore.h"
#include "tests/engine/storage/StoreTestUtil.h"

namespace {
using namespace store_test;

// In the child: "" when every check held, "skip" without the right to mount, else what failed.
std::string OnAFullDisk(const fs::path& dir) {
    if (unshare(CLONE_NEWNS) != 0 ||
        mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", dir.c_str(), "tmpfs", 0, "size=256k") != 0)
        return "skip";
    const std::string path = (dir / "store.db").string();
    {
        auto store = engine::SqliteStore::Open(path);
        if (!store) return "a store on the empty disk did not open";
        store->SetInt("playerNameSet", 1);
    }
    // Fill every block left.
    {
        std::ofstream fill(dir / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 256 && fill; ++i) fill.write(block.data(), block.size());
    }
    engine::SqliteStore::OpenFailure failure;
    if (engine::SqliteStore::Open(path, engine::SqliteStore::Options{}, &failure))
        return "the store opened on a full disk";
    if (failure.message.find("no room left on the disk") == std::string::npos)
        return "the message does not name the full disk: " + failure.message;
    return "";
}

TEST(StoreFullDisk, TheMessageSaysTheDiskIsFull) {
    TempDir dir;
    int pipeFd[2];
    ASSERT_EQ(pipe(pipeFd), 0);
    fflush(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        close(pipeFd[0]);
        const std::string report = OnAFullDisk(dir.path());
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
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child did not finish";
    if (report == "skip") GTEST_SKIP() << "no right to mount a small disk here";
    EXPECT_EQ(report, "");
}

}  // namespace
