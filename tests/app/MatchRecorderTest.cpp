// Every match of a run is recorded with its own commands, each once: three matches in a row
// through the match session with the window's recorder, each replay read back and played by
// the real binary to a match.
#include <gtest/gtest.h>

#include <filesystem>

#include "app/MatchRecorder.h"
#include "app/bot/Replay.h"
#include "engine/core/Engine.h"
#include "game/command/MatchCommands.h"
#include "game/content/MatchSession.h"
#include "game/meta/ZorLeaderBoard.h"
#include "tests/e2e/RunBinary.h"

namespace {
namespace fs = std::filesystem;

// Each pass of the first loop starts a match, begins its recording from the hook that runs before
// the scene loads, submits one build and one wave call, steps 120 frames and ends the recording
// through finishRecording, which returns the file's path. The engine is reset between passes. The
// second loop opens the files only when all three are written, so a recording spoiled by a later
// match would show too.
TEST(MatchRecorder, EachMatchOfARunHasItsOwnCommandsOnce) {
    // The process id keeps test processes running at the same time out of each other's folder; the
    // removal below clears what an earlier process with the same id left.
    const fs::path folder =
        fs::temp_directory_path() / ("zorvat-recorder-" + std::to_string(getpid()));
    fs::remove_all(folder);
    std::vector<std::string> files;
    for (int match = 0; match < 3; ++match) {
        Zorvat::MatchChoice choice;
        choice.mode = Zorvat::_GameMode::Express;
        choice.seed = static_cast<uint64_t>(match + 1);
        Zorvat::MatchHooks hooks;
        hooks.beforeLoad = [&] {
            Zorvat::App::MatchRecorder::Begin(folder.string(), Zorvat::MatchSession::Current());
        };
        ASSERT_TRUE(Zorvat::MatchSession::Start(choice, nullptr, hooks));
        Zorvat::MatchCommands::Install();
        Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Build(0, {{-6.75f, -7.25f}}));
        Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::NextWave());
        engine::Engine::StepHeadless(120);
        ASSERT_TRUE(Zorvat::ZorLeaderBoard::finishRecording);
        files.push_back(Zorvat::ZorLeaderBoard::finishRecording());
        // Cleared so that the assertion in the next pass proves Begin set it again, not that the
        // last match's callback was still there.
        Zorvat::ZorLeaderBoard::finishRecording = nullptr;
        engine::Engine::Reset();
    }
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        std::string error;
        const auto replay = Zorvat::App::ReadReplay(file, &error);
        ASSERT_TRUE(replay) << error;
        // Exactly two: if commands piled up from match to match, the third file would hold six.
        ASSERT_EQ(replay->commands.size(), 2u);
        EXPECT_EQ(replay->commands[0].name, "build");
        EXPECT_EQ(replay->commands[1].name, "nextWave");
        const BinaryRun run = RunZorvat("--headless --replay " + file, 60);
        EXPECT_EQ(run.status, 0) << run.out;
        EXPECT_NE(run.out.find("\"replay\":\"matched\""), std::string::npos) << run.out;
    }
    fs::remove_all(folder);
}

}  // namespace
