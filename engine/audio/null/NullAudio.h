// The headless back end: plays nothing and makes no samples, keeps the volumes it is given and
// counts the plays. A sound lasts no time unless `holdPlays` keeps it "playing" until it is
// stopped or replaced (tests of who takes which channel); the music plays until it is stopped
// or FinishMusic ends it.
#pragma once
#include <algorithm>
#include <vector>

#include "engine/audio/Audio.h"

namespace engine {

// Clips are not stored: an id is valid if it lies between 1 and lastClip_, and it stays so after
// FreeClip. Volumes and held plays are plain arrays indexed by channel, so tests can read back
// what was asked for.
class NullAudio : public Audio {
  public:
    explicit NullAudio(int channels = 16)
        : volumes_(static_cast<size_t>(std::max(channels, 1)), 1.f),
          playing_(static_cast<size_t>(std::max(channels, 1)), 0) {}

    bool playsSound() const override { return false; }
    int channelCount() const override { return static_cast<int>(volumes_.size()); }
    ClipId LoadClip(const AudioClip& clip) override {
        // A clip with neither samples nor a way to make them gets 0, and that includes one with
        // only a stream. make is tested but not called.
        return clip.prepared() || clip.make ? ++lastClip_ : 0;
    }
    void FreeClip(ClipId) override {}
    int Play(ClipId clip, int channel = -1, int = 0) override {
        if (clip == 0 || clip > lastClip_ || channel >= channelCount()) return -1;
        // Without holdPlays no channel is ever busy, so a free choice lands on 0. With it, the
        // search takes the first channel holding no clip; if two channels are both held, it
        // reaches 2 and the play is refused.
        if (channel < 0) {
            channel = 0;
            if (holdPlays)
                while (channel < channelCount() && playing_[static_cast<size_t>(channel)])
                    ++channel;
            if (channel >= channelCount()) return -1;
        }
        // Refused plays have returned by now, so they change neither the count nor lastPlayed.
        ++plays;
        lastPlayed = clip;
        // A named channel is not checked for being busy: the new clip replaces the one held there.
        if (holdPlays) playing_[static_cast<size_t>(channel)] = clip;
        return channel;
    }
    void Stop(int channel) override {
        if (channel < 0)
            std::fill(playing_.begin(), playing_.end(), 0);
        else if (channel < channelCount())
            playing_[static_cast<size_t>(channel)] = 0;
    }
    bool IsPlaying(int channel) const override {
        return channel >= 0 && channel < channelCount() && playing_[static_cast<size_t>(channel)];
    }
    // Gives the id of the clip held on a channel, or 0 when it is free or out of range; it stays 0
    // if holdPlays was never set.
    ClipId PlayingOn(int channel) const {
        return channel >= 0 && channel < channelCount() ? playing_[static_cast<size_t>(channel)]
                                                        : 0;
    }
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

    // Only the fact that music plays is kept. The stream is never read and is destroyed with the
    // parameter, so its length has no effect; a null stream ends the music and is not counted.
    void PlayMusic(std::unique_ptr<MusicStream> stream) override {
        musicPlaying_ = stream != nullptr;
        if (stream) ++musicPlays;
    }
    void StopMusic() override { musicPlaying_ = false; }
    bool IsMusicPlaying() const override { return musicPlaying_; }
    // Stands for the piece reaching its own end, which cannot happen by itself here.
    void FinishMusic() { musicPlaying_ = false; }
    void SetMusicVolume(float volume) override { music_ = std::clamp(volume, 0.f, 1.f); }
    float musicVolume() const override { return music_; }

    bool holdPlays = false;
    long plays = 0;
    long musicPlays = 0;
    ClipId lastPlayed = 0;

  private:
    std::vector<float> volumes_;
    // The clip id held on each channel, 0 when free.
    std::vector<ClipId> playing_;
    float master_ = 1.f, music_ = 1.f;
    bool musicPlaying_ = false;
    ClipId lastClip_ = 0;
};

}  // namespace engine
