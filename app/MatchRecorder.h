// Every match the player plays in the window outside the campaign and development mode is
// recorded as it goes, into the data folder's replays/ (the last 20 kept), so its result can
// be submitted with the replay that proves it.
#pragma once
#include <string>

#include "game/content/MatchSession.h"

namespace Zorvat::App {

class MatchRecorder {
  public:
    static constexpr int kKept = 20;
    // Starts recording the match just chosen (from the match start's beforeLoad hook) into
    // `folder`; nothing for the campaign, development mode or a resumed match.
    static void Begin(const std::string& folder, const MatchChoice& choice);
    // The folder's recordings, oldest first.
    static std::vector<std::string> Recordings(const std::string& folder);
};

}  // namespace Zorvat::App
