// scripts/install-deps.sh for a user who cannot install: it names what is missing and prints
// the commands that would install it, with su for a Debian that has no sudo.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

std::string Shell(const std::string& cmd, int* status) {
    std::string out;
    FILE* p = popen((cmd + " 2>&1").c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    const int raw = pclose(p);
    *status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

}  // namespace

TEST(InstallDepsTest, WithoutRootItNamesWhatIsMissingAndHowToInstallIt) {
    int status = -1;
    std::string prefix;
    if (geteuid() == 0) {
        // As root the script would install: run it as nobody, who has neither root nor sudo.
        prefix = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    } else if (Shell("sudo -n true", &status), status == 0) {
        GTEST_SKIP() << "this user can install through sudo without a password";
    }
    const std::string script = std::string(ZORVAT_SOURCE_DIR) + "/scripts/install-deps.sh";
    const std::string out = Shell(
        "cd / && ZORVAT_DEPS_EXTRA=zorvat-no-such-package " + prefix + "bash '" + script + "'",
        &status);
    EXPECT_EQ(status, 1) << out;
    EXPECT_NE(out.find("install-deps: missing: zorvat-no-such-package"), std::string::npos) << out;
    EXPECT_NE(out.find("su -c 'apt-get update && apt-get install -y --no-install-recommends "
                       "zorvat-no-such-package'"),
              std::string::npos)
        << out;
    EXPECT_NE(out.find("sudo apt-get update && sudo apt-get install"), std::string::npos) << out;
    EXPECT_EQ(out.find("installing"), std::string::npos) << out;
}
