// The headless back end: plays nothing, keeps the volumes it is given and counts the plays.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

class NullAudio : public Audio {
  public:
    explicit NullAudio(int channels = 16)
        : volumes_(static_cast<size_t>(std::max(channels, 1)), 1.f) {}

    bool playsSound() const override { return false; }
    int channelCount() const override { return static_cast<int>(volumes_.size()); }
    ClipId LoadClip(const AudioClip& clip) override {
        return clip.samples.empty() ? 0 : ++lastClip_;
    }
    void FreeClip(ClipId) override {}
    // Nothing lasts on the null device, so every channel is free again at once.
    int Play(ClipId clip, int channel = -1, int = 0) override {
        if (clip == 0 || clip > lastClip_ || channel >= channelCount()) return -1;
        ++plays;
        lastPlayed = clip;
        return channel < 0 ? 0 : channel;
    }
    void Stop(int) override {}
    bool IsPlaying(int) const override { return false; }
    void SetChannelVolume(int channel, float volume) override {
        if (channel >= 0 && channel < channelCount())
            volumes_[static_cast<size_t>(channel)] = std::clamp(volume, 0.f, 1.f);
    }
    float channelVolume(int channel) const override {
        return channel >= 0 && channel < channelCount() ? volumes_[static_cast<size_t>(channel)]
                                                        : 0.f;
    }
    void SetMasterVolume(float volume) override { master_ = std::clamp(volume, 0.f, 1.f); }
    float masterVolume() const override { return master_; }

    long plays = 0;
    ClipId lastPlayed = 0;

  private:
    std::vector<float> volumes_;
    float master_ = 1.f;
    ClipId lastClip_ = 0;
};

}  // namespace engine
