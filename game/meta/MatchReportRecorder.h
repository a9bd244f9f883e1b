// Records the running match into its report; one per match scene. Cheap: it listens to the
// match's own events and takes its numbers when a wave is cleared and when the match ends.
#pragma once
#include <nlohmann/json.hpp>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/meta/MatchReport.h"
#include "game/persistence/GameScore.h"
#include "game/types/SceneSingleton.h"

namespace Zorvat {

class UnitTower;

// A tower's part in the match so far, for its statistics panel.
struct TowerInPlay {
    int kills = 0, shots = 0;
    double damage = 0;
    double dpsLastWave = 0;  // damage per second since the newest wave started
    double dpsLife = 0;      // damage per second since the tower was built
    double share = 0;        // of all the damage the player's towers dealt, 0..1
};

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
    void Mark(const char* kind, int element);
    void Finish();
    MatchReport report_;
    std::vector<MatchReportTowerType> soldTypes_;  // numbers of towers no longer on the map
    int lastLives_ = 0;                            // the lives at the last frame or change
    int leaksThisWave_ = 0;  // lives lost while the oldest uncleared wave was on
    int scoreAtClear_ = 0;   // the score after the last cleared wave
    WaveScore clearScore_;   // the last clear's points, raised just before the clear
    std::vector<std::pair<engine::Ref<UnitTower>, double>> builtAt_;       // game time
    std::vector<std::pair<engine::Ref<UnitTower>, double>> damageAtWave_;  // at the wave's start
    double waveStartTime_ = -1;
    int newWaveToken_ = 0, waveScoreToken_ = 0, bossToken_ = 0, lifeToken_ = 0;
    int waveToken_ = 0, soldToken_ = 0, buildToken_ = 0, elementToken_ = 0;
    bool stored_ = false, finalSeen_ = false;
};

}  // namespace Zorvat
