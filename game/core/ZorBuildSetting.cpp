/*
 * Supplies the build identity, or "unknown" when none is defined, and restores the changeable
 * settings to their compile-time defaults.
 */
#include "game/core/ZorBuildSetting.h"

#ifndef ZORVAT_BUILD_ID
#define ZORVAT_BUILD_ID "unknown"
#endif

namespace Zorvat {

const char* ZorBuildSetting::BuildId() {
    return ZORVAT_BUILD_ID;
}

void ZorBuildSetting::ResetState() {
    version = kVersion;
    developmentBuild = false;
    leaderboardHost = kLeaderboardHost;
    webPageAddress = kWebPageAddress;
}

}  // namespace Zorvat
