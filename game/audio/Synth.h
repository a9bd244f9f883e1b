// The sound synthesiser: oscillators, noise, crackle, envelopes, pitch slides and filters. One
// layer is one voice; a clip is a few layers summed, a music note is one layer.
#pragma once
#include <cstdint>
#include <vector>

namespace Tessik {

inline constexpr int kSynthRate = 44100;

enum class SynthWave : uint8_t { Sine, Triangle, Square, Saw, Noise };

struct SynthLayer {
    SynthWave wave = SynthWave::Sine;
    float freq = 440.f;   // Hz; for noise, how often a new value is drawn
    float freqEnd = 0.f;  // slide target (0: no slide)
    float slide = 0.f;    // seconds the slide takes (0: the whole voice)
    float duty = 0.5f;    // square only
    float detune = 0.f;   // cents of a second oscillator beside the first (0: none)
    float attack = 0.002f, hold = 0.f, decay = 0.1f;  // seconds
    float delay = 0.f;                                // start within the clip
    float gain = 1.f;
    float vibRate = 0.f, vibDepth = 0.f;                     // Hz, semitones
    float fmRatio = 0.f, fmIndex = 0.f, fmDecay = 0.f;       // sine modulator; fmDecay 0: steady
    float lowpass = 0.f, lowpassEnd = 0.f, resonance = 0.f;  // Hz (0: off), 0..0.95
    float highpass = 0.f;                                    // Hz (0: off)
    float crackle = 0.f;                                     // pops per second added on top
    float tremRate = 0.f, tremDepth = 0.f;                   // amplitude wobble
    uint32_t seed = 1;

    float Length() const { return delay + attack + hold + decay; }
};

// One layer played sample by sample.
class SynthVoice {
  public:
    SynthVoice() = default;
    explicit SynthVoice(const SynthLayer& layer);
    float Next();  // the next sample, 0 once done
    bool Done() const { return n_ >= total_; }

  private:
    float Osc(float phase, float inc);
    float Noise();
    SynthLayer l_;
    int64_t n_ = 0, total_ = 0, start_ = 0;
    double phase_ = 0.0, phase2_ = 0.0, modPhase_ = 0.0, noisePhase_ = 0.0;
    float noiseValue_ = 0.f;
    uint32_t rng_ = 1;
    float low_ = 0.f, band_ = 0.f, hpY_ = 0.f, hpX_ = 0.f;
    float g_ = 0.f, k_ = 2.f, a1_ = 0.f;
    float pop_ = 0.f, popDecay_ = 0.f;
    float hpA_ = 0.f;
    float len_ = 0.f, decayEnv_ = 1.f, decayMul_ = 1.f, freq_ = 0.f, slideMul_ = 1.f;
    int64_t attackN_ = 1, decayStartN_ = 0, slideN_ = 0;
    float vibPhase_ = 0.f, tremPhase_ = 0.f, vibScale_ = 0.f, fmIndex_ = 0.f, fmMul_ = 1.f;
    double detuneRatio_ = 1.0;
};

// Sums the layers into one clip of floats, scaled so its loudest sample is `peak`.
std::vector<float> RenderLayers(const std::vector<SynthLayer>& layers, float peak);

}  // namespace Tessik
