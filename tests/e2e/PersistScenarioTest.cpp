// Save, resume and achievements through the real program, each over two runs on one data
// folder: a run plays into wave 12 and leaves to the menu, the next resumes the state saved when
// wave 11 was cleared and plays on (tests/scenarios/resume_wave12_*.json); a run wins a whole
// Express match and unlocks the win achievements, the next finds them still unlocked
// (express_win_achievements.json, achievements_after_restart.json).
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

using nlohmann::json;

namespace {
namespace fs = std::filesystem;

struct ScriptRun {
    int status = -1;
    std::vector<json> lines;
};

// Runs a scenario script from the source tree with `dir` as the working folder, so the
// script's relative data folder lands there.
ScriptRun RunIn(const fs::path& dir, const std::string& script) {
    const fs::path src = fs::path(ZORVAT_SOURCE_DIR) / "tests" / "scenarios" / script;
    const fs::path out = dir / (script + ".out");
    const std::string cmd = "cd '" + dir.string() + "' && timeout -k 5 120 '" + ZORVAT_BINARY +
                            "' --headless --scenario '" + src.string() + "' >'" + out.string() +
                            "' 2>/dev/null";
    const int raw = std::system(cmd.c_str());
    ScriptRun r;
    r.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::ifstream in(out);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) r.lines.push_back(json::parse(line));
    return r;
}

const json& Step(const ScriptRun& r, const std::string& what) {
    for (const json& l : r.lines)
        if (l.value("label", "") == what || (l.value("do", "") == what && !l.contains("label")))
            return l;
    static const json none;
    ADD_FAILURE() << "no line " << what;
    return none;
}

const json& StoreLine(const ScriptRun& r, const std::string& prefix) {
    for (const json& l : r.lines)
        if (l.value("do", "") == "store" && l.value("prefix", "") == prefix) return l;
    static const json none;
    ADD_FAILURE() << "no store line " << prefix;
    return none;
}
}  // namespace

