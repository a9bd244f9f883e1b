// scripts/install-deps.sh for a user who cannot install: it names what is missing and prints
// the commands that would install it, with su for a Debian that has no sudo.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "tests/e2e/RunBinary.h"

namespace {}  // namespace

TEST(InstallDepsTest, WithoutRootItNamesWhatIsMissingAndHowToInstallIt) {
    int status = -1;
    std::string prefix;
    if (geteuid() == 0) {
        // As root the script would install: run it as nobody, who has neither root nor sudo.
        prefix = "setpriv --reuid=nobody --regid=nogroup --clear-groups ";
    } else if (RunShell("sudo -n true", &status), status == 0) {
        GTEST_SKIP() << "this user can install through sudo without a password";
    }
    const std::string script = std::string(ZORVAT_SOURCE_DIR) + "/scripts/install-deps.sh";
    const std::string out = RunShell(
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
