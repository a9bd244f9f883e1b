// A match played in the window from the menus, end to end against our leaderboard server
// verifying with this build: the match is recorded as it is played, submitted with its replay,
// verified, listed on the web page with the verified mark and its replay; the score screen
// shows the mark, and its Watch button downloads the replay and plays it back to its end in
// the window. The same replay with its score raised by one is refused.
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <sstream>

#include "app/Game.h"
#include "app/LeaderboardOptions.h"
#include "app/MatchRecorder.h"
#include "app/Options.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/meta/ZorLeaderBoard.h"
#include "tests/app/FrontEndScript.h"
#include "tests/e2e/VerifyRun.h"

namespace {
using namespace front_end_script;
using LeaderboardWindowTest = ScriptedFrontEnd;
using nlohmann::json;

std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The answer of a GET on the server, "" when there is none.
std::string Fetch(int port, const std::string& path) {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(5, 0);
    auto res = c.Get(path);
    return res && res->status == 200 ? res->body : "";
}

// The screenshot of the test's X server, when ZORVAT_TEST_SHOTS names a folder for them.
void Shot(const std::string& name) {
    const char* folder = getenv("ZORVAT_TEST_SHOTS");
    if (!folder || !getenv("DISPLAY")) return;
    const std::string cmd =
        "import -window root " + std::string(folder) + "/" + name + ".png 2>/dev/null";
    if (std::system(cmd.c_str()) != 0) ADD_FAILURE() << cmd;
}

TEST_F(LeaderboardWindowTest, AMatchPlayedInTheWindowIsVerifiedListedAndWatchedBack) {
#if defined(__SANITIZE_ADDRESS__)
    // As the front end's window script: its frame bounds are the normal build's.
    GTEST_SKIP() << "timed window script: run in the normal build";
#endif
    OwnXvfb x;
    if (x.pid > 0) {
        setenv("DISPLAY", x.display.c_str(), 1);
        setenv("SDL_VIDEODRIVER", "x11", 1);
    } else {
        setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    TempDir dir;
    std::vector<std::string> args = {
        "--db", dir / "scores.db", "--verify", ZORVAT_BINARY, "--require-verified", "--rate-limit",
        "0"};
    for (const std::string& a : VerifyRun::Limits()) args.push_back(a);
    ServerProcess server(args);
    ASSERT_TRUE(server.Running()) << server.firstLine;
    const int port = server.port;
    script.maxStepFrames = 60 * 60;
    // Replays watched before, older than the one watched here: only the newest are kept.
    const fs::path downloads = data / "downloads";
    fs::create_directories(downloads);
    const auto now = fs::file_time_type::clock::now();
    for (int i = 0; i < 25; ++i) {
        const fs::path old = downloads / ("old" + std::to_string(i) + ".zr");
        std::ofstream(old) << "old";
        fs::last_write_time(old, now - std::chrono::hours(i + 1));
    }

    // A new player: a name, Express on Grove at Insane.
    EnterName("Wendy");
    Click("Play1Panel", "ExpressButton");
    Click("Play1Panel", "NextButton");
    Click("Play2Panel", "DiffButton4");
    Click("Play2Panel", "StartButton");
    WaitScene("Zorvat_level_Original");

    // Arrow towers by the game's own build command, the first wave and fast-forward by the
    // mouse, then faster still by the game's own speed command, until the match is lost.
    Check([] {
        Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Build(
            0, {{-6.75f, -7.25f}, {-5.25f, -7.25f}, {7.75f, -8.25f}, {9.25f, -8.25f}}));
    });
    Click("", "SpawnButton");
    Click("", "FFButton");
    Check([] { Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::TimeScale(20.f)); });
    WaitFor([] { return engine::ui::IsShown(W("GameOverMenu", "MenuButton")); });
    Check([] { Shot("1-game-over"); });

    // Submitted with its replay and verified; the server's verdict is asked now and then.
    auto frames = std::make_shared<int>(0);
    WaitFor([port, frames] {
        return ++*frames % 15 == 0 && Fetch(port, "/mobile/v1/verdict.php?id=1") == "verified";
    });
    Click("GameOverMenu", "MenuButton");
    WaitScene("Zorvat_MainMenu");

    // The global Express list, refreshed: the player's result with the mark and its replay.
    Click("MainMenu", "ScoresButton");
    Click("ScorePanel", "ModeButton");
    Click("ScorePanel", "ExpressButton");
    Click("ScorePanel", "RefreshButton");
    WaitFor([] { return Read(W("item", "TextVerified")) == "\xE2\x9C\x93"; });
    Check([] {
        Shot("2-global-list");
        EXPECT_EQ(Read(W("ScorePanel", "Title")), "Global High Score - Express Mode");
        EXPECT_EQ(Read(W("item", "TextName")), "Wendy");
        EXPECT_EQ(Read(W("item", "TextDiff")), "Insane");
        ASSERT_FALSE(Zorvat::ZorLeaderBoard::localList.empty());
        EXPECT_GT(Zorvat::ZorLeaderBoard::localList[0].score, 0);
        EXPECT_EQ(Read(W("item", "TextScore")),
                  std::to_string(Zorvat::ZorLeaderBoard::localList[0].score));
        EXPECT_TRUE(engine::ui::IsShown(W("item", "WatchButton")));
    });

