// The same scenario run by two separate processes prints the same bytes; another seed does not.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "tests/e2e/RunBinary.h"

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(DeterminismE2ETest, TwoProcessesPrintTheSameScenarioByteForByte) {
    const fs::path script =
        fs::path(ZORVAT_SOURCE_DIR) / "tests" / "scenarios" / "determinism_waves.json";
    const std::string args = "--headless --scenario '" + script.string() + "'";
    const BinaryRun a = RunZorvat(args);
    const BinaryRun b = RunZorvat(args);
    ASSERT_EQ(a.status, 0) << a.out.substr(0, 400);
    ASSERT_EQ(b.status, 0);
    // Creeps on the path with their positions, not an empty match.
    ASSERT_NE(a.out.find("\"creeps\":[{"), std::string::npos);
    EXPECT_TRUE(a.out == b.out) << "the two runs differ";

    // The same script with another seed walks another match.
    char dirTemplate[] = "/tmp/zorvat-determinism-XXXXXX";
    ASSERT_NE(mkdtemp(dirTemplate), nullptr);
    const fs::path dir = dirTemplate;
    nlohmann::json j = nlohmann::json::parse(Slurp(script));
    j["setup"]["seed"] = 6;
    std::ofstream(dir / "other.json") << j.dump();
    const BinaryRun c = RunZorvat("--headless --scenario '" + (dir / "other.json").string() + "'");
    fs::remove_all(dir);
    ASSERT_EQ(c.status, 0);
    // Past the setup line, which names the seed.
    const auto body = [](const std::string& out) { return out.substr(out.find('\n') + 1); };
    EXPECT_NE(body(a.out), body(c.out));
}

}  // namespace
