/*
 * Turns the text of a piece into a time-sorted list of notes, and that list into samples.
 * BuildScore splits each part's text into tokens, reads them as notes, drum hits or chords, and
 * converts beats to sample positions. MusicPlayer::Read then walks the list once, expands each due
 * note into synthesiser layers, and sums the running voices through a soft limiter. The sort
 * matters: the player keeps a single index into the notes and never looks back. The score must
 * outlive its player, which only points to it.
 */
#include "game/audio/MusicScore.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "game/audio/SoundStrokes.h"

namespace Tessik {

namespace {

// Note name to MIDI number: "C4" 60, "F#3" 54, "Bb2" 46; -1 when it is not a note.
int ParseNote(std::string_view s) {
    // Semitones above C, indexed from A, because octave numbers change at C: A4 is 9 above C4, or
    // 69.
    static constexpr int kSteps[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (s.empty()) return -1;
    const char l = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
    if (l < 'A' || l > 'G') return -1;
    int semis = kSteps[l - 'A'];
    size_t i = 1;
    // An accidental may leave the range 0 to 11, which the sum below absorbs: Cb4 is 60 - 1 = 59,
    // the same as B3.
    if (i < s.size() && s[i] == '#')
        semis++, i++;
    else if (i < s.size() && s[i] == 'b')
        semis--, i++;
    // The octave digit is required, so a bare letter is not a note. This keeps drum letters and
    // note names apart.
    if (i >= s.size() || !std::isdigit(static_cast<unsigned char>(s[i]))) return -1;
    const int octave = s[i] - '0';
    // F#3 gives 12 * 4 + 6 = 54.
    return 12 * (octave + 1) + semis;
}

// Drum letters: the kit piece each plays.
bool DrumHit(char c, Instrument& inst) {
    switch (c) {
        case 'k':
            inst = Instrument::Kick;
            return true;
        case 's':
            inst = Instrument::Snare;
            return true;
        case 'h':
            inst = Instrument::Hat;
            return true;
        case 'o':
            inst = Instrument::OpenHat;
            return true;
        case 'c':
            inst = Instrument::Crash;
            return true;
        case 't':
            inst = Instrument::Tom;
            return true;
    }
    return false;
}

// Expands {...}*n repeats into a flat list of tokens.
void Tokens(std::string_view text, std::vector<std::string>& out) {
    size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (std::isspace(static_cast<unsigned char>(c)) || c == '|') {
            ++i;
            continue;
        }
        if (c == '{') {
            // Counts nested braces, so that a group ends at its own closing brace and not at that
            // of an inner one.
            int depth = 1;
            size_t j = i + 1;
            while (j < text.size() && depth > 0) {
                if (text[j] == '{') depth++;
                if (text[j] == '}') depth--;
                ++j;
            }
            // j is now one past the closing brace, so the inner text is j - i - 2 long: 2 for
            // "{ab}", where i is 0 and j is 4. This relies on balanced braces.
            const std::string_view inner = text.substr(i + 1, j - i - 2);
            int times = 1;
            // A group without a count is expanded once.
            if (j < text.size() && text[j] == '*') {
                times = 0;
                ++j;
                while (j < text.size() && std::isdigit(static_cast<unsigned char>(text[j])))
                    times = times * 10 + (text[j++] - '0');
            }
            // The recursion multiplies nested counts: a bar in {...}*7 inside {...}*2 comes out 14
            // times.
            for (int t = 0; t < times; ++t) Tokens(inner, out);
            i = j;
            continue;
        }
        size_t j = i;
        // An opening brace also ends a token, so a group may follow without a space. A closing one
        // needs no test, as groups are cut out before their inner text is read.
        while (j < text.size() && !std::isspace(static_cast<unsigned char>(text[j])) &&
               text[j] != '|' && text[j] != '{')
            ++j;
        out.emplace_back(text.substr(i, j - i));
        i = j;
    }
}

// Splits "name:beats"; the beats stay `beats` when not given.
std::string_view SplitBeats(std::string_view tok, float& beats) {
    // Leaving `beats` untouched is what lets a length carry over: the caller passes the same
    // variable for every token of a part.
    const size_t colon = tok.find(':');
    if (colon == std::string_view::npos) return tok;
    beats = std::stof(std::string(tok.substr(colon + 1)));
    return tok.substr(0, colon);
}

// Chord symbol to its tones as semitones above the root's pitch class (root at `octave`).
std::vector<int> ChordTones(std::string_view sym, int octave) {
    const int root = ParseNote(std::string(sym.substr(0, sym[1] == '#' || sym[1] == 'b' ? 2 : 1)) +
                               std::to_string(octave));
    std::string_view q = sym.substr(sym.size() > 1 && (sym[1] == '#' || sym[1] == 'b') ? 2 : 1);
    // A quality not listed below stays a major triad.
    std::vector<int> iv = {0, 4, 7};
    if (q == "m")
        iv = {0, 3, 7};
    else if (q == "7")
        iv = {0, 4, 7, 10};
    else if (q == "m7")
        iv = {0, 3, 7, 10};
    else if (q == "maj7")
        iv = {0, 4, 7, 11};
    else if (q == "sus")
        iv = {0, 5, 7};
    else if (q == "dim")
        iv = {0, 3, 6};
    // Three octaves of the chord in rising order. Am at octave 2 gives 45 48 52, 57 60 64, 69 72
    // 76, so step 3 is the root an octave up; in a four-note chord step 3 is the seventh.
    std::vector<int> tones;
    for (int o = 0; o < 3; ++o)
        for (int v : iv) tones.push_back(root + v + 12 * o);
    return tones;
}

}  // namespace

MusicScore BuildScore(const MusicPiece& piece) {
    MusicScore score;
    // Kept as a double and multiplied by the absolute beat, so rounding to whole samples does not
    // add up over the piece.
    const double samplesPerBeat = 60.0 / piece.bpm * kSynthRate;
    auto emit = [&](double beat, float beats, Instrument inst, int midi, float gain) {
        MusicNote n;
        n.start = static_cast<int64_t>(beat * samplesPerBeat);
        n.length = static_cast<int32_t>(beats * samplesPerBeat);
        n.instrument = inst;
        // Clamped before narrowing, since a transposed note outside 0 to 127 could otherwise wrap
        // to another pitch.
        n.midi = static_cast<uint8_t>(std::clamp(midi, 0, 127));
        n.gain = gain;
        score.notes.push_back(n);
    };
    double pieceBeats = 0.0;
    for (const ScorePart& part : piece.parts) {
        std::vector<std::string> toks;
        double beat = part.offset;
        float beats = 1.f;
        if (!part.chords.empty()) {
            // Chords always run from the piece's start: an offset only holds the part back.
            beat = 0.0;
            std::vector<std::string> steps;
            // A chord part needs at least one pattern step, because the step index is taken modulo
            // their number.
            Tokens(part.pattern, steps);
            Tokens(part.chords, toks);
            for (const std::string& t : toks) {
                const std::string_view sym = SplitBeats(t, beats);
                const std::vector<int> tones = ChordTones(sym, part.octave);
                size_t k = 0;
                // k restarts at each chord, so every chord opens on the pattern's first step: six
                // steps of 0.25 over 4 beats run twice, play four more, then start over. The small
                // tolerance prevents an extra step when the sum of steps falls just short of the
                // chord's length.
                for (double b = 0.0; b < beats - 1e-6; b += part.step, ++k) {
                    // Skipped steps still advance k, so a part that enters late is in phase with
                    // the chord. A "C" part entering inside a chord stays silent until the next
                    // one, as it sounds only at k = 0.
                    if (beat + b < part.offset - 1e-6) continue;
                    const std::string& st = steps[k % steps.size()];
                    if (st == "c") {
                        for (int j = 0; j < 3; ++j)
                            emit(beat + b, part.step, part.instrument, tones[j] + part.transpose,
                                 part.gain);
                    } else if (st == "C") {  // the triad held over the whole chord
                        // Lasts the chord's length, not the step: Am:8 with a step of 4 gives one
                        // chord of 8 beats.
                        if (k == 0)
                            for (int j = 0; j < 3; ++j)
                                emit(beat + b, beats, part.instrument, tones[j] + part.transpose,
                                     part.gain);
                    } else if (st != "-") {
                        // The step is a single digit and must be below the number of tones, 9 for
                        // a triad.
                        emit(beat + b, part.step, part.instrument,
                             tones[static_cast<size_t>(st[0] - '0')] + part.transpose, part.gain);
                    }
                }
                beat += beats;
            }
        } else {
            Tokens(part.notes, toks);
            for (const std::string& t : toks) {
                const std::string_view name = SplitBeats(t, beats);
                if (name != "r") {
                    size_t from = 0;
                    // The last piece of "C4+E4" sets `from` to 6, past the size of 5, which ends
                    // the loop.
                    while (from <= name.size()) {
                        size_t plus = name.find('+', from);
                        if (plus == std::string_view::npos) plus = name.size();
                        const std::string_view one = name.substr(from, plus - from);
                        Instrument drum;
                        // Drum hits ignore the part's own instrument and its transposition.
                        if (one.size() == 1 && DrumHit(one[0], drum)) {
                            emit(beat, beats, drum, 0, part.gain);
                        } else if (const int midi = ParseNote(one); midi >= 0) {
                            emit(beat, beats, part.instrument, midi + part.transpose, part.gain);
                        }
                        from = plus + 1;
                    }
                }
                // Rests and unrecognised names also take up their time, so later notes stay in
                // place.
                beat += beats;
            }
        }
        // The longest part sets the length, trailing rests included.
        pieceBeats = std::max(pieceBeats, beat);
    }
    // Read needs the notes by start time; a stable sort keeps simultaneous notes in the order of
    // their parts.
    std::stable_sort(score.notes.begin(), score.notes.end(),
                     [](const MusicNote& a, const MusicNote& b) { return a.start < b.start; });
    score.length = static_cast<int64_t>(pieceBeats * samplesPerBeat);
    return score;
}

namespace {

// The layers of one note of an instrument.
void NoteLayers(const MusicNote& n, std::vector<SynthLayer>& out) {
    const float hz = NoteHz(n.midi);
    const float dur = static_cast<float>(n.length) / kSynthRate;
    // Depends only on start and pitch, so a piece sounds the same at each playing while repeated
    // hits get different seeds.
    const uint32_t seed = static_cast<uint32_t>(n.start) * 2654435761u + n.midi;
    SynthLayer l;
    l.freq = hz;
    l.gain = n.gain;
    l.seed = seed;
    // Attack and hold together fill `legato` of the written length: a flute note of 0.5 s holds
    // for 0.475 - 0.06 = 0.415 s, then releases. A legato of 0 leaves no hold, so plucks and bells
    // ring equally long whatever their length.
    auto held = [&](float attack, float release, float legato) {
        l.attack = attack;
        l.hold = std::max(dur * legato - attack, 0.f);
        l.decay = release;
    };
    switch (n.instrument) {
        case Instrument::Pad:
            l.wave = SynthWave::Saw;
            l.detune = 14.f;
            held(0.35f, 0.9f, 1.f);
            l.lowpass = std::min(hz * 3.f, 1800.f);
            l.lowpassEnd = std::min(hz * 2.f, 1200.f);
            l.tremRate = 0.4f;
            l.tremDepth = 0.2f;
            out.push_back(l);
            break;
        case Instrument::Strings:
            l.wave = SynthWave::Saw;
            l.detune = 7.f;
            held(0.12f, 0.35f, 1.f);
            l.lowpass = std::min(hz * 5.f, 3500.f);
            l.vibRate = 5.5f;
            l.vibDepth = 0.08f;
            out.push_back(l);
            break;
        case Instrument::Pluck: {
            l.wave = SynthWave::Triangle;
            held(0.002f, 0.6f, 0.f);
            out.push_back(l);
            // A quieter, brighter copy with a shorter decay and a closing filter, so the edge
            // fades before the body.
            SynthLayer b = l;
            b.wave = SynthWave::Saw;
            b.decay = 0.18f;
            b.lowpass = hz * 6.f;
            b.lowpassEnd = hz * 1.5f;
            b.gain *= 0.3f;
            out.push_back(b);
            break;
        }
        case Instrument::Flute: {
            l.wave = SynthWave::Sine;
            held(0.06f, 0.2f, 0.95f);
            l.vibRate = 5.f;
            l.vibDepth = 0.12f;
            out.push_back(l);
            SynthLayer b = l;
            b.wave = SynthWave::Triangle;
            b.freq = hz * 2.f;
            b.gain *= 0.15f;
            out.push_back(b);
            // Breath: faint noise kept between the note's pitch and three times it. Vibrato is
            // cleared because the copy inherits it.
            SynthLayer br = l;
            br.wave = SynthWave::Noise;
            br.freq = 22050.f;
            br.lowpass = hz * 3.f;
            br.highpass = hz;
            br.gain *= 0.06f;
            br.vibDepth = 0.f;
            out.push_back(br);
            break;
        }
        case Instrument::Bell:
            l.wave = SynthWave::Sine;
            held(0.002f, 1.6f, 0.f);
            l.fmRatio = 3.5f;
            l.fmIndex = 2.5f;
            l.fmDecay = 0.25f;
            out.push_back(l);
            break;
        case Instrument::Bass: {
            l.wave = SynthWave::Triangle;
            held(0.005f, 0.12f, 0.9f);
            out.push_back(l);
            SynthLayer b = l;
            b.wave = SynthWave::Square;
            b.duty = 0.3f;
            b.lowpass = std::min(hz * 4.f, 900.f);
            b.gain *= 0.4f;
            out.push_back(b);
            break;
        }
        case Instrument::Lead:
            l.wave = SynthWave::Square;
            l.duty = 0.25f;
            held(0.01f, 0.15f, 0.92f);
            l.lowpass = std::min(hz * 6.f, 5000.f);
            l.vibRate = 5.5f;
            l.vibDepth = 0.1f;
            out.push_back(l);
            break;
        case Instrument::Brass:
            l.wave = SynthWave::Saw;
            l.detune = 6.f;
            held(0.05f, 0.2f, 0.95f);
            // The filter opens during the note, from 1.5 to 5 times its pitch, where those of pad
            // and pluck close.
            l.lowpass = hz * 1.5f;
            l.lowpassEnd = hz * 5.f;
            l.vibRate = 5.f;
            l.vibDepth = 0.06f;
            out.push_back(l);
            break;
        // The kick is the starting value, and also what an instrument without a case would get.
        // Strokes have fixed durations, so c:4 and c:1 sound alike and differ only in when the
        // next hit comes.
        default: {
            // Drums are strokes from the sound vocabulary.
            Stroke s{StrokeKind::Thump, 55.f, 0.35f, 0.f, n.gain, 0.3f};
            if (n.instrument == Instrument::Snare)
                s = {StrokeKind::Crunch, 2500.f, 0.18f, 0.f, n.gain, 0.f};
            if (n.instrument == Instrument::Hat)
                s = {StrokeKind::Tick, 9000.f, 0.05f, 0.f, n.gain * 0.5f, 0.f};
            if (n.instrument == Instrument::OpenHat)
                s = {StrokeKind::Hiss, 7000.f, 0.25f, 0.f, n.gain * 0.4f, 0.f};
            if (n.instrument == Instrument::Crash)
                s = {StrokeKind::Hiss, 4000.f, 1.2f, 0.f, n.gain * 0.4f, 0.1f};
            if (n.instrument == Instrument::Tom)
                s = {StrokeKind::Thump, 110.f, 0.3f, 0.f, n.gain, 0.1f};
            ExpandStroke(s, seed, out);
            break;
        }
    }
}

// The music sits under the effects: a full mix of a piece peaks near half of full scale.
constexpr float kMusicGain = 0.45f;

// Soft knee above 0.6, so that a loud chord never reaches full scale.
float Limit(float x) {
    const float a = std::fabs(x);
    if (a <= 0.6f) return x;
    // Continues the straight part with the same slope and levels off at 0.99: an input of 1.0
    // gives about 0.90.
    const float y = 0.6f + 0.39f * std::tanh((a - 0.6f) / 0.39f);
    return x < 0.f ? -y : y;
}

}  // namespace

int MusicPlayer::Read(float* out, int n) {
    std::fill(out, out + n, 0.f);
    std::vector<SynthLayer> layers;
    int produced = 0;
    for (int i = 0; i < n; ++i) {
        const int64_t t = pos_ + i;
        // Starts every note due at this very sample, so timing does not depend on the size of the
        // buffer.
        while (next_ < score_->notes.size() && score_->notes[next_].start <= t) {
            layers.clear();
            NoteLayers(score_->notes[next_++], layers);
            for (const SynthLayer& l : layers) voices_.emplace_back(l);
        }
        // Counts the tails that ring on after the written length, so the piece is over only when
        // its last voice is gone.
        if (t < score_->length || !voices_.empty()) produced = i + 1;
        float s = 0.f;
        for (SynthVoice& v : voices_) s += v.Next();
        out[i] = Limit(s * kMusicGain);
        // Finished voices are removed every 64 samples, to avoid a scan at each one.
        if ((i & 63) == 63)
            voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                         [](const SynthVoice& v) { return v.Done(); }),
                          voices_.end());
    }
    // Catches voices that ended since the last sweep, so Done() is right immediately after this
    // call.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const SynthVoice& v) { return v.Done(); }),
                  voices_.end());
    // Advances by the full n even past the end, so Position() can exceed the score's length.
    pos_ += n;
    return produced;
}

}  // namespace Tessik
