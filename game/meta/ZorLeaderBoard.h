// The leaderboards: the local high-score list (seven per mode, in the key-value store), the
// player's name, and the online lists, submitted to and fetched from the leaderboard server.
// All state is static, so the lists are there before the component exists.
#pragma once
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "game/meta/ZorLeaderBoardEntry.h"
#include "game/types/SceneSingleton.h"

namespace Zorvat {

class ZorLeaderBoard : public engine::Component,
                       public Zorvat::SceneSingleton<ZorLeaderBoard, Zorvat::SingletonLife::Run> {
  public:
    static constexpr int kLocalCapPerMode = 7;
    static constexpr int kMaxStoredCount = 1000;  // far above any list the game writes
    // What a fetched list may hold: the server's hundred per mode, its names of at most 24
    // characters, the five maps (Grove 0 to Ice 4).
    static constexpr size_t kMaxFetchedPerMode = 100;
    static constexpr size_t kMaxFetchedNameLength = 24;
    static constexpr int kLastMap = 4;
    static constexpr const char* kSubmitPath = "/mobile/data-post.php";
    static constexpr const char* kClassicPath = "/mobile/classic-get-new.php";
    static constexpr const char* kExpressPath = "/mobile/express-get-new.php";

    static inline bool enableSubmission = true;
    static inline std::vector<Entry> localList;
    static inline bool loaded = false;
    static inline bool globalClassicLoaded = false;
    static inline std::vector<Entry> globalClassicList;
    static inline bool globalExpressLoaded = false;
    static inline std::vector<Entry> globalExpressList;
    static inline std::string playerName;

    // The run talks to the server only when the program says so: the desktop game unless
    // started with --offline, headless runs when given a leaderboard address. Tests stay off.
    static inline bool online = false;
    // Raised when a fetched list replaced its predecessor (true: redraw from page 1).
    static inline engine::Event<bool> onGlobalListE;
    // Ends the recording of the match (set by whoever records it) and names its file; the
    // result is submitted with it when the server verifies replays.
    static inline std::function<std::string()> finishRecording;
    // The path a verifying server takes a submission's replay on.
    static constexpr const char* kReplayPath = "/mobile/v1/replay-post.php?";
    static constexpr size_t kMaxReplayBytes = 16 << 20;
    // Where a verifying server serves each list again as JSON, with the verified marks and
    // the replays (it names the path in its list answer's Zorvat-Top header).
    static constexpr const char* kTopClassicPath = "/api/top?mode=classic";
    static constexpr const char* kTopExpressPath = "/api/top?mode=express";
    // Plays a downloaded replay (set by the program): checks the text as a replay file and
    // starts it after the frame; false with the reason when it is not a sound replay.
    static inline std::function<bool(const std::string& text, const std::string& path,
                                     std::string* error)>
        watchReplay;
    // What a replay download is doing, for the score screen.
    static inline engine::Event<std::string> onReplayStatusE;
    // A replay is playing: its result is not the player's, so it is neither listed nor sent.
    static inline bool playingReplay = false;

    static void Init();
    static void InitLoad();
    static void LoadName();
    static void SetName(const std::string& name);
    static bool HasPlayerNameBeenSet();

    static void LoadLocalList();
    static void SaveLocalList();
    static void GameOver();
    // The result of the match being played, as the lists keep it.
    static Entry ResultEntry();
    static void InsertToLocalList(const Entry& entry);
    static int GetNewEntryIndex(int score);
    static int GetLowerstEntryOfType(int type);
    static std::vector<Entry> GetLocalList(int type);
    static std::vector<Entry> GetSpecificLocalList(int type);
    static const std::vector<Entry>& GetGlobalClassicList() { return globalClassicList; }
    static const std::vector<Entry>& GetGlobalExpressList() { return globalExpressList; }
    static void Refresh();

    engine::Routine SubmitEntry(Entry entry, std::string replay = "");
    engine::Routine RetrieveClassic(bool forceUpdate);
    engine::Routine RetrieveExpress(bool forceUpdate);

    // The list reply: one record a line, six ":"-separated fields (name, score, wave,
    // duration, difficulty, map). A line that is not such a record, or whose fields are out of
    // what the server accepts, is left out and the others kept; at most kMaxFetchedPerMode.
    static std::vector<Entry> GetEntryListFromString(const std::string& text, bool debug);
    // One line of the reply; nothing when it is malformed or out of range. Names keep only
    // valid UTF-8 (each byte of a broken sequence becomes U+FFFD) without control characters.
    static std::optional<Entry> ParseListRecord(const std::string& line);
    static int GetCount(const std::vector<std::string>& tokens, size_t index);
    // The JSON list (/api/top): its records with their marks, each checked as a line of the
    // reply is (a bad one is left out), at most kMaxFetchedPerMode; nothing when the text is
    // not such a list.
    static std::optional<std::vector<Entry>> ParseTopList(const std::string& text);
    // A name as the screens show it: valid UTF-8 only (each byte of a broken sequence becomes
    // U+FFFD) without control characters; nothing when longer than any name the server keeps.
    static std::optional<std::string> ShownName(const std::string& raw);
    // Within what the server accepts, so what the screens can show.
    static bool InServerRange(const Entry& e);
    // Tells the log how many records of a fetched list (`what`) were left out.
    static void LogLeftOut(size_t refused, const std::string& what);
    // "/replays/ID.zr", the one form of a replay's download path.
    static bool IsReplayPath(const std::string& path);
    // Downloads the replay of a global entry and plays it (watchReplay); the score screen
    // hears how it goes on onReplayStatusE.
    static void WatchReplay(const std::string& path);

    // Base address of the server: the build setting, or the address it was overridden with.
    static std::string ServerUrl();
    // Program start: empty lists, submission on, no name, offline (tests).
    static void ResetState();

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine Retrieve(std::string path, bool classic);
    engine::Routine RefreshWhenShown();
    engine::Routine SendReplay(std::string path, std::string replay);
    engine::Routine RetrieveTop(std::string path, bool classic);
    engine::Routine DownloadReplay(std::string path);
};

}  // namespace Zorvat
