// The match report: how a match went, wave by wave and tower type by tower type, for the
// report screen, tools (`--report FILE.json`) and the last 20 finished matches in the store.
#pragma once
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/types/SceneSingleton.h"

namespace Zorvat {

class UnitTower;

struct MatchReportWave {
    int wave = 0;  // 1-based
    double time = 0;
    int lives = 0, gold = 0, netWorth = 0, score = 0;
    int leaks = 0;  // lives lost while this wave was the newest on the map
    std::string element, ability;
};

struct MatchReportTowerType {
    int type = 0;
    std::string name;
    int built = 0, sold = 0, kills = 0, shots = 0;
    double damage = 0;
};

struct MatchReportMark {
    double time = 0;
    int wave = 0;
    std::string kind;  // "element"
    int element = 0;   // _BaseElement
};

struct MatchReport {
    std::string map, mode;
    int difficulty = 0;
    bool finished = false, won = false;
    double duration = 0;
    int wavesCleared = 0, finalScore = 0, lives = 0;
    int towersBuilt = 0, towersSold = 0, interestGold = 0;
    int leaksInWaveOn = 0;      // lives lost to the wave on the map that was never cleared
    std::vector<int> elements;  // levels by _BaseElement
    std::vector<MatchReportWave> waves;
    std::vector<MatchReportTowerType> towerTypes;  // by catalogue type
    std::vector<MatchReportMark> marks;

    nlohmann::json ToJson() const;
    double TotalDamage() const;
};

// A tower's part in the match so far, for its statistics panel.
struct TowerInPlay {
    int kills = 0, shots = 0;
    double damage = 0;
    double dpsLastWave = 0;  // damage per second since the newest wave started
    double dpsLife = 0;      // damage per second since the tower was built
    double share = 0;        // of all the damage the player's towers dealt, 0..1
};

// Records the running match; one per match scene. Cheap: it listens to the match's own events
// and takes its numbers when a wave is cleared and when the match ends.
class MatchReportRecorder : public engine::Component, public SceneSingleton<MatchReportRecorder> {
  public:
    static constexpr int kKept = 20;
    static constexpr const char* kStoreKey = "matchReports";

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The report so far (the live towers' numbers included).
    MatchReport Current() const;
    // What this tower has done; zeros when no match is recording.
    static TowerInPlay ForTower(const UnitTower& tower);
    // The reports of the last finished matches in the store, newest first.
    static std::vector<nlohmann::json> StoredReports();

  private:
    void OnWaveCleared();
    void OnTowerSold(UnitTower* tower);
    void Finish();
    MatchReport report_;
    std::vector<MatchReportTowerType> soldTypes_;  // numbers of towers no longer on the map
    int lastLives_ = 0, leaksThisWave_ = 0;
    std::vector<std::pair<engine::Ref<UnitTower>, double>> builtAt_;       // game time
    std::vector<std::pair<engine::Ref<UnitTower>, double>> damageAtWave_;  // at the wave's start
    double waveStartTime_ = -1;
    int newWaveToken_ = 0;
    int waveToken_ = 0, soldToken_ = 0, buildToken_ = 0, elementToken_ = 0;
    bool stored_ = false;
};

}  // namespace Zorvat
