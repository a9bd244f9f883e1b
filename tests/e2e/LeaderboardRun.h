// Scenario runs that finish a match with the leaderboard on, and reading their lines.
#pragma once
#include <gtest/gtest.h>
#include <httplib.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "app/scenario/ScenarioRunner.h"

namespace LeaderboardRun {
using nlohmann::json;

// Express on Easy with one life: the first creep to finish its lap ends the match (about 50
// s of game time, a fraction of a second headless). Then the leaderboard's requests finish.
inline json FinishMatch(const std::string& server, const std::string& player = "Tester") {
    return {{"setup",
             {{"map", "grove"},
              {"mode", "Express"},
              {"difficulty", "Easy"},
              {"lives", 1},
              {"seed", 3},
              {"leaderboard", server},
              {"storeKeys", {{"playerName", player}}}}},
            {"steps",
             {{{"do", "nextWave"}},
              {{"do", "advance"}, {"seconds", 200}, {"until", "gameOverEvent"}},
              {{"do", "advance"}, {"until", "networkIdle"}, {"limit", 20}},
              {{"do", "snapshot"}, {"label", "after"}}}}};
}

struct Run {
    int status = -1;
    std::vector<json> lines;
    std::string err;
    const json* Labelled(const std::string& label) const {
        for (const json& l : lines)
            if (l.value("label", "") == label) return &l;
        return nullptr;
    }
    // Every log line of every snapshot, in order.
    std::vector<std::string> Log() const {
        std::vector<std::string> out;
        for (const json& l : lines)
            if (l.contains("log"))
                for (const json& line : l["log"]) out.push_back(line["text"]);
        return out;
    }
    bool Logged(const std::string& text) const {
        for (const std::string& l : Log())
            if (l == text) return true;
        return false;
    }
};

inline Run RunInProcess(const json& script) {
    std::ostringstream out, err;
    Run r;
    r.status = Zorvat::App::RunScenarioText(script.dump(), "leaderboard.json", out, err);
    r.err = err.str();
    std::istringstream in(out.str());
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) r.lines.push_back(json::parse(line));
    return r;
}

// The names of a snapshot list ("localList", "globalClassic", "globalExpress").
inline std::vector<std::string> Names(const json& snapshot, const char* list) {
    std::vector<std::string> out;
    for (const json& e : snapshot[list]["entries"]) out.push_back(e["name"]);
    return out;
}

// A list straight from the server, as text.
inline std::string FetchList(int port, const char* path) {
    httplib::Client c("127.0.0.1", port);
    auto res = c.Get(path);
    return res && res->status == 200 ? res->body : "(no answer)";
}

}  // namespace LeaderboardRun
