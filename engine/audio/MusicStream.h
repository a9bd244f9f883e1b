// A long sound made while it plays, such as a piece of music: the device pulls its samples on
// its own mixing thread, so a stream holds only its own state and touches nothing of the game.
#pragma once

namespace engine {

class MusicStream {
  public:
    virtual ~MusicStream() = default;
    virtual int sampleRate() const = 0;
    virtual double seconds() const = 0;  // how long it plays before it ends
    // Fills `n` mono samples (-1..1) and returns how many belong to the stream: fewer than `n`
    // once it has ended, the rest being silence.
    virtual int Read(float* out, int n) = 0;
};

}  // namespace engine
