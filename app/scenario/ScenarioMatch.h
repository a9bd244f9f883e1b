// Runs a checked scenario script: sets the match up, then performs its steps one by one.
#pragma once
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

class ScenarioMatch {
  public:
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
    bool UntilHolds(const std::string& until) const;

    const Script& script_;
    Journal journal_;
};

}  // namespace Zorvat::Scenario
