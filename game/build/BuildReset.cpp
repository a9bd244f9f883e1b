// What a match leaves in the static state of build/, back to how a fresh process starts.
#include "game/build/BuildManager.h"
#include "game/types/MatchStatics.h"

namespace Zorvat {
namespace {

using Tessik::BuildManager;

const bool registered = MatchStatics::Folder("build")
                            .Event("BuildManager::onNewTowerE", BuildManager::onNewTowerE)
                            .Values([] { BuildManager::_gridSize = 1.5f; });

}  // namespace
}  // namespace Zorvat
