// The SDL2_mixer back end: opens the audio device, turns clips into mixer chunks (converted to
// the device's format by way of an in-memory WAV) and mixes them on its channels; the master
// volume is the mixer's. Music is pulled from its stream by the mixer's music hook on the
// mixer's thread; the game's thread hands streams over only while the hook is off.
#pragma once
#include <atomic>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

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

    void PlayMusic(std::unique_ptr<MusicStream> stream) override;
    void StopMusic() override;
    bool IsMusicPlaying() const override;
    void SetMusicVolume(float volume) override;
    float musicVolume() const override { return music_; }

    const std::string& driverName() const { return driver_; }

  private:
    explicit SdlAudio(const MixerLibrary& mix) : mix_(mix) {}
    void ApplyVolume(int channel);
    static void MixMusic(void* self, uint8_t* out, int bytes);

    // What the music hook reads; the game's thread writes it only while the hook is off, except
    // the two atomics.
    struct Music {
        std::unique_ptr<MusicStream> stream;
        std::atomic<bool> ended{false};
        std::atomic<float> volume{1.f};
        std::vector<float> in;
        double step = 1.0, pos = 0.0;  // stream samples per device frame, position in `in`
    };
    const MixerLibrary& mix_;
    Music musicState_;
    bool hooked_ = false;
    int deviceRate_ = 44100, deviceChannels_ = 2;
    uint16_t deviceFormat_ = 0;
    float music_ = 1.f;

    std::map<ClipId, Mix_Chunk*> chunks_;
    ClipId nextClip_ = 1;
    std::vector<float> volumes_;
    float master_ = 1.f;
    std::string driver_;
};

}  // namespace engine
