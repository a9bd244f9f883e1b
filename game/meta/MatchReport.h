// The match report as data: how a match went, wave by wave and tower type by tower type, for the
// report screen, tools (`--report FILE.json`) and the last 20 finished matches in the store.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace Zorvat {

struct MatchReportWave {
    int wave = 0;  // 1-based
    double time = 0;
    int lives = 0, gold = 0, netWorth = 0, score = 0;
    int leaks = 0;  // lives lost while this wave was the newest on the map
    std::string element{}, ability{};
    // Where the wave's points came from: kills while it was on, the clear's base points, the
    // clear's multipliers (negative when slow), and the final bonus on the last scripted wave.
    int killPoints = 0, clearBase = 0, clearBonus = 0, finalBonus = 0;
};

struct MatchReportTowerType {
    int type = 0;
    std::string name{};
    int built = 0, sold = 0, kills = 0, shots = 0;
    double damage = 0;
};

struct MatchReportMark {
    double time = 0;
    int wave = 0;
    std::string kind{};  // "element" (a level gained) or "boss" (a summon that went ahead)
    int element = 0;     // _BaseElement
};

// The gold of the match: start + every source - spent = the gold at the end.
struct MatchReportGold {
    int start = 0, bounty = 0, waveBonus = 0, interest = 0, sales = 0, other = 0, spent = 0;
    int end = 0;
};

// The final score and its parts, as the game-over menu shows them.
struct MatchReportScore {
    int beforeBonus = 0, worthBonus = 0, bossBonus = 0, total = 0;
    double speedMul = 0;
};

struct MatchReport {
    std::string map, mode;
    int difficulty = 0;
    bool finished = false, won = false;
    double duration = 0;
    int wavesCleared = 0, finalScore = 0, lives = 0;
    int towersBuilt = 0, towersSold = 0;
    int leaksInWaveOn = 0;      // lives lost to the wave on the map that was never cleared
    std::vector<int> elements;  // levels by _BaseElement
    std::vector<MatchReportWave> waves;
    // The wave on the map that was not cleared (wave 0: none), with the numbers at the report's
    // moment: where a lost match ended, or where a match in play stands.
    MatchReportWave waveOn;
    std::vector<MatchReportTowerType> towerTypes;  // by catalogue type
    std::vector<MatchReportMark> marks;
    MatchReportGold gold;
    MatchReportScore score;

    nlohmann::json ToJson() const;
    // Reads what ToJson wrote; fields that are missing or of the wrong kind keep their defaults,
    // so a stored report of an older build still opens.
    static MatchReport FromJson(const nlohmann::json& j);
    double TotalDamage() const;
    // Starting lives: the first wave's lives and what it leaked.
    int StartLives() const;
    // The cleared waves, then the wave on when there is one: the points of the report's charts.
    std::vector<MatchReportWave> Timeline() const;
};

}  // namespace Zorvat
