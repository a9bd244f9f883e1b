// What a match leaves in the static state of the interface, back to how a fresh process starts.
#include "engine/ui/Canvas.h"
#include "game/types/MatchStatics.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UIGameOverMenu.h"
#include "game/ui/match/UITutorialControl.h"

namespace ZORVAT_UI {
namespace {

const bool registered = Zorvat::MatchStatics::Folder("ui/match")
                            .Event("UIBuildButton::onShowE", UIBuildButton::onShowE)
                            .Values([] {
                                UIGameOverMenu::isOn = true;
                                UIBuildButton::isOn = true;
                                UIBuildButton::heldOpen = false;
                                UITutorialControl::onCloseCallback = nullptr;
                                UITutorialControl::setCallbackTime = -1e9;
                                engine::ui::Canvas::all.clear();
                            });

}  // namespace
}  // namespace ZORVAT_UI
