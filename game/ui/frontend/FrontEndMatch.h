// How the front end leaves for a match: the play-setup and resume screens' choices become a
// match choice for the match session, started once the frame is over (a match starts on a fresh
// engine). The program fills in what a menu cannot know: the seed and how the store is kept.
#pragma once
#include <functional>

#include "game/content/MatchSession.h"

namespace ZORVAT_UI {

class FrontEndMatch {
  public:
    // The choice every menu match starts from (interface on, saved after every wave; the
    // program sets the seed and the store); the screens add the map, mode and modifiers.
    static inline Zorvat::MatchChoice base;
    static inline Zorvat::MatchHooks hooks;
    // Told that a match is about to start (the audio manager's cue).
    static inline std::function<void()> onMatchStart;
    // Told when a match could not start (the menu shows it again).
    static inline std::function<void(const std::string&)> onFailure;

    static void AnnounceMatchStart();
    static void ClearSave();
    // The choice of the play-setup screen (UIM_Play1, UIM_Play2).
    static Zorvat::MatchChoice Chosen();
    // A new match of the screens' choice, or the saved one; after the frame.
    static void StartChosen();
    static void ResumeSaved();
};

}  // namespace ZORVAT_UI
