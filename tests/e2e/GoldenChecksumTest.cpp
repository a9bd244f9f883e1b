// Three bot matches reproduce, wave by wave, the checksums kept in tests/golden: the same match
// in every build (g++ release, the sanitizer build, clang), since floating point is never
// contracted. A change meant to alter the matches rewrites the file with
// scripts/golden-checksums.sh.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "tests/e2e/RunBinary.h"

namespace {

std::vector<std::string> WaveChecksums(const std::string& out) {
    std::vector<std::string> sums;
    std::istringstream in(out);
    std::string line;
    while (std::getline(in, line)) {
        const auto j = nlohmann::json::parse(line, nullptr, false);
        if (j.is_object() && j.contains("wave") && j.contains("checksum"))
            sums.push_back(j["checksum"].get<std::string>());
    }
    return sums;
}

TEST(GoldenChecksumTest, ThreeBotMatchesReproduceTheKeptChecksums) {
    std::ifstream file(std::filesystem::path(ZORVAT_SOURCE_DIR) / "tests" / "golden" /
                       "bot-checksums.jsonl");
    ASSERT_TRUE(file) << "tests/golden/bot-checksums.jsonl is missing";
    std::string line;
    int matches = 0;
    while (std::getline(file, line)) {
        const auto golden = nlohmann::json::parse(line);
        const std::string args = golden.at("args").get<std::string>();
        const auto kept = golden.at("waves").get<std::vector<std::string>>();
        ASSERT_FALSE(kept.empty());
        const BinaryRun run = RunZorvat("--headless " + args, 600);
        ASSERT_EQ(run.status, 0) << args << "\n" << run.out.substr(0, 400);
        const std::vector<std::string> now = WaveChecksums(run.out);
        ASSERT_EQ(now.size(), kept.size()) << args;
        for (size_t w = 0; w < kept.size(); ++w)
            ASSERT_EQ(now[w], kept[w]) << args << ": the match differs from wave " << w + 1;
        ++matches;
    }
    EXPECT_EQ(matches, 3);
}

}  // namespace
