/*
 * Turns the static choices of the two play-setup screens into a match choice and hands it to the
 * match session. New and resumed matches both wait for the end of the frame, and a refusal is
 * logged and passed on to onFailure.
 */
#include "game/ui/frontend/FrontEndMatch.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "game/persistence/ZorSave.h"
#include "game/ui/frontend/UIM_Play1.h"
#include "game/ui/frontend/UIM_Play2.h"

namespace ZORVAT_UI {
namespace {
void Failed(const std::string& why) {
    engine::Log::Warning("the match did not start: " + why);
    if (FrontEndMatch::onFailure) FrontEndMatch::onFailure(why);
}
}  // namespace

void FrontEndMatch::AnnounceMatchStart() {
    if (onMatchStart) onMatchStart();
}

void FrontEndMatch::ClearSave() {
    Zorvat::ZorSave::ClearSave();
}

Zorvat::MatchChoice FrontEndMatch::Chosen() {
    // Works on a copy, so `base` stays as the program set it and fields not assigned below keep
    // its values.
    Zorvat::MatchChoice c = base;
    c.mapIndex = UIM_Play1::currentMapIndex;
    // Mode index 1 is Express; any other value gives Classic.
    c.mode =
        UIM_Play1::currentModeIndex == 1 ? Zorvat::_GameMode::Express : Zorvat::_GameMode::Classic;
    c.difficulty = UIM_Play2::currentDiffIndex;
    c.rush = UIM_Play2::rushMode;
    c.chaos = UIM_Play2::chaosMode;
    c.random = UIM_Play2::randomMode;
    c.devMode = UIM_Play2::godMode;
    c.withInterface = true;
    c.saveLoad = true;
    return c;
}

void FrontEndMatch::StartChosen() {
    // Taken now and captured by value, so a change on the screens before the frame ends does not
    // reach this match.
    const Zorvat::MatchChoice c = Chosen();
    engine::Engine::AfterFrame([c] {
        std::string why;
        if (!Zorvat::MatchSession::Start(c, &why, hooks)) Failed(why);
    });
}

void FrontEndMatch::ResumeSaved() {
    Zorvat::MatchChoice c = Chosen();
    engine::Engine::AfterFrame([c] {
        std::string why;
        if (!Zorvat::MatchSession::ResumeSaved(c, &why, hooks)) {
            Failed(why);
            // Leaves the menu's map choice untouched after a failure.
            return;
        }
        // The saved map is the one chosen when the player comes back to the menu.
        UIM_Play1::currentMapIndex = Zorvat::MatchSession::Current().mapIndex;
    });
}

}  // namespace ZORVAT_UI
