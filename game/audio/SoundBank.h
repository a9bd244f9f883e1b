// The game's clips: every effect of the audio manager (its samples made by the synthesiser the
// first time a device needs them) and the music pieces (rendered while they play).
#pragma once
#include <span>
#include <string_view>

#include "engine/audio/AudioClip.h"

namespace Tessik {

class SoundBank {
  public:
    // The effect clip of that name (the manager's field name), null when there is none.
    static const engine::AudioClip* Clip(std::string_view name);
    static std::span<const engine::AudioClip> Clips();
    // Music by piece: 0 the main menu's, 1 the match's, 2 the late waves'.
    static constexpr int kMenuMusic = 0, kMatchMusic = 1, kLateMusic = 2;
    static const engine::AudioClip* Music(int piece);
    static int MusicCount();
    // Makes the samples of the next clip not made yet; false once all are made.
    static bool PrepareNext();
    // Builds the bank afresh, as at program start (the start-up benchmark). No clip of the old
    // bank may be in use.
    static void Rebuild();
};

}  // namespace Tessik
