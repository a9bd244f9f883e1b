// Settings fixed per build: version, development flag, and the addresses the game talks to.
#pragma once
#include <string>

#ifndef ZORVAT_LEADERBOARD_HOST
#define ZORVAT_LEADERBOARD_HOST "leaderboard.zorvat.example"
#endif

namespace Zorvat {

class ZorBuildSetting {
  public:
    static constexpr const char* kVersion = "1.9.8.1";
    // A build can name its own server: cmake -DZORVAT_LEADERBOARD_HOST=scores.example.org
    static constexpr const char* kLeaderboardHost = ZORVAT_LEADERBOARD_HOST;
    static constexpr const char* kWebPageAddress = "https://www.zorvat.example/";

    static inline std::string version = kVersion;
    static inline bool developmentBuild = false;
    // Host of the online leaderboard server; tests point it at their own server.
    static inline std::string leaderboardHost = kLeaderboardHost;
    // The game's web page, opened from the extras and achievement screens.
    static inline std::string webPageAddress = kWebPageAddress;

    static const std::string& GetVersion() { return version; }
    // What makes the simulation of this build: compiler, its version, the processor family.
    // A replay names it beside the version.
    static const char* BuildId();
    static bool IsDevelopmentBuild() { return developmentBuild; }
    static const std::string& GetLeaderboardHost() { return leaderboardHost; }
    static const std::string& GetWebPageAddress() { return webPageAddress; }

    // Back to the values the build ships with.
    static void ResetState();
};

}  // namespace Zorvat
