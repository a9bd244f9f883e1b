// A sound source on a scene object: plays one clip at a time on its own mixing channel, or, when
// it ignores the listener's volume, as the device's music (a stream, at the music's volume).
#pragma once
#include "engine/audio/AudioClip.h"
#include "engine/core/Component.h"

namespace engine {

class AudioSource : public Component {
  public:
    const AudioClip* clip = nullptr;
    bool loop = false;
    float volume = 1.f;
    bool ignoreListenerVolume = false;  // music: apart from the channels and the master volume
    int channel = -1;                   // the mixing channel of an effect source

    void OnDestroy() override;

    void Play();
    void Stop();
    bool isPlaying() const;
    // Applies `volume` now to what is playing (a channel's volume or the music's).
    void ApplyVolume();

  private:
    bool started_ = false;  // this source started what plays on its channel or the music
};

}  // namespace engine
