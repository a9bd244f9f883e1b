// The game's three pieces, as note data: "Grove at Dawn" (main menu, 84 bpm, A minor),
// "Hold the Line" (matches, 108 bpm, D dorian) and "The Last Waves" (late and boss waves, 140 bpm,
// E minor). Each runs for more than 90 seconds before it starts again.
#include "game/audio/MusicScore.h"

namespace Tessik {

namespace {

using I = Instrument;

// clang-format off

// --- Grove at Dawn: intro 2 bars, A 8, B 8, A' 8, outro 8 (34 bars of 4 beats).
constexpr std::string_view kDawnChords =
    "Am:4 F:4 | Am:4 F:4 C:4 G:4 Am:4 F:4 G:4 E:4 | F:4 G:4 Em:4 Am:4 Dm:4 G:4 C:4 E:4 |"
    "Am:4 F:4 C:4 G:4 Am:4 F:4 G:4 E:4 | F:4 G:4 Am:4 Am:4 F:4 G:4 Am:8";
// Eight bars of 4 beats, 32 in all, so offset 8 fills beats 8 to 40 (A) and offset 72 fills beats
// 72 to 104 (A'), over the same eight chords both times. Bar lines are ignored when read, so one
// wrong length would shift every later note of the part.
constexpr std::string_view kDawnA =
    "E5:1.5 D5:0.5 C5:1 B4:1 | A4:2 C5:1 F5:1 | E5:1.5 G5:0.5 E5:1 C5:1 | D5:3 r:1 |"
    "E5:1.5 D5:0.5 C5:1 E5:1 | A5:2 G5:1 F5:1 | E5:1 D5:1 B4:1 G4:1 | G#4:3 r:1";
// Again 32 beats, placed at 40. The closing B5 and G#5 are both tones of the E chord under that
// bar.
constexpr std::string_view kDawnB =
    "A4:1 C5:1 F5:1 E5:1 | D5:1.5 E5:0.5 D5:1 B4:1 | G4:1 B4:1 E5:1 G5:1 | A5:3 r:1 |"
    "F5:1.5 E5:0.5 D5:1 A4:1 | B4:1.5 C5:0.5 D5:1 G5:1 | E5:1 G5:1 C6:1 G5:1 | B5:2 G#5:2";
// The last note lasts 8 beats to match the closing Am:8, so tune and chords both end at beat 136,
// about 97 seconds at 84 bpm.
constexpr std::string_view kDawnOutro =
    "A4:4 | B4:4 | C5:2 B4:2 | A4:4 | r:4 | D5:2 B4:2 | A4:8";
// Half-bar rests put a bell on the third beat of the first seven bars; the eighth rings from its
// start.
constexpr std::string_view kDawnBellsB =
    "r:2 F5:2 | r:2 G5:2 | r:2 B5:2 | r:2 C6:2 | r:2 A5:2 | r:2 B5:2 | r:2 G5:2 | E5:4";

// --- Hold the Line: intro 4, A 8, A2 8, B 8, C 8, A3 8 (44 bars).
constexpr std::string_view kLineChords =
    "Dm:4 Dm:4 C:4 C:4 |"
    "Dm:4 C:4 Bb:4 C:4 Dm:4 C:4 Bb:4 A:4 | Dm:4 C:4 Bb:4 C:4 Dm:4 C:4 Bb:4 A:4 |"
    "Gm:4 Dm:4 Bb:4 C:4 Gm:4 Dm:4 A:4 A:4 | Bb:4 F:4 Gm:4 Dm:4 Bb:4 F:4 A:4 A:4 |"
    "Dm:4 C:4 Bb:4 C:4 Dm:4 C:4 Bb:4 A:4";
// A note without a length takes the last one written: "D5:0.5 F5 A5:1" is two half beats and a
// whole one. The 32 beats play at 48 and again at 144, where the chords are the same.
constexpr std::string_view kLineLead =
    "D5:0.5 F5 A5:1 G5:0.5 F5 E5:1 | C5:0.5 E5 G5:1 F5:0.5 E5 D5:1 | D5:1 F5 Bb5 A5 | G5:3 r:1 |"
    "A5:0.5 G5 F5 E5 D5:1 F5:1 | E5:0.5 D5 C5 D5 E5:1 G5:1 | F5:1 D5 Bb4 D5 | C#5:3 r:1";
// 32 beats, filling B from 80 to 112.
constexpr std::string_view kLineBrass =
    "G4:2 Bb4:2 | A4:2 F4:2 | D5:2 C5:1 Bb4:1 | C5:4 | Bb4:2 D5:2 | F5:2 E5:1 D5:1 | C#5:2 E5:2 | A5:4";
// Takes over from the brass at beat 112 and fills C.
constexpr std::string_view kLineStrings =
    "F5:4 | C5:4 | D5:4 | A4:4 | F5:2 G5:2 | A5:4 | G5:2 E5:2 | C#5:4";
// The sections add up to 16 + 64 + 32 + 32 + 32 = 176 beats, like the chords, and the final c:4
// adds four more. The drums are thus the longest part and set the piece to 180 beats, 100 seconds
// at 108 bpm. Groups open with an explicit length because the previous one carries over: after c:1
// a bare k would last a whole beat.
constexpr std::string_view kLineDrums =
    "{k:1 h:1 k:1 h:1}*4 |"
    "{{k:0.5 h k h s h h h}*7 k:0.5 h s s t t t t}*2 |"
    "{k:0.5 h k h s h k h}*7 k:0.5 s s s t t c:1 |"
    "{k:1 h:0.5 h s:1 h:0.5 h}*7 c:4 |"
    "{k:0.5 h k h s h h h}*7 k:0.5 h s s t t c:1 | c:4";

// --- The Last Waves: intro 4, A 8, A' 8, B 8, C 8, A'' 8, D 12 (56 bars).
constexpr std::string_view kLastChords =
    "Em:4 Em:4 Em:4 B:4 |"
    "Em:4 C:4 D:4 Em:4 Em:4 C:4 B:4 B:4 | Em:4 C:4 D:4 Em:4 Em:4 C:4 B:4 B:4 |"
    "Am:4 Em:4 C:4 B:4 Am:4 Em:4 F:4 B:4 | C:4 D:4 Em:4 Em:4 C:4 D:4 B:4 B:4 |"
    "Em:4 C:4 D:4 Em:4 Em:4 C:4 B:4 B:4 | Em:4 Em:4 C:4 C:4 D:4 D:4 B:4 B:4 Em:4 Em:4 Em:4 Em:4";
// 32 beats, the closing rest included, so it fits each eight-bar section it is placed on.
constexpr std::string_view kLastLead =
    "E5:0.5 E5 G5 E5 B5:1 A5:1 | G5:0.5 E5 G5 A5 G5:1 E5:1 | F#5:0.5 D5 F#5 A5 D6:1 C6:1 | B5:4 |"
    "E5:0.5 G5 B5 E6 D6:1 B5:1 | C6:0.5 B5 A5 G5 E5:2 | D#5:1 F#5 A5 B5 | B5:2 r:2";
// Written for B at 80; the second use at 144 sounds an octave lower, under the lead.
constexpr std::string_view kLastBrass =
    "A4:2 C5:2 | B4:4 | C5:2 E5:2 | D#5:4 | E5:2 C5:2 | G5:2 E5:2 | F5:2 A5:2 | B5:4";
// One string covers two sections: 32 beats from 112, then r:32 keeps this part silent through A'',
// and the 48 beats of long notes from 176 end with the chords at 224.
constexpr std::string_view kLastStrings =
    "G4:4 | A4:4 | B4:4 | E5:4 | G5:4 | F#5:4 | D#5:4 | F#5:4 |"
    "r:32 | B4:8 G4:8 A4:8 D#5:8 E5:16";
// 16 + 64 + 32 + 32 + 32 + 48 = 224 beats, and the final c:4 stretches the piece to 228, about 98
// seconds at 140 bpm.
constexpr std::string_view kLastDrums =
    "{t:1 t t t}*3 t:0.5 t t t s s s s |"
    "{{k:0.5 h s h k k s h}*7 k:0.5 s s s t t c:1}*2 |"
    "{k:0.5 h s h k k s o}*7 k:0.5 s k s t t c:1 |"
    "{k:1 h s:1 h}*7 t:0.5 t t t c:2 |"
    "{k:0.5 h s h k k s h}*7 k:0.5 s s s t t c:1 |"
    "{k:0.5 h s h k k s h}*11 k:0.5 s s s t t c:1 | c:4";

// Fields are positional: instrument, gain, notes, chords, pattern, step, octave, offset,
// transpose. Parts with notes leave chords empty, because BuildScore ignores the notes of a part
// that has chords. Drum parts name Kick, but each letter picks its own instrument.
std::vector<MusicPiece> BuildPieces() {
    return {
    {"Grove at Dawn", 84.f, {
        {I::Pad, 0.16f, {}, kDawnChords, "C", 4.f, 3},
        {I::Pluck, 0.13f, {}, kDawnChords, "0 2 3 4 5 4 3 2", 0.5f, 3},
        {I::Bass, 0.22f, {}, kDawnChords, "0 - 2 -", 1.f, 2},
        {I::Flute, 0.3f, kDawnA, {}, {}, 1.f, 3, 8.f},
        {I::Flute, 0.3f, kDawnB, {}, {}, 1.f, 3, 40.f},
        {I::Flute, 0.28f, kDawnA, {}, {}, 1.f, 3, 72.f},
        {I::Bell, 0.12f, kDawnA, {}, {}, 1.f, 3, 72.f, 12},
        {I::Bell, 0.14f, kDawnBellsB, {}, {}, 1.f, 3, 40.f},
        {I::Flute, 0.28f, kDawnOutro, {}, {}, 1.f, 3, 104.f},
        {I::Bell, 0.12f, kDawnOutro, {}, {}, 1.f, 3, 104.f, 12},
    }},
    {"Hold the Line", 108.f, {
        {I::Kick, 0.5f, kLineDrums},
        {I::Bass, 0.26f, {}, kLineChords, "0 0 3 0 0 0 2 0", 0.5f, 2},
        {I::Pad, 0.1f, {}, kLineChords, "C", 4.f, 3},
        {I::Pluck, 0.08f, {}, kLineChords, "0 2 3 2", 0.25f, 4, 16.f},
        {I::Lead, 0.14f, kLineLead, {}, {}, 1.f, 3, 48.f},
        {I::Brass, 0.16f, kLineBrass, {}, {}, 1.f, 3, 80.f},
        {I::Strings, 0.16f, kLineStrings, {}, {}, 1.f, 3, 112.f},
        {I::Lead, 0.14f, kLineLead, {}, {}, 1.f, 3, 144.f},
        {I::Brass, 0.12f, kLineLead, {}, {}, 1.f, 3, 144.f, -12},
    }},
    {"The Last Waves", 140.f, {
        {I::Kick, 0.55f, kLastDrums},
        {I::Bass, 0.26f, {}, kLastChords, "0 0 0 0 3 0 0 2", 0.5f, 2},
        {I::Strings, 0.09f, {}, kLastChords, "C", 4.f, 3},
        {I::Pluck, 0.07f, {}, kLastChords, "0 1 2 3 2 1", 0.25f, 4, 48.f},
        {I::Lead, 0.15f, kLastLead, {}, {}, 1.f, 3, 16.f},
        {I::Lead, 0.15f, kLastLead, {}, {}, 1.f, 3, 48.f, 12},
        {I::Brass, 0.17f, kLastBrass, {}, {}, 1.f, 3, 80.f},
        {I::Strings, 0.18f, kLastStrings, {}, {}, 1.f, 3, 112.f},
        {I::Lead, 0.15f, kLastLead, {}, {}, 1.f, 3, 144.f},
        {I::Brass, 0.12f, kLastBrass, {}, {}, 1.f, 3, 144.f, -12},
        {I::Bell, 0.1f, kLastLead, {}, {}, 1.f, 3, 176.f, 12},
    }},
    };
}
// clang-format on

}  // namespace

// Built on the first call and kept until the program ends, so the span stays valid. The order is
// also the index that SoundBank::Music takes.
std::span<const MusicPiece> MusicPieces() {
    static const std::vector<MusicPiece> pieces = BuildPieces();
    return pieces;
}

}  // namespace Tessik