// A unique working folder, removed at the end.
struct WorkDir {
    fs::path path;
    WorkDir() {
        char tmpl[] = "/tmp/zorvat-persist-XXXXXX";
        if (mkdtemp(tmpl)) path = tmpl;
    }
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

TEST(PersistScenario, QuitInWave12ResumesFromWave11sSaveAndPlaysOn) {
    WorkDir work;
    ASSERT_FALSE(work.path.empty());
    const fs::path& dir = work.path;

    const ScriptRun a = RunIn(dir, "resume_wave12_play.json");
    ASSERT_EQ(a.status, 0);
    const json& playing = Step(a, "in wave 12");
    ASSERT_EQ(playing["spawn"]["currentWaveID"], 11);
    const json& quit = Step(a, "quit");
    EXPECT_EQ(quit["saveExist"], true);
    EXPECT_EQ(quit["savedWave"], 10);
    const json saved = StoreLine(a, "Zor")["keys"];
    EXPECT_EQ(StoreLine(a, "waveIdx")["keys"]["waveIdx"], 10);
    EXPECT_EQ(saved["ZorTower_Count"], 8);

    // The window resumes it too (--resume), as the resume screen will.
    if (std::system("command -v xvfb-run >/dev/null 2>&1") == 0) {
        const std::string shot = (dir / "resumed.png").string();
        const std::string cmd = "cd '" + dir.string() +
                                "' && timeout 120 env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a '" +
                                ZORVAT_BINARY + "' --data-dir resume-data --resume --screenshot '" +
                                shot + "' --frames 5 2>'" + (dir / "window.err").string() + "'";
        EXPECT_EQ(std::system(cmd.c_str()), 0) << cmd;
        std::ifstream err(dir / "window.err");
        const std::string said((std::istreambuf_iterator<char>(err)), {});
        EXPECT_NE(said.find("resuming the saved match on grove after wave 11"), std::string::npos)
            << said;
        EXPECT_TRUE(fs::exists(shot));
    }

    const ScriptRun b = RunIn(dir, "resume_wave12_continue.json");
    ASSERT_EQ(b.status, 0);
    const json& setup = b.lines.at(0);
    EXPECT_EQ(setup["resumed"], true);
    EXPECT_EQ(setup["mode"], "Classic");
    EXPECT_EQ(setup["difficulty"], 0);  // the saved Easy, not the script's default
    const json& r = Step(b, "resumed");
    EXPECT_EQ(r["gold"], saved["ZorGold"]);
    EXPECT_EQ(r["controller"]["playerLife"], saved["ZorLife"]);
    EXPECT_EQ(r["mana"], saved["ZorMana"]);
    EXPECT_EQ(r["startMana"], saved["ZorStartMana"]);
    EXPECT_EQ(r["score"], saved["ZorScore"]);
    EXPECT_FLOAT_EQ(r["controller"]["interestTimer"].get<float>(),
                    saved["ZorInterest"].get<float>());
    // The first frame after the resume already counts.
    EXPECT_NEAR(r["controller"]["gameDuration"].get<double>(),
                saved["ZorGameDuration"].get<double>(), 0.05);
    EXPECT_EQ(r["controller"]["gameStarted"], true);
    EXPECT_EQ(r["spawn"]["currentWaveID"], 10);
    EXPECT_TRUE(r["spawn"]["waveList"].empty());
    EXPECT_GT(r["spawn"]["timeUntilNextWave"].get<double>(), 0.0);
    const char* elements[] = {"Water", "Fire", "Nature", "Earth", "Light", "Darkness"};
    for (int e = 0; e < 6; ++e)
        EXPECT_EQ(r["elements"][elements[e]], saved["ZorE" + std::to_string(e)]);
    // The same towers, field by field, as the first run had them.
    ASSERT_EQ(r["towers"].size(), playing["towers"].size());
    for (size_t i = 0; i < r["towers"].size(); ++i) {
        json was = playing["towers"][i], now = r["towers"][i];
        for (const char* field : {"instanceID", "type", "level", "zorList", "position", "tile"})
            EXPECT_EQ(now[field], was[field]) << "tower " << i << " " << field;
    }
    EXPECT_EQ(r["unlocked"]["towerRecords"].size(), 1u) << "the Cannon record of the first run";

    // Wave 12 again after the countdown, and the match goes on.
    const json& later = Step(b, "played on");
    EXPECT_GE(later["spawn"]["currentWaveID"].get<int>(), 11);
    EXPECT_GE(later["spawn"]["waveClearedCount"].get<int>(), 1);
    EXPECT_GT(later["score"].get<int>(), r["score"].get<int>());
    ASSERT_FALSE(later["scoring"]["waveScore"].is_null());
    EXPECT_EQ(later["scoring"]["waveScore"]["waveIndex"], 12);
}

bool Unlocked(const json& list, int id, const std::string& name) {
    for (const json& a : list)
        if (a["id"] == id) return a["name"] == name && a["difficulty"] == 1;  // Easy
    return false;
}

TEST(PersistScenario, AWonExpressMatchUnlocksTheWinAchievementsThatSurviveARestart) {
    WorkDir work;
    ASSERT_FALSE(work.path.empty());
    const ScriptRun win = RunIn(work.path, "express_win_achievements.json");
    ASSERT_EQ(win.status, 0);
    const json& won = Step(win, "won");
    EXPECT_EQ(won["controller"]["playerWon"], true);
    EXPECT_EQ(won["spawn"]["currentWaveID"], 29);
    const json& unlocked = won["unlocked"]["achievements"];
    EXPECT_TRUE(Unlocked(unlocked, 1, "Time Saver")) << unlocked;
    EXPECT_TRUE(Unlocked(unlocked, 2, "Forester")) << unlocked;
    EXPECT_FALSE(Unlocked(unlocked, 0, "Traditionalist")) << "an Express match";
    EXPECT_FALSE(Unlocked(unlocked, 28, "Minimalist Maximus")) << "sixty towers";
    bool announced = false;
    for (const json& m : won["messages"]) announced |= m == "Achievement Unlocked - Time Saver";
    EXPECT_TRUE(announced) << won["messages"];
    // The final record: the final bonus was applied at wave 30 and nothing came after it.
    const json& g = won["scoring"]["gameScore"];
    ASSERT_FALSE(g.is_null());
    EXPECT_GT(g["score"].get<int>(), 0);
    EXPECT_EQ(g["totalScore"], won["score"]);
    EXPECT_EQ(g["bossBonus"], 0);
    EXPECT_GT(g["totalScore"].get<int>(), g["score"].get<int>());
    const json& stored = Step(win, "store")["keys"];
    EXPECT_EQ(stored["Ach_1"], 1);
    EXPECT_EQ(stored["Ach_2"], 1);

    const ScriptRun again = RunIn(work.path, "achievements_after_restart.json");
    ASSERT_EQ(again.status, 0);
    const json& later = Step(again, "restarted")["unlocked"];
    EXPECT_EQ(later["achievements"], unlocked);
    EXPECT_EQ(later["towerRecords"], won["unlocked"]["towerRecords"]);
}
