#include "game/persistence/ZorSave.h"

#include "engine/log/Log.h"
#include "engine/storage/Store.h"

namespace Zorvat {

bool ZorSave::SaveExist() { return engine::Store::Get().GetInt("SaveExist", 0) == 1; }

void ZorSave::ClearSave() { engine::Store::Get().SetInt("SaveExist", 0); }

bool ZorSave::Load() {
    if (!SaveExist()) return false;
    engine::Log::Warning("a saved match exists but resuming is not available yet");
    return false;
}

}  // namespace Zorvat
