// Our music, written as note data, and the player that renders it with the synthesiser.
#pragma once
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "game/audio/Synth.h"

namespace Tessik {

enum class Instrument : uint8_t {
    Pad,
    Strings,
    Pluck,
    Flute,
    Bell,
    Bass,
    Lead,
    Brass,
    Kick,
    Snare,
    Hat,
    OpenHat,
    Crash,
    Tom
};

// One voice of a piece. Either `notes` (explicit notes and drum hits) or `chords` voiced by
// `pattern` (chord-tone steps repeated over each chord, `step` beats each).
//   notes:   "A4:1 C5:0.5 r E5 | {G4:2 F4}*2 | C4+E4+G4:4"  name+octave[:beats], r rest,
//            a+b chords, {...}*n repeats, | bar lines (ignored); drums: k s h o c t.
//   chords:  "Am:4 F:4 C:2 G7:2" root[#|b][m|7|m7|maj7|sus|dim]:beats
//   pattern: "0 1 2 1 3 - c"  0-5 chord tones from the root upwards, - rest, c the triad
struct ScorePart {
    Instrument instrument;
    float gain;
    std::string_view notes;
    std::string_view chords = {};
    std::string_view pattern = {};
    float step = 1.f;
    int octave = 3;
    float offset = 0.f;  // beats before the part's first note
    int transpose = 0;   // semitones
};

struct MusicPiece {
    std::string_view name;
    float bpm;
    std::vector<ScorePart> parts;
};

struct MusicNote {
    int64_t start;   // samples from the piece's start
    int32_t length;  // samples
    Instrument instrument;
    uint8_t midi;
    float gain;
};

struct MusicScore {
    std::vector<MusicNote> notes;  // by start
    int64_t length = 0;            // samples, the last note's end included
};

// The pieces of the game: the main menu's, the match's, the late waves'.
std::span<const MusicPiece> MusicPieces();
MusicScore BuildScore(const MusicPiece& piece);

// Plays a score from its start; each Read fills the next samples (mono, kSynthRate).
class MusicPlayer {
  public:
    explicit MusicPlayer(const MusicScore& score) : score_(&score) {}
    // Writes n samples; returns how many belonged to the piece (less than n at its end).
    int Read(float* out, int n);
    bool Done() const { return pos_ >= score_->length && voices_.empty(); }
    int64_t Position() const { return pos_; }

  private:
    const MusicScore* score_;
    int64_t pos_ = 0;
    size_t next_ = 0;
    std::vector<SynthVoice> voices_;
};

}  // namespace Tessik
