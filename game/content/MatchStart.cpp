/*
 * Builds a match in a fixed order: engine, log, store and generator first, then the match statics,
 * then the chosen settings, and the scene last, so that the settings are in place when the scene
 * builds.
 */
#include "game/content/MatchStart.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/core/GameControl.h"
#include "game/core/MatchReset.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"

namespace Zorvat {

bool StartMatch(const MatchChoice& c) {
    engine::Engine::Reset();
    engine::Log::Clear();
    engine::Store::UseMemory();
    engine::Random::InitState(c.seed);
    // Has to come before the settings below, because the reset puts the statics back to their
    // defaults and would wipe a choice written earlier.
    ResetMatchStatics();
    ZorMode::enableOverride = false;
    ZorMode::SetMode(static_cast<int>(c.mode));
    ZorMode::SetDifficulty(c.difficulty);
    ZorMode::SetChaosMode(c.chaos);
    ZorMode::SetRandomMode(c.random);
    ZorMode::SetRushMode(c.rush);
    ZorMode::SetDevMode(false);
    ZorMode::campaign = -1;
    Tessik::GameControl::selectedMap = c.mapIndex;
    Tessik::GameControl::enableSaveLoad = false;
    Tessik::GameControl::gameDuration = 0.f;

    MatchSceneValues values;
    values.gameMode = c.mode;
    RegisterMatchScenes(values);
    const std::string scene = MapSceneName(c.mapIndex);
    // An empty name stops here before a load is tried; a load that leaves no GameControl instance
    // also counts as a failure.
    if (scene.empty() || !engine::SceneManager::LoadSceneNow(scene) ||
        !Tessik::GameControl::instance)
        return false;
    engine::Engine::StepHeadless();  // the first frame: every object's Start
    return true;
}

}  // namespace Zorvat
