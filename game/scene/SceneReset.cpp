// What a match leaves in the static state of scene/, back to how a fresh process starts.
#include "game/scene/CameraRig.h"
#include "game/scene/TextOverlay.h"
#include "game/types/MatchStatics.h"

namespace Zorvat {
namespace {

const bool registered =
    MatchStatics::Folder("scene")
        .Event("TextOverlay::onTextOverlayE", ZORVAT_UI::TextOverlay::onTextOverlayE)
        .Values([] { CameraRig::pointerBlocked = nullptr; });

}  // namespace
}  // namespace Zorvat
