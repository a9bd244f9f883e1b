// What a server that verifies results adds to the global lists: the same lists as JSON with
// their verified marks and replay downloads, and watching such a replay. All of it comes from
// the network, so every field is checked before a screen sees it.
#include <limits>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/net/HttpClient.h"
#include "game/meta/ZorLeaderBoard.h"

namespace Zorvat {
namespace {
using Json = nlohmann::json;

// The order is data: a name's position is the map index stored in Entry.
constexpr const char* kMapNames[] = {"grove", "lava", "ruins", "spiral", "ice"};
// The position less one is Entry's diff, so Easy gives -1 and Insane gives 3.
constexpr const char* kDifficultyNames[] = {"Easy", "Normal", "Hard", "VeryHard", "Insane"};
constexpr long kDownloadTimeoutMs = 60000;

// The index of `name` among `names`, or -1.
int IndexOf(const Json& value, const char* const* names, int count) {
    if (!value.is_string()) return -1;
    const auto& text = value.get_ref<const std::string&>();
    for (int i = 0; i < count; ++i)
        if (text == names[i]) return i;
    return -1;
}

bool WholeNumber(const Json& value, int* out) {
    // A number written as 12.0 is a float in JSON and is refused here. The output is written only
    // on success.
    if (!value.is_number_integer()) return false;
    const auto v = value.get<long long>();
    if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
    *out = static_cast<int>(v);
    return true;
}

// Turns one JSON object into an Entry, or nullopt if any field is missing, mistyped or out of
// range; only replay may be absent. The name goes through the same ShownName as in the plain list.
std::optional<Entry> TopRecord(const Json& j) {
    if (!j.is_object()) return std::nullopt;
    // Stands in for an absent key. Being null, it fails the type checks of the required fields.
    // The lambda returns references to it, so it has to live as long as they are used.
    const Json none;
    auto field = [&](const char* key) -> const Json& {
        const auto it = j.find(key);
        return it == j.end() ? none : *it;
    };
    Entry e;
    const Json& name = field("name");
    if (!name.is_string()) return std::nullopt;
    auto shown = ZorLeaderBoard::ShownName(name.get_ref<const std::string&>());
    if (!shown) return std::nullopt;
    e.name = std::move(*shown);
    if (!WholeNumber(field("score"), &e.score) || !WholeNumber(field("wave"), &e.wave) ||
        !WholeNumber(field("duration"), &e.duration))
        return std::nullopt;
    e.map = IndexOf(field("map"), kMapNames, 5);
    // An unknown difficulty gives -1 - 1 = -2, which the check for values below -1 catches.
    e.diff = IndexOf(field("difficulty"), kDifficultyNames, 5) - 1;
    const Json& verified = field("verified");
    const Json& replay = field("replay");
    if (e.map < 0 || e.diff < -1 || !verified.is_boolean()) return std::nullopt;
    e.verified = verified.get<bool>();
    // A well-formed path is kept, and null or an absent key leaves the replay empty. Anything else
    // refuses the whole record, not just its replay.
    if (replay.is_string() && ZorLeaderBoard::IsReplayPath(replay.get_ref<const std::string&>()))
        e.replay = replay.get<std::string>();
    else if (!replay.is_null())
        return std::nullopt;
    if (!ZorLeaderBoard::InServerRange(e)) return std::nullopt;
    return e;
}

void LogReason(const engine::HttpRequest& r) {
    engine::Log::Warning("leaderboard: " + r.method + " " + r.url + ": " + r.error);
}

void Tell(const std::string& status) {
    if (ZorLeaderBoard::onReplayStatusE.HasSubscribers())
        ZorLeaderBoard::onReplayStatusE.Raise(status);
}
}  // namespace

// Returns nullopt when the text is not an object with an "entries" array. An empty array is a
// valid list without entries, and RetrieveTop then replaces the plain list with it.
std::optional<std::vector<Entry>> ZorLeaderBoard::ParseTopList(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value, which is not an object.
    const Json j = Json::parse(text, nullptr, false);
    if (!j.is_object()) return std::nullopt;
    const auto entries = j.find("entries");
    if (entries == j.end() || !entries->is_array()) return std::nullopt;
    std::vector<Entry> list;
    size_t refused = 0;
    for (const Json& record : *entries) {
        auto e = list.size() < kMaxFetchedPerMode ? TopRecord(record) : std::nullopt;
        if (e)
            list.push_back(std::move(*e));
        else
            ++refused;
    }
    LogLeftOut(refused, "the JSON list");
    return list;
}

bool ZorLeaderBoard::IsReplayPath(const std::string& path) {
    constexpr std::string_view kFolder = "/replays/", kSuffix = ".zr";
    // The folder and suffix take 9 and 3 characters, so a path needs at least 13. This keeps the
    // lengths below from wrapping and guarantees that id[0] exists.
    if (path.size() <= kFolder.size() + kSuffix.size() || path.rfind(kFolder, 0) != 0 ||
        path.compare(path.size() - kSuffix.size(), kSuffix.size(), kSuffix) != 0)
        return false;
    const std::string id =
        path.substr(kFolder.size(), path.size() - kFolder.size() - kSuffix.size());
    // Up to 18 digits without a leading zero: "/replays/42.zr" passes, "/replays/042.zr" does not.
    return id.size() <= 18 && id[0] != '0' &&
           id.find_first_not_of("0123456789") == std::string::npos;
}

// Started by Retrieve after the plain list is stored. Any failure here leaves that list on show,
// only without marks.
engine::Routine ZorLeaderBoard::RetrieveTop(std::string path, bool classic) {
    auto request = engine::HttpClient::Get(ServerUrl() + path);
    co_await engine::HttpWait(request);
    if (!request->Ok()) {
        LogReason(*request);
        co_return;
    }
    auto list = ParseTopList(request->body);
    if (!list) {
        engine::Log::Warning("leaderboard: " + path + " is not a list; the plain one stays");
        co_return;
    }
    (classic ? globalClassicList : globalExpressList) = std::move(*list);
    if (onGlobalListE.HasSubscribers()) onGlobalListE.Raise(true);
}

// The path is checked before anything else, so a malformed one never causes a request. The
// download runs as a routine of the instance, hence the need for one.
void ZorLeaderBoard::WatchReplay(const std::string& path) {
    if (!IsReplayPath(path)) {
        Tell("This result has no replay");
        return;
    }
    if (!online || !instance) {
        Tell("Offline this run");
        return;
    }
    instance->StartRoutine(instance->DownloadReplay(path));
}

engine::Routine ZorLeaderBoard::DownloadReplay(std::string path) {
    Tell("Downloading the replay...");
    auto request = engine::HttpClient::Get(
        ServerUrl() + path,
        {.maxBodyBytes = kMaxReplayBytes, .totalTimeoutMs = kDownloadTimeoutMs});
    co_await engine::HttpWait(request);
    if (!request->Ok()) {
        LogReason(*request);
        Tell("The replay could not be downloaded");
        co_return;
    }
    // This text reaches the log when no watchReplay handler is set; a handler that fails can
    // replace it with its own reason.
    std::string error = "replays cannot be watched in this run";
    if (!watchReplay || !watchReplay(request->body, path, &error)) {
        engine::Log::Warning("leaderboard: the replay " + path + " cannot be played: " + error);
        Tell("The replay is damaged and cannot be played");
        co_return;
    }
    Tell("Starting the replay...");
}

}  // namespace Zorvat
