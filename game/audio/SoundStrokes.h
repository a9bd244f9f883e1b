// The vocabulary the clips are written in: a stroke is one gesture (a splash, a thump, a ring)
// that expands into a few synthesiser layers. Families share strokes, so Fire crackles, Water
// splashes, Light rings, Earth thumps, Nature rustles and plucks, Darkness growls.
#pragma once
#include <cstdint>
#include <vector>

#include "game/audio/Synth.h"

namespace Tessik {

enum class StrokeKind : uint8_t {
    Click,
    Blip,
    Coin,
    Chime,
    Ring,
    Sparkle,
    Anvil,
    Gong,  // bright, metal
    Splash,
    Bubble,
    Drip,
    Surge,  // water
    Crackle,
    Roar,
    Whoosh,
    Hiss,  // fire, air
    Thump,
    Rumble,
    Crunch,
    Boom,  // earth, blasts
    Pluck,
    Leaf,
    Twang,
    Creak,  // wood, plants
    Shadow,
    Drone,
    Buzz,  // darkness, decay
    Zap,
    Laser,
    Sweep,
    Horn,
    Wind,
    Tick,  // the rest
};

struct Stroke {
    StrokeKind kind;
    float pitch;        // Hz: the gesture's main frequency
    float length;       // seconds
    float delay = 0.f;  // start within the clip
    float gain = 1.f;
    float shape = 0.5f;  // 0..1: the gesture's own colour (brightness, roughness, spread)
};

// Appends the layers of one stroke; `seed` varies its noise.
void ExpandStroke(const Stroke& s, uint32_t seed, std::vector<SynthLayer>& out);

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
float NoteHz(int midi);

}  // namespace Tessik
