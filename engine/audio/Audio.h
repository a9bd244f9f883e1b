// The sound device as the game sees it: clips played on numbered mixing channels, each channel
// with its own volume under one master volume (the listener's), and one music stream apart from
// both on its own volume. sdl/ plays through SDL2_mixer; null/ is the headless back end, which
// opens no device and only keeps what it was asked.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/MusicStream.h"

namespace engine {

using ClipId = uint32_t;  // 0 is no clip

class Audio {
  public:
    virtual ~Audio() = default;

    // Whether a real device plays the sounds.
    virtual bool playsSound() const = 0;
    virtual int channelCount() const = 0;

    // Keeps a copy of the clip in the device's format; 0 when it cannot (an empty clip).
    virtual ClipId LoadClip(const AudioClip& clip) = 0;
    virtual void FreeClip(ClipId clip) = 0;
    // The id of a clip, loaded on its first use (a device that plays sound makes its samples
    // then). The clip must outlive the device.
    ClipId IdOf(const AudioClip& clip);

    // Plays a clip on `channel` (-1: the first free one), `loops` extra times (-1: until
    // stopped). Returns the channel used, or -1 when the clip is unknown or no channel is free.
    virtual int Play(ClipId clip, int channel = -1, int loops = 0) = 0;
    virtual void Stop(int channel) = 0;  // -1 stops every channel
    virtual bool IsPlaying(int channel) const = 0;

    // Volumes from 0 (silent) to 1 (full), clamped; a channel plays at its volume times the
    // master volume.
    virtual void SetChannelVolume(int channel, float volume) = 0;
    virtual float channelVolume(int channel) const = 0;
    virtual void SetMasterVolume(float volume) = 0;
    virtual float masterVolume() const = 0;

    // Music: one stream at a time, from its start; the master volume leaves it alone.
    virtual void PlayMusic(std::unique_ptr<MusicStream> stream) = 0;
    virtual void StopMusic() = 0;
    virtual bool IsMusicPlaying() const = 0;  // false once the stream has ended
    virtual void SetMusicVolume(float volume) = 0;
    virtual float musicVolume() const = 0;

    // The run's device: what the program installed, else a null one (tests, tools).
    static Audio& Device();
    static void Install(std::unique_ptr<Audio> device);  // null: back to a null device

  private:
    std::unordered_map<const AudioClip*, ClipId> ids_;
};

struct AudioRequest {
    bool headless = false;  // headless runs never open a device
    int channels = 16;
    int frequency = 44100;
};

// The back end for a run: the null one headless, else SDL2_mixer on the default device. When
// no device can be opened the game still runs, silent: the null back end is returned and the
// reason is logged as a warning.
std::unique_ptr<Audio> OpenAudio(const AudioRequest& request);

}  // namespace engine
