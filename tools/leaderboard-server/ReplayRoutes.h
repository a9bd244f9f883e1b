// The paths beside the game's three: replay uploads and their verification (version 1 of
// the extension), replay downloads, the web page and the JSON lists.
#pragma once
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tools/leaderboard-server/ScoreStore.h"
#include "tools/leaderboard-server/VerifyQueue.h"

namespace Leaderboard {

constexpr const char* kReplayPostPath = "/mobile/v1/replay-post.php";
constexpr const char* kVerdictPath = "/mobile/v1/verdict.php";
// The answer header of a submission that may bring its replay: the path to send it to.
constexpr const char* kReplayHeader = "Zorvat-Replay";
// The answer header of a list: where the same list is served as JSON with its verified marks
// and replay downloads.
constexpr const char* kTopHeader = "Zorvat-Top";
constexpr const char* kTopClassicPath = "/api/top?mode=classic";
constexpr const char* kTopExpressPath = "/api/top?mode=express";

constexpr size_t kMaxReplayUpload = 1 << 20;  // gzip-compressed, as sent
constexpr size_t kMaxReplayText = 16 << 20;   // once uncompressed

// A fresh upload token: 32 hex digits from the system's random source.
std::string NewToken();
// The replay a gzip body holds, or nothing (with the reason) when it is damaged or too large.
std::optional<std::string> Gunzip(const std::string& body, size_t limit, std::string* error);

// A request to one of these paths, as the HTTP front read it, and the answer.
struct PageRequest {
    std::string method, path, contentType, body;
    std::map<std::string, std::string> query;
    std::string Param(const std::string& key) const {
        const auto it = query.find(key);
        return it == query.end() ? "" : it->second;
    }
};
struct PageAnswer {
    int status = 200;
    std::string contentType = "text/plain; charset=utf-8";
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers;
};

// The body limit of a request to one of these paths (0: it has no body), or nothing when the
// path is not one of them. `verifying`: the replay paths exist.
std::optional<size_t> PagePath(const std::string& method, const std::string& path, bool verifying);
PageAnswer AnswerPage(const PageRequest& req, ScoreStore& store, VerifyQueue* queue,
                      bool verifiedOnly);

}  // namespace Leaderboard
