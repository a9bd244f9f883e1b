// What a match leaves in the static state of persistence/, back to how a fresh process starts.
#include "game/persistence/ZorSave.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/types/MatchStatics.h"

namespace Zorvat {
namespace {

const bool registered = MatchStatics::Folder("persistence")
                            .Event("ZorSave::onLoadE", ZorSave::onLoadE)
                            .Event("ZorScoreManager::onWaveScoreE", ZorScoreManager::onWaveScoreE);

}  // namespace
}  // namespace Zorvat
