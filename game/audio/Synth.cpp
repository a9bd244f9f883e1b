/*
 * Plays SynthLayers as samples. SynthVoice's constructor turns seconds, semitones and cents into
 * sample counts and per-sample factors, so that Next does little costly maths. Next carries
 * phases, envelope, filter and noise state from one sample to the next, so a voice plays once,
 * front to back. RenderLayers runs one voice per layer, sums them, scales the loudest sample to
 * the peak and trims the end.
 */
#include "game/audio/Synth.h"

#include <algorithm>
#include <cmath>

namespace Tessik {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr float kPi = 3.14159265f;

// Smooths the step of a square or saw wave (polyBLEP), so high notes do not alias into hiss.
float Blep(float t, float dt) {
    // Non-zero only within one sample's phase step of the wrap. It returns -1 just after the wrap
    // and +1 just before, so a square's jump passes through 0.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.f;
    }
    if (t > 1.f - dt) {
        t = (t - 1.f) / dt;
        return t * t + t + t + 1.f;
    }
    return 0.f;
}
constexpr int kSineSize = 4096;
constexpr int64_t kTailN = kSynthRate * 3 / 1000;

// One period of a sine, read with linear interpolation: far cheaper than std::sin per sample.
struct SineTable {
    // The extra entry lets index 4095 read its right-hand neighbour.
    float v[kSineSize + 1];
    SineTable() {
        for (int i = 0; i <= kSineSize; ++i)
            v[i] = static_cast<float>(std::sin(kTwoPi * i / kSineSize));
    }
};
const SineTable kSine;

// `phase` in [0, 1]; the table size is a power of two.
inline float SinTable(float phase) {
    float x = phase * kSineSize;
    int i = static_cast<int>(x);
    x -= static_cast<float>(i);
    i &= kSineSize - 1;  // a phase that rounded up to 1 reads the start again
    return kSine.v[i] + (kSine.v[i + 1] - kSine.v[i]) * x;
}
inline float Wrap(float p) {
    // Takes off one turn at most, so the step added before must stay below 1.
    return p >= 1.f ? p - 1.f : p;
}
}  // namespace

SynthVoice::SynthVoice(const SynthLayer& layer) : l_(layer) {
    start_ = static_cast<int64_t>(l_.delay * kSynthRate);
    // The extra sample is the one whose fade-out factor is exactly 0.
    total_ = start_ + static_cast<int64_t>((l_.attack + l_.hold + l_.decay) * kSynthRate) + 1;
    rng_ = l_.seed * 2654435761u + 12345u;
    // A zero state would stay zero for ever under the xorshift.
    if (rng_ == 0) rng_ = 1;
    if (l_.highpass > 0.f) hpA_ = 1.f / (1.f + kTwoPi * l_.highpass / kSynthRate);
    len_ = l_.attack + l_.hold + l_.decay;
    // At least 1, because Next divides by it.
    attackN_ = std::max<int64_t>(1, static_cast<int64_t>(l_.attack * kSynthRate));
    decayStartN_ = static_cast<int64_t>((l_.attack + l_.hold) * kSynthRate);
    // e^-6.9 is about 0.001, so the level is at -60 dB after `decay` seconds. The floor keeps a
    // zero decay from dividing by zero.
    decayMul_ = std::exp(-6.9f / (std::max(l_.decay, 1e-4f) * kSynthRate));
    freq_ = l_.freq;
    if (l_.freqEnd > 0.f) {
        const float span = l_.slide > 0.f ? l_.slide : len_;
        slideN_ = static_cast<int64_t>(span * kSynthRate);
        // One equal ratio per sample, so the slide is even in musical pitch. Both frequencies must
        // be above 0.
        slideMul_ =
            std::pow(l_.freqEnd / l_.freq, 1.f / static_cast<float>(std::max<int64_t>(slideN_, 1)));
    }
    // Five semitones give 2^(5/12) - 1 = 0.335.
    vibScale_ = std::exp2(l_.vibDepth / 12.f) - 1.f;
    fmIndex_ = l_.fmIndex;
    if (l_.fmDecay > 0.f) fmMul_ = std::exp(-1.f / (l_.fmDecay * kSynthRate));
    detuneRatio_ = std::exp2(l_.detune / 1200.0);
}

