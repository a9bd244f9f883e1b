// Builds the in-match interface of a map scene: one canvas with the interface controller, the
// input handler, the hotkeys and every panel, wired to the match's icon tables.
#pragma once

namespace engine {
class GameObject;
}

namespace ZORVAT_UI {

// Creates the interface in the active scene; returns its canvas object.
engine::GameObject* BuildMatchInterface();
// The resources the match controller creates the tips tutorial from, or none when `on` is false.
void RegisterTutorialResources(bool on);

}  // namespace ZORVAT_UI
