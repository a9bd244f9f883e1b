/*
 * Turns a stroke into synthesiser layers: the kind picks a recipe, and the stroke's pitch, length
 * and shape set its frequencies, times and colour. Each recipe calls `add`, which starts a layer
 * from Base, then changes the fields that differ. Layers go on the end of the caller's vector, so
 * several strokes can gather into one clip. No sound is made here; the numbers take effect when a
 * SynthVoice plays the layers.
 */
#include "game/audio/SoundStrokes.h"

#include <cmath>

namespace Tessik {

float NoteHz(int midi) {
    // Twelve semitones double the frequency: note 81 gives 440 * 2^(12/12) = 880 Hz, note 57 gives
    // 220 Hz.
    return 440.f * std::exp2(static_cast<float>(midi - 69) / 12.f);
}

namespace {

// The length goes into the decay alone, so with the default 2 ms attack a voice lasts slightly
// longer than `len`. A recipe that sets a long attack or hold shortens the decay to stay near the
// stroke's length.
SynthLayer Base(SynthWave w, float hz, float len, const Stroke& s, uint32_t seed) {
    SynthLayer l;
    l.wave = w;
    l.freq = hz;
    l.decay = len;
    l.delay = s.delay;
    l.gain = s.gain;
    l.seed = seed;
    return l;
}

}  // namespace

void ExpandStroke(const Stroke& s, uint32_t seed, std::vector<SynthLayer>& out) {
    const float p = s.pitch, n = s.length, c = s.shape;
    auto add = [&](SynthWave w, float hz, float len) -> SynthLayer& {
        // The size is read before the push: into an empty vector the first layer gets `seed` and
        // the second `seed + 7919`, so two noise layers of one stroke do not run in step.
        out.push_back(Base(w, hz, len, s, seed + static_cast<uint32_t>(out.size()) * 7919u));
        // The reference holds only until the next push_back, which may move the vector. Finish one
        // layer before adding the next.
        return out.back();
    };
    // Base has already put in the stroke's gain and delay, so recipes multiply the gain and add to
    // the delay; plain assignment would drop the stroke's own values.
    switch (s.kind) {
        case StrokeKind::Click: {
            auto& a = add(SynthWave::Square, p, n);
            a.duty = 0.3f;
            // With `slide` left at 0 the fall to 0.7 of the pitch takes the whole voice.
            a.freqEnd = p * 0.7f;
            a.lowpass = 6000.f;
            auto& b = add(SynthWave::Noise, 22050.f, n * 0.4f);
            b.highpass = 3000.f;
            b.gain *= 0.35f;
            break;
        }
        case StrokeKind::Blip: {
            auto& a = add(SynthWave::Square, p, n);
            // Duty runs from 0.25 to 0.5 with the shape: 0.5 gives 0.375. Hold and decay below
            // split the length 30 to 70.
            a.duty = 0.25f + 0.25f * c;
            a.hold = n * 0.3f;
            a.decay = n * 0.7f;
            a.lowpass = 5000.f;
            break;
        }
        case StrokeKind::Coin: {
            // Two quick square notes, the second a fourth up: the sound of money.
            auto& a = add(SynthWave::Square, p, n * 0.25f);
            a.hold = 0.05f;
            a.lowpass = 7000.f;
            // 1.3348 is 2^(5/12), five semitones up. The note enters at 0.06 s, just after the
            // first one's attack and hold end at 0.052 s.
            auto& b = add(SynthWave::Square, p * 1.3348f, n * 0.8f);
            b.delay += 0.06f;
            b.hold = 0.03f;
            b.lowpass = 7000.f;
            b.duty = 0.4f;
            // Twice the second note's ratio, so this sine sits an octave above it and starts with
            // it.
            auto& r = add(SynthWave::Sine, p * 2.6696f, n * 0.6f);
            r.delay += 0.06f;
            r.gain *= 0.25f;
            break;
        }
        case StrokeKind::Chime: {
            auto& a = add(SynthWave::Sine, p, n);
            a.attack = 0.004f;
            // The second and third harmonics fade sooner than the fundamental, so the tone grows
            // purer as it dies.
            auto& b = add(SynthWave::Sine, p * 2.f, n * 0.6f);
            b.gain *= 0.35f;
            auto& d = add(SynthWave::Sine, p * 3.f, n * 0.3f);
            d.gain *= 0.15f + 0.2f * c;
            break;
        }
        case StrokeKind::Ring: {
            // Bell: frequency modulation at an inharmonic ratio, the brightness dying first.
            auto& a = add(SynthWave::Sine, p, n);
            a.fmRatio = 3.5f + c;
            a.fmIndex = 2.f + 3.f * c;
            // fmDecay is a time constant: the modulation is down to about 37% after 0.3 of the
            // length, while the note itself rings on.
            a.fmDecay = n * 0.3f;
            a.attack = 0.001f;
            auto& b = add(SynthWave::Sine, p * 2.01f, n * 0.5f);
            b.gain *= 0.3f;
            break;
        }
        case StrokeKind::Sparkle: {
            // A rising run of tiny bells.
            const int count = 3 + static_cast<int>(c * 4.f);
            for (int i = 0; i < count; ++i) {
                // Each note is 4 semitones above the last; the fifth is 16 semitones up, about
                // 2.52 times the pitch.
                auto& a = add(SynthWave::Sine, p * std::exp2(static_cast<float>(i) * 4.f / 12.f),
                              n * 0.5f);
                // With 5 notes the last starts at 4/6 of the length and decays for half of it, so
                // the run ends near 1.17 lengths.
                a.delay += static_cast<float>(i) * n / static_cast<float>(count + 1);
                a.fmRatio = 4.f;
                a.fmIndex = 1.5f;
                a.fmDecay = 0.05f;
                a.gain *= 0.7f;
            }
            break;
        }
        case StrokeKind::Anvil: {
            auto& a = add(SynthWave::Sine, p, n);
            a.fmRatio = 2.76f;
            a.fmIndex = 4.f;
            a.fmDecay = n * 0.2f;
            a.attack = 0.0005f;
            // The strike noise lasts a fixed 0.03 s, so a longer stroke rings longer without a
            // longer hit.
            auto& b = add(SynthWave::Noise, 22050.f, 0.03f);
            b.highpass = 2000.f;
            b.gain *= 0.5f;
            // Same ratio as the modulator above, so this partial is still heard once the
            // modulation has died.
            auto& d = add(SynthWave::Sine, p * 2.76f, n * 0.7f);
            d.gain *= 0.3f;
            break;
        }
        case StrokeKind::Gong: {
            auto& a = add(SynthWave::Sine, p, n);
            a.fmRatio = 1.41f;
            a.fmIndex = 3.f + 2.f * c;
            a.fmDecay = n * 0.5f;
            a.attack = 0.01f;
            // A slow wobble of a twentieth of a semitone, four times a second.
            a.vibRate = 4.f;
            a.vibDepth = 0.05f;
            auto& b = add(SynthWave::Sine, p * 2.32f, n * 0.6f);
            b.gain *= 0.35f;
            break;
        }
        case StrokeKind::Splash: {
            // Noise through a resonant filter falling from bright to dull, with a bloop below.
            auto& a = add(SynthWave::Noise, 22050.f, n);
            // For a pitch of 1000 Hz the cutoff falls from 4000 to 300 Hz.
            a.lowpass = p * 4.f;
            a.lowpassEnd = p * 0.3f;
            a.resonance = 0.3f + 0.4f * c;
            a.attack = 0.004f;
            auto& b = add(SynthWave::Sine, p * 0.25f, n * 0.4f);
            // The bloop rises, from 0.25 to 0.6 of the pitch, against the falling filter.
            b.freqEnd = p * 0.6f;
            b.gain *= 0.5f;
            break;
        }
        case StrokeKind::Bubble: {
            const int count = 1 + static_cast<int>(c * 4.f);
            for (int i = 0; i < count; ++i) {
                // (i * 5) % 7 gives 0, 5, 3, 1, 6 for the up to five bubbles: no repeats and no
                // plain scale. The first three play at 1, 2.15 and 1.69 times the pitch.
                const float f = p * (1.f + 0.23f * static_cast<float>((i * 5) % 7));
                auto& a = add(SynthWave::Sine, f, n / static_cast<float>(count));
                a.freqEnd = f * 2.2f;
                // Starts share 0.8 of the length. With 3 bubbles the last begins at 0.53 and
                // decays for 0.33 of it, so it ends inside the stroke.
                a.delay += static_cast<float>(i) * n * 0.8f / static_cast<float>(count);
                a.attack = 0.003f;
            }
            break;
        }
        case StrokeKind::Drip: {
            auto& a = add(SynthWave::Sine, p, n);
            a.freqEnd = p * 2.5f;
            // The rise is over after 0.3 of the length; the rest rings at 2.5 times the pitch.
            a.slide = n * 0.3f;
            a.attack = 0.001f;
            auto& b = add(SynthWave::Triangle, p * 2.f, n * 0.5f);
            b.gain *= 0.2f;
            break;
        }
        case StrokeKind::Surge: {
            // A wave building up: filtered noise whose filter opens, then closes.
            auto& a = add(SynthWave::Noise, 22050.f, n * 0.6f);
            a.attack = n * 0.4f;
            a.lowpass = p * 0.3f;
            a.lowpassEnd = p * 3.f;
            a.resonance = 0.2f + 0.3f * c;
            auto& b = add(SynthWave::Noise, 22050.f, n * 0.6f);
            b.attack = 0.01f;
            // The second noise enters just as the first reaches its peak, so the closing filter
            // takes over from the opening one.
            b.delay += n * 0.4f;
            b.lowpass = p * 2.f;
            b.lowpassEnd = p * 0.2f;
            b.gain *= 0.8f;
            break;
        }
        case StrokeKind::Crackle: {
            auto& a = add(SynthWave::Noise, 22050.f, n);
            // From 60 to 460 pops a second. The voice adds pops before its filter and gain, so the
            // lowpass and the 0.25 gain act on them too.
            a.crackle = 60.f + 400.f * c;
            a.gain *= 0.25f;
            a.lowpass = p;
            a.attack = 0.01f;
            a.hold = n * 0.3f;
            a.decay = n * 0.7f;
            auto& b = add(SynthWave::Noise, 22050.f, n * 0.7f);
            b.lowpass = p * 0.25f;
            b.gain *= 0.4f;
            b.attack = 0.02f;
            break;
        }
        case StrokeKind::Roar: {
            auto& a = add(SynthWave::Noise, 22050.f, n * 0.7f);
            a.attack = n * 0.3f;
            a.lowpass = p;
            a.lowpassEnd = p * 0.4f;
            a.resonance = 0.25f;
            // Shape 0 turns the crackle off and leaves a smooth roar.
            a.crackle = 150.f * c;
            // The pitch moves this saw only slightly: 1000 Hz gives 75 Hz, so it stays a low
            // growl.
            auto& b = add(SynthWave::Saw, 55.f + p * 0.02f, n * 0.6f);
            b.attack = n * 0.3f;
            b.lowpass = 300.f;
            b.detune = 30.f;
            b.gain *= 0.4f;
            break;
        }
        case StrokeKind::Whoosh: {
            auto& a = add(SynthWave::Noise, 22050.f, n * 0.5f);
            // Loudest halfway through, while the cutoff climbs fivefold from 0.4 to 2 times the
            // pitch over the whole stroke.
            a.attack = n * 0.5f;
            a.lowpass = p * 0.4f;
            a.lowpassEnd = p * 2.f;
            a.resonance = 0.5f + 0.4f * c;
            break;
        }
        case StrokeKind::Hiss: {
            auto& a = add(SynthWave::Noise, 22050.f, n * 0.7f);
            a.attack = 0.01f;
            a.hold = n * 0.3f;
            a.highpass = p;
            a.crackle = 300.f * c;
            // A tremolo depth of 0.3 swings the level between 1 and 0.7.
            a.tremRate = 30.f;
            a.tremDepth = 0.3f;
            break;
        }
        case StrokeKind::Thump: {
            // A kick: a sine whose pitch drops fast, with a click of noise on top.
            auto& a = add(SynthWave::Sine, p * 2.5f, n);
            a.freqEnd = p * 0.5f;
            // For a pitch of 100 Hz the sine falls from 250 to 50 Hz in the first 0.3 of the
            // length, then stays at 50.
            a.slide = n * 0.3f;
            a.attack = 0.001f;
            auto& b = add(SynthWave::Noise, 22050.f, n * 0.3f);
            b.lowpass = 800.f + 2000.f * c;
            b.gain *= 0.4f;
            break;
        }
        case StrokeKind::Rumble: {
            // The noise draws only 4 values per cycle of the pitch: at 60 Hz that is 240 a second,
            // held as steps. The lowpass at twice the pitch rounds the steps off.
            auto& a = add(SynthWave::Noise, p * 4.f, n * 0.7f);
            a.attack = n * 0.1f;
            a.lowpass = p * 2.f;
            a.resonance = 0.2f;
            a.tremRate = 7.f + 6.f * c;
            a.tremDepth = 0.5f;
            auto& b = add(SynthWave::Sine, p * 0.5f, n * 0.8f);
            b.attack = n * 0.1f;
            b.gain *= 0.6f;
            break;
        }
        case StrokeKind::Crunch: {
            // The pitch is the rate at which noise values are drawn, so a lower one sounds
            // coarser.
            auto& a = add(SynthWave::Noise, p, n);
            a.attack = 0.001f;
            a.lowpass = p * 2.f;
            a.crackle = 200.f + 500.f * c;
            auto& b = add(SynthWave::Noise, 22050.f, n * 0.3f);
            b.highpass = 1500.f;
            b.gain *= 0.3f;
            break;
        }
        case StrokeKind::Boom: {
            auto& a = add(SynthWave::Sine, p * 2.f, n * 0.8f);
            a.freqEnd = p * 0.4f;
            a.slide = n * 0.5f;
            a.attack = 0.002f;
            auto& b = add(SynthWave::Noise, 22050.f, n);
            // Bright at first, between 1800 and 4300 Hz by shape, then shut down to 150 Hz so that
            // the tail is dull.
            b.lowpass = 1800.f + 2500.f * c;
            b.lowpassEnd = 150.f;
            b.attack = 0.002f;
            b.gain *= 0.9f;
            b.crackle = 80.f * c;
            break;
        }
        case StrokeKind::Pluck: {
            auto& a = add(SynthWave::Triangle, p, n);
            a.attack = 0.001f;
            a.freqEnd = p * 0.98f;
            auto& b = add(SynthWave::Saw, p, n * 0.3f);
            // The saw is the pick's bite: its filter starts 3 to 9 times above the note and closes
            // within 0.3 of the length, leaving the triangle.
            b.lowpass = p * (3.f + 6.f * c);
            b.lowpassEnd = p * 1.5f;
            b.gain *= 0.4f;
            break;
        }
        case StrokeKind::Leaf: {
            auto& a = add(SynthWave::Noise, 22050.f, n * 0.7f);
            a.attack = n * 0.3f;
            // Highpass at the pitch and lowpass at four times it leave a two-octave band of noise.
            a.highpass = p;
            a.lowpass = p * 4.f;
            a.tremRate = 18.f + 20.f * c;
            // The level dips to 0.2 at each trough, which breaks the noise into flutters.
            a.tremDepth = 0.8f;
            a.gain *= 0.6f;
            break;
        }
        case StrokeKind::Twang: {
            // A bow string: a square that drops a little in pitch, and the release's snap.
            auto& a = add(SynthWave::Square, p, n);
            // At shape 0.5 the string sinks to 0.7 of its pitch.
            a.freqEnd = p * (0.6f + 0.2f * c);
            a.duty = 0.2f;
            a.lowpass = p * 6.f;
            a.lowpassEnd = p * 1.5f;
            a.attack = 0.001f;
            auto& b = add(SynthWave::Noise, 22050.f, 0.02f);
            b.highpass = 2500.f;
            b.gain *= 0.5f;
            break;
        }
        case StrokeKind::Creak: {
            auto& a = add(SynthWave::Saw, p, n * 0.5f);
            a.attack = n * 0.4f;
            a.freqEnd = p * 1.3f;
            a.lowpass = p * 4.f;
            a.resonance = 0.6f;
            // A tremolo of 25 to 45 Hz chops the rising saw into separate grating strokes.
            a.tremRate = 25.f + 20.f * c;
            a.tremDepth = 0.7f;
            a.gain *= 0.6f;
            break;
        }
        case StrokeKind::Shadow: {
            // A dark swell: detuned saws under a closing filter, sinking in pitch.
            auto& a = add(SynthWave::Saw, p, n * 0.6f);
            a.attack = n * 0.4f;
            a.freqEnd = p * 0.7f;
            // At shape 0.5 the second saw is 35 cents up, a ratio of 1.02: for 100 Hz the pair
            // beats about twice a second.
            a.detune = 25.f + 20.f * c;
            a.lowpass = p * 6.f;
            a.lowpassEnd = p * 1.5f;
            a.resonance = 0.5f;
            auto& b = add(SynthWave::Noise, 22050.f, n * 0.5f);
            b.attack = n * 0.5f;
            b.lowpass = 600.f;
            b.gain *= 0.4f;
            break;
        }
        case StrokeKind::Drone: {
            auto& a = add(SynthWave::Square, p, n * 0.6f);
            // Attack, hold and decay are 0.3, 0.1 and 0.6 of the length and add up to it.
            a.attack = n * 0.3f;
            a.hold = n * 0.1f;
            a.duty = 0.35f;
            a.detune = 15.f;
            a.lowpass = p * 4.f;
            a.vibRate = 5.f;
            a.vibDepth = 0.3f + 0.5f * c;
            break;
        }
        case StrokeKind::Buzz: {
            auto& a = add(SynthWave::Saw, p, n * 0.7f);
            a.attack = 0.01f;
            a.hold = n * 0.3f;
            a.lowpass = p * 8.f;
            a.tremRate = 35.f + 30.f * c;
            // Nearly full depth: the level falls to a tenth at every trough.
            a.tremDepth = 0.9f;
            a.vibRate = 9.f;
            a.vibDepth = 0.4f;
            break;
        }
        case StrokeKind::Zap: {
            // Electric arc: a wild vibrato square and hot noise.
            auto& a = add(SynthWave::Square, p, n);
            a.freqEnd = p * 0.3f;
            a.vibRate = 60.f + 40.f * c;
            // Five semitones scale the frequency by 1 plus or minus 0.335, so the square swings
            // widely around its falling pitch.
            a.vibDepth = 5.f;
            a.lowpass = 6000.f;
            a.attack = 0.001f;
            auto& b = add(SynthWave::Noise, 8000.f, n * 0.6f);
            b.crackle = 800.f;
            b.highpass = 1000.f;
            b.gain *= 0.5f;
            break;
        }
        case StrokeKind::Laser: {
            auto& a = add(SynthWave::Saw, p, n);
            a.freqEnd = p * 0.25f;
            a.attack = 0.002f;
            // The cutoff stays put while the pitch falls two octaves, so more harmonics pass
            // towards the end: about 4 at first, 16 at last.
            a.lowpass = p * 4.f;
            a.resonance = 0.7f;
            auto& b = add(SynthWave::Sine, p * 1.5f, n * 0.8f);
            b.freqEnd = p * 0.4f;
            b.gain *= 0.4f;
            b.vibRate = 40.f;
            b.vibDepth = 0.5f * c;
            break;
        }
        case StrokeKind::Sweep: {
            auto& a = add(SynthWave::Triangle, p, n * 0.5f);
            a.attack = n * 0.5f;
            // Shape 0 ends a fifth up at 1.5 times the pitch, shape 1 two octaves up at 4 times.
            a.freqEnd = p * (1.5f + 2.5f * c);
            a.vibRate = 12.f;
            a.vibDepth = 0.15f;
            auto& b = add(SynthWave::Sine, p * 2.f, n * 0.5f);
            b.attack = n * 0.5f;
            // Same end factor and same times as the triangle, so the sine stays an octave above it
            // all the way.
            b.freqEnd = p * 2.f * (1.5f + 2.5f * c);
            b.gain *= 0.3f;
            break;
        }
        case StrokeKind::Horn: {
            // A brass note: saw and square under a filter that opens as it is blown.
            auto& a = add(SynthWave::Saw, p, n * 0.4f);
            a.attack = 0.04f;
            a.hold = n * 0.6f;
            a.lowpass = p * 1.2f;
            // The cutoff grows from 1.2 times the pitch to between 3 and 6 times it, letting
            // harmonics in as the note goes on.
            a.lowpassEnd = p * (3.f + 3.f * c);
            a.detune = 8.f;
            a.vibRate = 5.f;
            a.vibDepth = 0.08f;
            // An octave below the saw, to give the note body.
            auto& b = add(SynthWave::Square, p * 0.5f, n * 0.4f);
            b.attack = 0.05f;
            b.hold = n * 0.6f;
            b.lowpass = p * 1.5f;
            b.gain *= 0.35f;
            break;
        }
        case StrokeKind::Wind: {
            auto& a = add(SynthWave::Noise, 22050.f, n * 0.5f);
            a.attack = n * 0.4f;
            a.hold = n * 0.1f;
            a.lowpass = p;
            // High resonance makes the noise whistle near the cutoff, which drifts up here and
            // down in the second layer.
            a.resonance = 0.85f;
            a.vibRate = 0.f;
            a.lowpassEnd = p * (1.5f + c);
            auto& b = add(SynthWave::Noise, 22050.f, n * 0.5f);
            b.attack = n * 0.5f;
            b.lowpass = p * 2.f;
            b.lowpassEnd = p * 0.7f;
            b.resonance = 0.8f;
            b.gain *= 0.6f;
            break;
        }
        case StrokeKind::Tick: {
            auto& a = add(SynthWave::Noise, 22050.f, n);
            a.attack = 0.0005f;
            a.lowpass = p;
            // The filter rings at the pitch and the sine below sounds at the same frequency, so
            // the tap has a clear note.
            a.resonance = 0.8f;
            auto& b = add(SynthWave::Sine, p, n * 0.7f);
            b.gain *= 0.3f + 0.4f * c;
            break;
        }
    }
}

}  // namespace Tessik
