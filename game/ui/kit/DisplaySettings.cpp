/*
 * Keeps the display choices in the store as 0 or 1 and passes each change on: fullscreen to the
 * window's callback, the colour-blind marks to two in-memory flags. Until Load or the setter runs,
 * those flags don't reflect the store.
 */
#include "game/ui/kit/DisplaySettings.h"

#include "engine/storage/Store.h"
#include "game/scene/ColourBlindMarks.h"

namespace ZORVAT_UI {

bool DisplaySettings::Fullscreen() {
    return engine::Store::Get().GetInt(kFullscreen, 0) == 1;
}

void DisplaySettings::SetFullscreen(bool on) {
    engine::Store::Get().SetInt(kFullscreen, on ? 1 : 0);
    if (applyFullscreen) applyFullscreen(on);
}

bool DisplaySettings::ColourBlindMarks() {
    return engine::Store::Get().GetInt(kColourBlind, 0) == 1;
}

void DisplaySettings::SetColourBlindMarks(bool on) {
    engine::Store::Get().SetInt(kColourBlind, on ? 1 : 0);
    colourBlindMarks = on;
    Zorvat::ColourBlindMarks::on = on;
}

void DisplaySettings::Load() {
    colourBlindMarks = ColourBlindMarks();
    Zorvat::ColourBlindMarks::on = colourBlindMarks;
}

}  // namespace ZORVAT_UI
