#include "game/core/ZorBuildSetting.h"

namespace Zorvat {

void ZorBuildSetting::ResetState() {
    version = kVersion;
    developmentBuild = false;
    leaderboardHost = kLeaderboardHost;
    webPageAddress = kWebPageAddress;
}

}  // namespace Zorvat
