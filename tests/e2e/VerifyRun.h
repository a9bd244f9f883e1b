// Recording a bot match with the real binary, and submitting it with its replay to a
// verifying leaderboard server, as the game does.
#pragma once
#include <httplib.h>

#include <chrono>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../tools/TestServers.h"
#include "RunBinary.h"
#include "engine/net/Gzip.h"

namespace VerifyRun {
using nlohmann::json;

// The server's verification options for this build: a sanitizer build reserves terabytes of
// address space and plays slower, so it runs without the memory limit and with a longer wall.
#ifdef __SANITIZE_ADDRESS__
constexpr int kWallSeconds = 30;
inline std::vector<std::string> Limits() {
    return {"--verify-memory", "0", "--verify-wall", std::to_string(kWallSeconds)};
}
#else
constexpr int kWallSeconds = 3;
inline std::vector<std::string> Limits() {
    return {"--verify-wall", std::to_string(kWallSeconds)};
}
#endif

struct Recorded {
    std::string replay;  // the file's text
    json entry;          // the result as the game would submit it
};

// A bot match recorded to `path`; Express on Insane ends in a fraction of a second.
inline Recorded Record(const std::string& path, const std::string& mode = "Express",
                       const std::string& difficulty = "Insane") {
    const BinaryRun run = RunZorvat("--headless --bot elementalist --map grove --mode " + mode +
                                    " --difficulty " + difficulty + " --record " + path);
    Recorded r;
    std::istringstream lines(run.out);
    std::string line, last;
    while (std::getline(lines, line))
        if (!line.empty()) last = line;
    const json result = json::parse(last, nullptr, false);
    if (result.is_object() && result.contains("entry")) r.entry = result["entry"];
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    r.replay = text.str();
    return r;
}

struct Sent {
    int formStatus = 0, replayStatus = 0;
    long long id = 0;
    std::string replayPath;  // the server's Zorvat-Replay header
};

// The form, then (when the server names a path for it) the replay, compressed.
inline Sent Submit(int port, const json& entry, const std::string& replay,
                   const std::string& version = "1.9.8.1", const std::string& name = "Tester") {
    httplib::Client c("127.0.0.1", port);
    c.set_read_timeout(30, 0);
    Sent s;
    const std::string form = "Name=" + name + "&Score=" + std::to_string(entry.value("score", 0)) +
                             "&Wave=" + std::to_string(entry.value("wave", 0)) +
                             "&Duration=" + std::to_string(entry.value("duration", 0)) +
                             "&Difficulty=" + std::to_string(entry.value("difficulty", 0)) +
                             "&Map=" + std::to_string(entry.value("map", 0)) +
                             "&Mode=" + std::to_string(entry.value("mode", 0)) +
                             "&Version=" + version;
    auto res = c.Post("/mobile/data-post.php", form, "application/x-www-form-urlencoded");
    if (!res) return s;
    s.formStatus = res->status;
    s.replayPath = res->get_header_value("Zorvat-Replay");
    if (s.replayPath.empty()) return s;
    const auto at = s.replayPath.find("id=");
    if (at != std::string::npos) s.id = std::atoll(s.replayPath.c_str() + at + 3);
    auto up = c.Post(s.replayPath, engine::Gzip(replay), "application/gzip");
    s.replayStatus = up ? up->status : 0;
    return s;
}

// The verification's outcome once it is no longer pending (or "timeout").
inline std::string Verdict(int port, long long id, int seconds = 90) {
    httplib::Client c("127.0.0.1", port);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (std::chrono::steady_clock::now() < end) {
        auto res = c.Get("/mobile/v1/verdict.php?id=" + std::to_string(id));
        if (res && res->status == 200 && res->body != "pending") return res->body;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    return "timeout";
}

inline std::string Replace(std::string text, const std::string& from, const std::string& to) {
    const auto at = text.find(from);
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

}  // namespace VerifyRun
