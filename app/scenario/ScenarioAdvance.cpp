// The `advance` step: whole headless frames, until the time is up or the condition holds.
#include "app/scenario/ScenarioLeaderboard.h"
#include "app/scenario/ScenarioMatch.h"
#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/core/GameControl.h"
#include "game/waves/ZorBossManager.h"

namespace Zorvat::Scenario {

using Tessik::GameControl;

void ScenarioMatch::StepFrame() {
    if (driver.stepFrame)
        driver.stepFrame();
    else
        engine::Engine::StepHeadless();
}

// The conditions on counts hold once the thing has happened since the step began.
bool ScenarioMatch::UntilHolds(const std::string& until, const JournalCounts& start) const {
    const JournalCounts& now = journal_.counts;
    if (until == "gameOver") return GameControl::IsGameOver();
    if (until == "gameOverEvent") return journal_.gameOverCount > 0;
    if (until == "lifeLost") return now.lifeLost > start.lifeLost;
    if (until == "waveSpawned") return now.waveSpawned > start.waveSpawned;
    if (until == "waveCleared") return now.waveCleared > start.waveCleared;
    if (until == "interestPaid") return now.interestPaid > start.interestPaid;
    if (until == "towerBuilt") return now.towerBuilt > start.towerBuilt;
    if (until == "towerFired") return now.towerFired > start.towerFired;
    if (until == "noBoss") return ZorBossManager::GetActiveBoss() == nullptr;
    return false;
}

Json ScenarioMatch::Advance(const Step& step) {
    if (step.until == "networkIdle") return AdvanceNetworkIdle(step);
    const double start = engine::Time::time;
    const JournalCounts counts = journal_.counts;
    bool stopped = false;
    long long stepped = 0;
    if (step.frames > 0) {
        for (int i = 0; i < step.frames && !stopped; ++i) {
            StepFrame();
            ++stepped;
            stopped = !step.until.empty() && UntilHolds(step.until, counts);
        }
    } else {
        // Frame by frame, checking the condition after each. Game time stands still at time
        // scale 0 (the match paused itself, or the script did), so that ends the step too, and
        // no advance steps more frames than a day at time scale 1.
        const double end = start + step.seconds - 1e-9;
        do {
            StepFrame();
            ++stepped;
            stopped = !step.until.empty() && UntilHolds(step.until, counts);
        } while (!stopped && engine::Time::timeScale > 0.f && engine::Time::time < end &&
                 stepped < kMaxAdvanceFrames);
    }
    Json line = Clock();
    line["advanced"] = engine::Time::time - start;
    if (!step.until.empty()) {
        line["stopped"] = stopped;
        line["frames"] = stepped;
    }
    return line;
}

}  // namespace Zorvat::Scenario
