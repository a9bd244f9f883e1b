#include "game/build/PlatformTD.h"

#include "engine/core/GameObject.h"
#include "game/core/GameControl.h"

namespace Tessik {

void PlatformTD::Init() {
    thisObj = gameObject();
    thisT = transform();
    thisObj->layer = GameControl::kLayerPlatform;
    // The visible copy is the map view's business here: it draws every platform and its tiles,
    // so the platform itself carries no renderer to switch off.
}

}  // namespace Tessik
