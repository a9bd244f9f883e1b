// The leaderboards: the local high-score list (seven per mode, in the key-value store), the
// player's name, and the online lists, submitted to and fetched from the leaderboard server.
// All state is static, so the lists are there before the component exists.
#pragma once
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

    static void Init();
    static void InitLoad();
    static void LoadName();
    static void SetName(const std::string& name);
    static bool HasPlayerNameBeenSet();

    static void LoadLocalList();
    static void SaveLocalList();
    static void GameOver();
    static void InsertToLocalList(const Entry& entry);
    static int GetNewEntryIndex(int score);
    static int GetLowerstEntryOfType(int type);
    static std::vector<Entry> GetLocalList(int type);
    static std::vector<Entry> GetSpecificLocalList(int type);
    static const std::vector<Entry>& GetGlobalClassicList() { return globalClassicList; }
    static const std::vector<Entry>& GetGlobalExpressList() { return globalExpressList; }
    static void Refresh();

    engine::Routine SubmitEntry(Entry entry);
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

    // Base address of the server: the build setting, or the address it was overridden with.
    static std::string ServerUrl();
    // Program start: empty lists, submission on, no name, offline (tests).
    static void ResetState();

    void Awake() override;
    void OnDestroy() override;

  private:
    engine::Routine Retrieve(std::string path, bool classic);
};

}  // namespace Zorvat
