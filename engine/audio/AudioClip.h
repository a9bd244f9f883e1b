// A sound as samples: mono, signed 16-bit, at its own sample rate. The game's sounds are made
// by code, so a clip is built from numbers rather than read from a file.
#pragma once
#include <cstdint>
#include <vector>

namespace engine {

struct AudioClip {
    int sampleRate = 22050;
    std::vector<int16_t> samples;

    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.f;
    }
};

}  // namespace engine
