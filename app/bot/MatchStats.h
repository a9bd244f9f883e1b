// What a bot match tells the balance report beyond lives and gold: per cleared wave its element
// and ability, how long it took against the time its last creep needs to walk a lap, the lives
// lost and the net worth; the bosses summoned and the lives they took; the towers standing at
// the end and the wave the match ended in.
#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/map/MapData.h"

namespace Zorvat::App {

class MatchStats {
  public:
    explicit MatchStats(const MapData& map);
    ~MatchStats();
    MatchStats(const MatchStats&) = delete;
    MatchStats& operator=(const MatchStats&) = delete;

    // The fields added to the line of the `cleared`-th cleared wave.
    void AddWaveFields(int cleared, nlohmann::json& line);
    // The fields added to the result line.
    void AddResultFields(nlohmann::json& line) const;
    // One line per boss summoned: {"boss": element, "level", "summonedAt", "livesLost", "killed"}.
    std::vector<nlohmann::json> BossLines() const;

  private:
    // Seconds from a wave's start until its last creep would complete a lap.
    double LeakSeconds() const;
    struct Boss {
        int element = 0, level = 0, wave = 0, livesLost = 0;
        bool killed = false;
    };
    double lapLength_ = 0;
    std::map<int, double> waveStart_;  // game time each wave started at, by its number
    int livesLost_ = 0;                // since the last cleared wave, bosses apart
    std::vector<Boss> bosses_;
    bool bossAlive_ = false;
    int newWaveToken_ = 0, lifeToken_ = 0, appliedToken_ = 0, bossToken_ = 0;
};

}  // namespace Zorvat::App
