#include "app/FrontEnd.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "app/MatchRecorder.h"
#include "app/Window.h"
#include "app/bot/BotMatch.h"
#include "app/bot/Replay.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/storage/Store.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/ui/frontend/FrontEndMatch.h"
#include "game/ui/frontend/FrontEndSceneControl.h"
#include "game/ui/frontend/FrontEndScenes.h"

namespace Zorvat::App {
namespace {
namespace fs = std::filesystem;

// Keeps the folder's `kept` most recently written replays, so watching many does not fill the
// disk; `keep` (the one just written) stays whatever its time says.
void PruneDownloads(const std::string& folder, const std::string& keep, size_t kept) {
    std::vector<std::pair<fs::file_time_type, fs::path>> all;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && e.path().extension() == ".zr" && e.path() != keep)
            all.emplace_back(e.last_write_time(ec), e.path());
    if (all.size() < kept) return;
    std::sort(all.begin(), all.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
    for (size_t i = kept - 1; i < all.size(); ++i) fs::remove(all[i].second, ec);
}

// A replay downloaded from the leaderboard: checked as a replay file, kept in the data folder
// (`downloads/ID.zr`, the last 20, for --replay later; the temporary folder when nothing is
// kept), then played in the window; the menu comes back when its match cannot start.
bool WatchDownloaded(const std::string& folder, const std::string& text, const std::string& path,
                     std::string* error) {
    if (!ParseReplay(text, path, error)) return false;
    const std::string name = fs::path(path).filename().string();  // "ID.zr", checked by the caller
    std::error_code ec;
    fs::create_directories(folder, ec);
    const std::string file = (fs::path(folder) / name).string();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        if (error) *error = "cannot write " + file;
        return false;
    }
    PruneDownloads(folder, file, MatchRecorder::kKept);
    return WatchReplayInWindow(
        file, [] { engine::SceneManager::LoadSceneNow(ZORVAT_UI::kMainMenuScene); }, error);
}
}  // namespace

void PrepareFrontEnd(const Options& o, uint64_t seed) {
    RegisterFrontEndScenes();
    Zorvat::MatchChoice& base = ZORVAT_UI::FrontEndMatch::base;
    base = Zorvat::MatchChoice{};
    base.seed = seed;
    base.withInterface = true;
    base.saveLoad = true;
    base.stepFirstFrame = false;  // the window's next frame is the match's first
    base.autoStartSeconds = o.autoStart;
    base.tutorials = !o.noTutorials;  // a person plays: the tips show while the settings say so
    // The store the program opened stays: the menus' matches save into it.
    ZORVAT_UI::FrontEndMatch::hooks.openStore = [] {};
    // The player's matches are recorded for the leaderboard's verification, as on the command
    // line; a resumed match's start was recorded, if at all, before.
    ZORVAT_UI::FrontEndMatch::hooks.beforeLoad = nullptr;
    const std::string data = o.dataDir.empty() ? engine::Store::DefaultDataDir() : o.dataDir;
    if (!o.memoryStore && o.screenshot.empty())
        ZORVAT_UI::FrontEndMatch::hooks.beforeLoad = [data] {
            if (!MatchSession::Resumed())
                MatchRecorder::Begin(data + "/replays", MatchSession::Current());
        };
    const std::string downloads = o.memoryStore
                                      ? (fs::temp_directory_path() / "zorvat-replays").string()
                                      : data + "/downloads";
    ZorLeaderBoard::watchReplay = [downloads](const std::string& text, const std::string& path,
                                              std::string* error) {
        return WatchDownloaded(downloads, text, path, error);
    };
    // A match that cannot start leaves the player on the menu, not on an empty window.
    ZORVAT_UI::FrontEndMatch::onFailure = [](const std::string&) {
        engine::SceneManager::LoadSceneNow(ZORVAT_UI::kMainMenuScene);
    };
}

int RunFrontEnd(const Options& o) {
    if (!engine::SceneManager::LoadSceneNow(ZORVAT_UI::kMainMenuScene)) return 2;
    WindowOptions w;
    // Every frame the same 1/60 s of game time, as headless: the menus' matches are recorded,
    // and their replays play back exactly on the server that verifies them.
    w.fixedFrames = true;
    if (!o.screenshot.empty()) {
        w.screenshotPath = o.screenshot;
        w.frames = o.frames < 0 ? 30 : o.frames;
    } else {
        w.keepPlacement = true;
        if (o.frames > 0) w.frames = o.frames;
    }
    return RunWindow(w);
}

}  // namespace Zorvat::App