    // The web page lists it verified, with the replay the game recorded; that replay with its
    // score raised by one is refused, and dropped from the lists.
    Check([this, port] {
        const auto recordings = Zorvat::App::MatchRecorder::Recordings((data / "replays").string());
        ASSERT_EQ(recordings.size(), 1u);
        const std::string replay = ReadFile(recordings[0]);
        EXPECT_EQ(Fetch(port, "/replays/1.zr"), replay);
        const std::string page = Fetch(port, "/express");
        EXPECT_NE(page.find("<bdi>Wendy</bdi>"), std::string::npos) << page;
        EXPECT_NE(page.find("verified</span></span></td><td><a href=\"/replays/1.zr\">replay</a>"),
                  std::string::npos)
            << page;
        const Zorvat::Entry& e = Zorvat::ZorLeaderBoard::localList[0];
        const json raised = {{"score", e.score + 1}, {"wave", e.wave}, {"duration", e.duration},
                             {"map", e.map},         {"mode", e.mode}, {"difficulty", e.diff}};
        const auto sent = VerifyRun::Submit(port, raised, replay, "1.9.8.1", "Cheat");
        ASSERT_EQ(sent.replayStatus, 202);
        const std::string verdict = VerifyRun::Verdict(port, sent.id, 60);
        EXPECT_EQ(verdict.rfind("refused: the replay's score is", 0), 0u) << verdict;
        const std::string list = Fetch(port, "/mobile/express-get-new.php");
        EXPECT_EQ(list.rfind("Wendy:", 0), 0u) << list;
        EXPECT_EQ(std::count(list.begin(), list.end(), '\n'), 1) << list;
    });

    // Watched from the list: downloaded, played back in the window to its end, as recorded;
    // the player's own list and achievements are left as they were.
    auto messages = std::make_shared<std::vector<std::string>>();
    Click("item", "WatchButton");
    WaitScene("Zorvat_level_Original");
    Check([messages] {
        EXPECT_TRUE(Zorvat::ZorLeaderBoard::playingReplay);
        Tessik::GameControl::onGameMessageE.Subscribe(
            [messages](const std::string& m) { messages->push_back(m); });
    });
    // The player's own clicks change nothing in it.
    Click("", "FFButton");
    Check([messages] {
        EXPECT_NE(std::find(messages->begin(), messages->end(), "A replay plays by itself"),
                  messages->end());
    });
    WaitFor([messages] {
        return std::find(messages->begin(), messages->end(),
                         "Replay: played to its end as recorded") != messages->end() ||
               std::find(messages->begin(), messages->end(),
                         "Replay: it diverged from its recording") != messages->end();
    });
    Check([messages, downloads] {
        Shot("3-replay-end");
        EXPECT_EQ(messages->back(), "Replay: played to its end as recorded");
        EXPECT_EQ(Zorvat::ZorLeaderBoard::localList.size(), 1u);
        EXPECT_TRUE(fs::exists(downloads / "1.zr"));
        size_t kept = 0;
        for (const auto& e : fs::directory_iterator(downloads))
            kept += e.path().extension() == ".zr";
        EXPECT_EQ(kept, size_t{Zorvat::App::MatchRecorder::kKept});
        EXPECT_TRUE(fs::exists(downloads / "old18.zr"));
        EXPECT_FALSE(fs::exists(downloads / "old19.zr"));
    });
    WaitFor([] { return engine::ui::IsShown(W("GameOverMenu", "MenuButton")); });
    Click("GameOverMenu", "MenuButton");
    WaitScene("Zorvat_MainMenu");
    Check([] { EXPECT_FALSE(Zorvat::ZorLeaderBoard::playingReplay); });

    Zorvat::windowFrameHook = [this] { return script.Frame(); };
    const std::string url = server.Url();
    const char* argv[] = {"zorvat",    "--data-dir",     data.c_str(), "--leaderboard",
                          url.c_str(), "--no-tutorials", "--mute"};
    int status = -1;
    auto options = Zorvat::App::ParseOptions(7, const_cast<char**>(argv), status);
    ASSERT_TRUE(options);
    EXPECT_EQ(Zorvat::App::Run(*options), 0);
    EXPECT_TRUE(script.Finished());
    EXPECT_EQ(server.Stop(), 0);
    // The next test in this process starts without this run's server.
    Zorvat::App::commandLineLeaderboard = {};
    Zorvat::App::UseLeaderboard({});
}

}  // namespace
