// Builds the front end's scenes: the main menu ("Zorvat_MainMenu"), the extras
// ("Zorvat_ExtrasMenu") and the achievements ("Zorvat_Achievements"). Each comes up on the
// statics a scene change leaves (the play setup's choices, the store, the run-wide lists) with
// everything of the scene before it gone.
#pragma once

namespace Zorvat {

void RegisterFrontEndScenes();
void BuildMainMenuScene();
void BuildExtrasScene();
void BuildAchievementsScene();

}  // namespace Zorvat