float SynthVoice::Noise() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The low 24 bits over 2^23, less 1: from -1 up to just below 1.
    return static_cast<float>(rng_ & 0xffffff) / 8388608.f - 1.f;
}

float SynthVoice::Osc(float t, float dt) {
    switch (l_.wave) {
        case SynthWave::Sine:
            return SinTable(t);
        case SynthWave::Triangle:
            return t < 0.5f ? 4.f * t - 1.f : 3.f - 4.f * t;
        case SynthWave::Square: {
            float v = t < l_.duty ? 1.f : -1.f;
            v += Blep(t, dt);
            // Phase since the falling edge: t 0.1 with duty 0.3 gives -0.2, wrapped to 0.8.
            float t2 = t - l_.duty;
            if (t2 < 0.f) t2 += 1.f;
            v -= Blep(t2, dt);
            return v;
        }
        case SynthWave::Saw:
            return 2.f * t - 1.f - Blep(t, dt);
        case SynthWave::Noise:
            // Next draws noise itself and never asks here.
            return 0.f;
    }
    return 0.f;
}

float SynthVoice::Next() {
    if (n_ >= total_) return 0.f;
    const int64_t i = n_++;
    // Returns before any state moves, so a delay does not change the sound.
    if (i < start_) return 0.f;
    const int64_t k = i - start_;
    const float t = static_cast<float>(k) / kSynthRate;

    // Envelope: linear attack, hold, then an exponential fall to -60 dB over the decay.
    float env;
    if (k < attackN_) {
        env = static_cast<float>(k) / static_cast<float>(attackN_);
    } else if (k < decayStartN_) {
        env = 1.f;
    } else {
        // Read before it is multiplied, so the decay starts at 1 where the hold ended.
        env = decayEnv_;
        decayEnv_ *= decayMul_;
    }
    const int64_t left = total_ - 1 - i;  // the last 3 ms fade out, so nothing clicks
    // With 66 of the 132 samples left the level is halved.
    if (left < kTailN) env *= static_cast<float>(left) / kTailN;
    if (l_.tremDepth > 0.f)
        env *= 1.f - l_.tremDepth * 0.5f *
                         (1.f + SinTable(tremPhase_ = Wrap(tremPhase_ + l_.tremRate / kSynthRate)));

    // Pitch: exponential slide, then vibrato.
    float f = freq_;
    if (k < slideN_) freq_ *= slideMul_;
    if (l_.vibDepth > 0.f) {
        vibPhase_ = Wrap(vibPhase_ + l_.vibRate / kSynthRate);
        f *= 1.f + vibScale_ * SinTable(vibPhase_);
    }

    float v;
    if (l_.wave == SynthWave::Noise) {
        noisePhase_ += f / kSynthRate;
        // Each value is held until the phase passes 1: at 22050 Hz a new one comes every second
        // sample. Before the first draw the output is 0.
        if (noisePhase_ >= 1.0 || f >= kSynthRate) {
            noisePhase_ -= std::floor(noisePhase_);
            noiseValue_ = Noise();
        }
        v = noiseValue_;
    } else {
        const double inc = f / kSynthRate;
        double p = phase_;
        if (l_.fmIndex > 0.f) {
            modPhase_ += inc * l_.fmRatio;
            modPhase_ -= std::floor(modPhase_);
            // The index is in radians, hence the division to turns. Only the copy `p` is shifted,
            // so the carrier's own phase does not drift.
            p += fmIndex_ * SinTable(static_cast<float>(modPhase_)) / kTwoPi;
            fmIndex_ *= fmMul_;
            p -= std::floor(p);
        }
        v = Osc(static_cast<float>(p), static_cast<float>(inc));
        phase_ += inc;
        phase_ -= std::floor(phase_);
        if (l_.detune != 0.f) {
            const double inc2 = inc * detuneRatio_;
            // Averaging the two keeps the level of a single oscillator.
            v = 0.5f * (v + Osc(static_cast<float>(phase2_), static_cast<float>(inc2)));
            phase2_ += inc2;
            phase2_ -= std::floor(phase2_);
        }
    }

    if (l_.crackle > 0.f) {
        // Pops: short bursts of noise at random moments, the crackle of a fire.
        if ((static_cast<float>(rng_ & 0xffff) / 65536.f) < l_.crackle / kSynthRate) {
            pop_ = 0.4f + 0.6f * std::fabs(Noise());
            // A pop fades with a time constant of about 26 to 56 samples.
            popDecay_ = std::exp(-1.f / (0.0006f * kSynthRate + 30.f * std::fabs(Noise())));
        }
        if (pop_ > 1e-4f) {
            v += pop_ * Noise();
            pop_ *= popDecay_;
        }
        // The test above reads rng_ directly; without this step a quiet sine would leave it
        // unchanged and repeat the same answer every sample.
        Noise();
    }

    if (l_.lowpass > 0.f) {
        // State-variable filter (trapezoidal), coefficients refreshed every 32 samples.
        if ((k & 31) == 0) {
            // The first sample always comes here, so the coefficients are set before use. The
            // sweep is geometric: 4000 to 1000 Hz passes 2000 halfway.
            float fc = l_.lowpass;
            if (l_.lowpassEnd > 0.f)
                fc = l_.lowpass * std::pow(l_.lowpassEnd / l_.lowpass, std::min(t / len_, 1.f));
            // The top is 19845 Hz; tan grows without bound near half the sample rate.
            fc = std::clamp(fc, 20.f, 0.45f * kSynthRate);
            g_ = std::tan(kPi * fc / kSynthRate);
            // Damping: 2 with no resonance, 0.1 at the 0.95 limit, so it never reaches 0.
            k_ = 2.f - 2.f * std::clamp(l_.resonance, 0.f, 0.95f);
            a1_ = 1.f / (1.f + g_ * (g_ + k_));
        }
        const float v3 = v - low_;
        const float v1 = a1_ * (band_ + g_ * v3);
        const float v2 = low_ + g_ * v1;
        band_ = 2.f * v1 - band_;
        low_ = 2.f * v2 - low_;
        v = v2;
    }
    if (l_.highpass > 0.f) {
        const float y = hpA_ * (hpY_ + v - hpX_);
        hpX_ = v;
        hpY_ = y;
        v = y;
    }
    // The envelope comes after the filters, so their ringing fades with the voice too.
    return v * env * l_.gain;
}

std::vector<float> RenderLayers(const std::vector<SynthLayer>& layers, float peak) {
    float len = 0.f;
    for (const SynthLayer& l : layers) len = std::max(len, l.Length());
    // Two samples spare cover the rounding and each voice's extra sample. With no layers the
    // result is a single zero.
    std::vector<float> out(static_cast<size_t>(len * kSynthRate) + 2, 0.f);
    for (const SynthLayer& l : layers) {
        SynthVoice v(l);
        for (size_t i = 0; i < out.size() && !v.Done(); ++i) out[i] += v.Next();
    }
    float top = 0.f;
    for (float s : out) top = std::max(top, std::fabs(s));
    // A silent clip is left alone to avoid dividing by 0. Otherwise only the ratios between layer
    // gains matter, as the whole is scaled.
    if (top > 0.f)
        for (float& s : out) s *= peak / top;
    // Trailing silence (below -72 dB) is cut.
    size_t end = out.size();
    while (end > 1 && std::fabs(out[end - 1]) < peak * 2.5e-4f) --end;
    out.resize(end);
    return out;
}

}  // namespace Tessik
