// The paths beside the game's three: replay uploads and their verification (version 1 of
// the extension), replay downloads, the web page and the JSON lists.
#pragma once
#include <string>

#include "tools/leaderboard-server/ScoreStore.h"
#include "tools/leaderboard-server/VerifyQueue.h"

namespace httplib {
class Server;
}

namespace Leaderboard {

constexpr const char* kReplayPostPath = "/mobile/v1/replay-post.php";
constexpr const char* kVerdictPath = "/mobile/v1/verdict.php";
// The answer header of a submission that may bring its replay: the path to send it to.
constexpr const char* kReplayHeader = "Zorvat-Replay";

constexpr size_t kMaxReplayUpload = 1 << 20;      // gzip-compressed, as sent
constexpr size_t kMaxReplayText = 16 << 20;       // once uncompressed

// A fresh upload token: 32 hex digits from the system's random source.
std::string NewToken();
// The replay a gzip body holds, or nothing (with the reason) when it is damaged or too large.
std::optional<std::string> Gunzip(const std::string& body, size_t limit, std::string* error);

void AddReplayRoutes(httplib::Server& http, ScoreStore& store, VerifyQueue& queue);
void AddWebRoutes(httplib::Server& http, ScoreStore& store, bool verifiedOnly);

}  // namespace Leaderboard
