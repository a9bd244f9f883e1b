// The window's sound device, opened once its first frame is on screen: finding and opening a
// device (the mixer's libraries, the sound server, ALSA's configuration) takes tens of
// milliseconds that the first picture need not wait for. Until Open() it keeps what it is asked,
// as a device would: the volumes, the music and the sounds started on each channel. Open() hands
// all of that to the device (SDL2_mixer, or the null one when none opens), so the music and the
// sounds of the first frame start then, from their beginning; from then on it passes every call
// through.
#pragma once
#include <memory>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class LateAudio : public Audio {
  public:
    explicit LateAudio(const AudioRequest& request);

    // Opens the device (once; later calls do nothing).
    void Open();
    bool opened() const { return device_ != nullptr; }
    // Opens the installed device if it is a late one that has not opened yet.
    static void OpenInstalled();

    // A device is sought, so clips are made as for one that plays (the null one after a failed
    // open says false).
    bool playsSound() const override { return !device_ || device_->playsSound(); }
    int channelCount() const override;
    ClipId LoadClip(const AudioClip& clip) override;
    void FreeClip(ClipId clip) override;
    int Play(ClipId clip, int channel = -1, int loops = 0) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetChannelVolume(int channel, float volume) override;
    float channelVolume(int channel) const override;
    void SetMasterVolume(float volume) override;
    float masterVolume() const override;
    void PlayMusic(std::unique_ptr<MusicStream> stream) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override;
    float musicVolume() const override;

  private:
    AudioRequest request_;
    std::unique_ptr<Audio> device_;  // null until Open
    // Ours, by id - 1: until Open a copy of the clip (a device keeps a copy too), then the
    // device's id of it.
    struct Clip {
        std::unique_ptr<AudioClip> copy;
        ClipId device = 0;
    };
    std::vector<Clip> clips_;
    // Until Open: what each channel was asked to play (clip 0: nothing), the volumes, the music.
    struct Started {
        ClipId clip = 0;
        int loops = 0;
    };
    std::vector<Started> started_;
    std::vector<float> volumes_;
    float master_ = 1.f;
    float music_ = 1.f;
    std::unique_ptr<MusicStream> stream_;  // the music asked for, until Open
};

}  // namespace engine
