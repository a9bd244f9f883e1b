// What a match leaves in the static state of core/, back to how a fresh process starts.
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorCampaign.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/types/MatchStatics.h"

namespace Zorvat {
namespace {

using Tessik::GameControl;
using Tessik::ResourceManager;

// Build settings (ZorBuildSetting) are not match state and stay as they are.
const bool registered = MatchStatics::Folder("core")
                            .Event("GameControl::onGameMessageE", GameControl::onGameMessageE)
                            .Event("GameControl::onGameOverE", GameControl::onGameOverE)
                            .Event("GameControl::onGameWonE", GameControl::onGameWonE)
                            .Event("GameControl::onLifeE", GameControl::onLifeE)
                            .Event("GameControl::onManaE", GameControl::onManaE)
                            .Event("GameControl::onInterestE", GameControl::onInterestE)
                            .Event("GameControl::onTowerTypeAddedE", GameControl::onTowerTypeAddedE)
                            .Event("ResourceManager::onRscChangedE", ResourceManager::onRscChangedE)
                            .Event("ZorLogic::onGainElementE", ZorLogic::onGainElementE)
                            .Values([] {
                                // Static fields outlive the scene, so a value not put back here or
                                // in one of the ResetState calls below would carry over into the
                                // next match. A new static in this folder that changes during a
                                // match needs a line too.
                                GameControl::enableSaveLoad = false;
                                GameControl::TrickeryClones = 0;
                                // The tower count and its limit go back to zero together, so
                                // neither is left describing the last match.
                                GameControl::ActiveTowerCount = 0;
                                GameControl::TowerMaxCount = 0;
                                GameControl::gameDuration = 0.f;
                                GameControl::maskTower = 0;
                                GameControl::maskCreep = 0;
                                // The reset must run before a new choice is written: StartMatch
                                // sets the map, the save flag and the duration after
                                // ResetMatchStatics, and a reset after that would put map 0 back.
                                GameControl::selectedMap = 0;
                                // These three classes reset their own statics, so their fields are
                                // not listed here.
                                ZorMode::ResetState();
                                ZorLogic::ResetState();  // element levels, essence, HasLeveledUp
                                ZorCampaign::ResetState();
                            });

}  // namespace
}  // namespace Zorvat
