// The SDL2_mixer back end: opens the audio device, turns clips into mixer chunks (converted to
// the device's format by way of an in-memory WAV) and mixes them on its channels.
#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace engine {

class SdlAudio : public Audio {
  public:
    // Initialises SDL audio and opens the default device (SDL_AUDIODRIVER picks the driver).
    // Returns null, with `error` filled, when there is no device.
    static std::unique_ptr<SdlAudio> Open(int frequency, int channels, std::string* error);
    ~SdlAudio() override;
    SdlAudio(const SdlAudio&) = delete;
    SdlAudio& operator=(const SdlAudio&) = delete;

    bool playsSound() const override { return true; }
    int channelCount() const override { return static_cast<int>(volumes_.size()); }
    ClipId LoadClip(const AudioClip& clip) override;
    void FreeClip(ClipId clip) override;
    int Play(ClipId clip, int channel = -1, int loops = 0) override;
    void Stop(int channel) override;
    bool IsPlaying(int channel) const override;
    void SetChannelVolume(int channel, float volume) override;
    float channelVolume(int channel) const override;
    void SetMasterVolume(float volume) override;
    float masterVolume() const override { return master_; }

    const std::string& driverName() const { return driver_; }

  private:
    SdlAudio() = default;
    void ApplyVolume(int channel);

    std::map<ClipId, Mix_Chunk*> chunks_;
    ClipId nextClip_ = 1;
    std::vector<float> volumes_;
    float master_ = 1.f;
    std::string driver_;
};

}  // namespace engine
