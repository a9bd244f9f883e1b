// The extras' reports page: empty with a word of what it will hold; after finished matches of an
// earlier run (the real binary writing the store file), a row for each, newest first, that opens
// the report screen with the stored numbers; Esc closes the screen and leaves the page.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/input/Input.h"
#include "game/meta/MatchReportRecorder.h"
#include "game/ui/frontend/UIM_Reports.h"
#include "game/ui/kit/UIChart.h"
#include "game/ui/match/UIMatchReport.h"
#include "tests/SdlEvents.h"
#include "tests/e2e/RunBinary.h"
#include "tests/game/ui/frontend/MenuFixture.h"

namespace {

namespace fs = std::filesystem;
using ZORVAT_UI::UIMatchReport;

class ReportsPageTest : public MenuFixture {
  protected:
    void OpenReports() {
        OpenMenu();
        Click(W("MainMenu", "ExtrasButton"), 2);
        Frames(30);
        ASSERT_TRUE(Click(W("ExtrasMenu", "ReportsButton")));
        ASSERT_TRUE(Shown(W("ReportsPanel")));
    }
};

TEST_F(ReportsPageTest, EmptyUntilAMatchIsFinished) {
    OpenReports();
    EXPECT_TRUE(Shown(W("ReportsPanel", "EmptyText")));
    EXPECT_FALSE(Shown(W("ReportsPanel", "Report0")));
    EXPECT_FALSE(Shown(W("MatchReport")));
}

TEST_F(ReportsPageTest, StoredReportsReopenAfterARestart) {
    const fs::path dir =
        fs::temp_directory_path() / ("zorvat_reports_page_" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    // Two lost matches on different maps, each a run of the game of its own.
    for (const char* map : {"grove", "ice"}) {
        const nlohmann::json script = {{"setup",
                                        {{"map", map},
                                         {"mode", "Classic"},
                                         {"difficulty", "Normal"},
                                         {"dataDir", dir.string()},
                                         {"memoryStore", false}}},
                                       {"steps",
                                        {{{"do", "cheat"}, {"lives", 1}},
                                         {{"do", "nextWave"}},
                                         {{"do", "advance"}, {"until", "gameOver"}},
                                         {{"do", "advance"}, {"frames", 2}}}}};
        std::ofstream(dir / "s.json") << script.dump();
        const BinaryRun run = RunZorvat("--headless --scenario " + (dir / "s.json").string());
        ASSERT_EQ(run.status, 0) << run.out;
    }
    ASSERT_TRUE(engine::Store::Open(dir.string()));
    const auto stored = Zorvat::MatchReportRecorder::StoredReports();
    ASSERT_EQ(stored.size(), 2u);
    OpenReports();
    EXPECT_FALSE(Shown(W("ReportsPanel", "EmptyText")));
    EXPECT_EQ(Read(W("Report0", "Text")), "Ice Classic Normal - lost, 0 waves, " +
                                              ZORVAT_UI::GroupedNumber(stored[0]["finalScore"]));
    EXPECT_EQ(Read(W("Report1", "Text")).rfind("Grove Classic Normal - lost", 0), 0u);
    EXPECT_FALSE(Shown(W("ReportsPanel", "Report2")));

    ASSERT_TRUE(Click(W("ReportsPanel", "Report1")));
    ASSERT_TRUE(Shown(W("MatchReport")));
    const Zorvat::MatchReport& shown = UIMatchReport::instance->Shown();
    EXPECT_EQ(shown.ToJson(), Zorvat::MatchReport::FromJson(stored[1]).ToJson());
    EXPECT_EQ(shown.map, "Grove");
    EXPECT_TRUE(shown.finished);
    // The wave that ended it is the charts' one point and bar, with every life it took.
    ASSERT_EQ(shown.waveOn.wave, 1);
    EXPECT_EQ(UIMatchReport::instance->chartLeaks->bars.size(), 1u);
    EXPECT_FLOAT_EQ(UIMatchReport::instance->chartLeaks->bars[0].parts[0], 1.f);
    EXPECT_EQ(Read(W("MatchReport", "Subtitle")), "Grove - Classic - Normal - lost, 0 lives left");
    EXPECT_NE(Read(W("MatchReport", "LeaksText")).find("Wave 1 Earth: 1 (the last)"),
              std::string::npos);
    engine::Engine::pollInput = [] {
        engine::Input::HandleEvent(TestEvents::Key(SDL_KEYDOWN, SDLK_ESCAPE));
        engine::Engine::pollInput = nullptr;
    };
    Frames(20);
    EXPECT_FALSE(Shown(W("MatchReport")));
    EXPECT_TRUE(Shown(W("ReportsPanel")));
    engine::Store::Close();
    fs::remove_all(dir);
}

}  // namespace
