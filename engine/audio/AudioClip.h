// A sound as samples: mono, signed 16-bit, at its own sample rate; or, for music, a stream made
// while it plays. The game's sounds are made by code, so a clip is built from numbers rather
// than read from a file, and it may be made only when a device first needs its samples.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/MusicStream.h"

namespace engine {

struct AudioClip {
    std::string name;
    int sampleRate = 22050;
    mutable std::vector<int16_t> samples;
    // Fills `samples` the first time they are needed (Prepare); empty when they are given.
    std::function<std::vector<int16_t>()> make;
    // Music: each play opens a new stream from the start; `streamSeconds` is its length.
    std::function<std::unique_ptr<MusicStream>()> openStream;
    double streamSeconds = 0.0;

    bool isStream() const { return static_cast<bool>(openStream); }
    // Makes the samples now if they are made on demand; true when the clip has samples.
    bool Prepare() const {
        if (samples.empty() && make) samples = make();
        return !samples.empty();
    }
    bool prepared() const { return !samples.empty(); }
    float seconds() const {
        if (isStream()) return static_cast<float>(streamSeconds);
        return sampleRate > 0 ? static_cast<float>(samples.size()) / static_cast<float>(sampleRate)
                              : 0.f;
    }
};

}  // namespace engine
