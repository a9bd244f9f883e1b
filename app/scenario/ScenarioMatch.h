// Runs a checked scenario script: sets the match up, then performs its steps one by one.
#pragma once
#include <functional>
#include <nlohmann/json.hpp>
#include <ostream>
#include <stdexcept>

#include "app/scenario/ScenarioScript.h"
#include "app/scenario/ScenarioSnapshot.h"

namespace Zorvat::Scenario {

// A step that could not be carried out while running.
struct StepFailed : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The frame and game time, as every output line starts.
Json Clock();

// Writes the current frame as PNG; false with `error` when it cannot.
using ScreenshotWriter = std::function<bool(const std::string& path, std::string* error)>;

// How the match is driven: headless by default; the window steps and paces frames itself and
// can take screenshots.
struct MatchDriver {
    std::function<void()> stepFrame;  // one frame of 1/60 s; empty: a headless frame
    ScreenshotWriter screenshot;      // empty: headless, no screenshots
    bool withInterface = false;       // the match's interface, as every window match shows it
};

// Section values a filtered snapshot left out that are gone once read (messages, events, the
// engine log): kept for the next snapshot that shows them.
struct SnapshotStash {
    Json messages = Json::array(), events = Json::array(), log = Json::array();
};

class ScenarioMatch {
  public:
    MatchDriver driver;

    explicit ScenarioMatch(const Script& script) : script_(script) {}
    // Starts the match as the front-end would; throws StepFailed when the scene cannot load.
    Json SetUp();
    // Performs one step; the result is the step's output line (without its number).
    Json Perform(const Step& step);
    Json Summary() const;
    void TearDown();

  private:
    Json Advance(const Step& step);
    void ApplyCheat(const Cheat& cheat);
    bool UntilHolds(const std::string& until, const JournalCounts& start) const;
    void StepFrame();

    const Script& script_;
    Journal journal_;
    SnapshotStash stash_;
};

}  // namespace Zorvat::Scenario
