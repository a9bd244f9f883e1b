/*
 * Plays a source's clip by one of two routes, chosen by ignoreListenerVolume: as the device's
 * music stream, or by clip id on the source's own channel. Play sets started_, and until then Stop
 * leaves the device alone and isPlaying is false, so a source that never played cannot cut off
 * another's sound.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <memory>

#include "engine/audio/Audio.h"

namespace engine {

namespace {

// A clip of samples played as music: read from its start, once.
class SampleStream : public MusicStream {
  public:
    // Keeps a reference, not a copy, so the clip must outlive the stream.
    explicit SampleStream(const AudioClip& clip) : clip_(clip) {}
    int sampleRate() const override { return clip_.sampleRate; }
    double seconds() const override { return clip_.seconds(); }
    int Read(float* out, int n) override {
        int i = 0;
        for (; i < n && pos_ < clip_.samples.size(); ++i)
            out[i] = static_cast<float>(clip_.samples[pos_++]) / 32768.f;
        // With n = 4 and one sample left, three zeros are written and 1 is returned; a count below
        // n tells the reader the stream has ended.
        std::fill(out + i, out + n, 0.f);
        return i;
    }

  private:
    const AudioClip& clip_;
    size_t pos_ = 0;
};

}  // namespace

void AudioSource::OnDestroy() {
    Stop();
}

void AudioSource::Play() {
    if (!clip) return;
    Audio& device = Audio::Device();
    if (ignoreListenerVolume) {
        std::unique_ptr<MusicStream> stream;
        // A device that sounds needs the samples made now; for a silent one it is enough that the
        // clip could make them.
        if (clip->isStream())
            stream = clip->openStream();
        else if (device.playsSound() ? clip->Prepare() : clip->prepared() || clip->make)
            stream = std::make_unique<SampleStream>(*clip);
        device.SetMusicVolume(volume);
        device.PlayMusic(std::move(stream));
        started_ = true;
        return;
    }
    if (channel < 0 || channel >= device.channelCount()) return;
    const ClipId id = device.IdOf(*clip);
    if (id == 0) return;
    device.SetChannelVolume(channel, volume);
    // A refused play returns a negative number, which leaves started_ false.
    started_ = device.Play(id, channel, loop ? -1 : 0) >= 0;
}

void AudioSource::Stop() {
    if (!started_) return;
    started_ = false;
    Audio& device = Audio::Device();
    if (ignoreListenerVolume)
        device.StopMusic();
    else if (channel >= 0)
        device.Stop(channel);
}

bool AudioSource::isPlaying() const {
    if (!started_) return false;
    Audio& device = Audio::Device();
    return ignoreListenerVolume ? device.IsMusicPlaying() : device.IsPlaying(channel);
}

void AudioSource::ApplyVolume() {
    Audio& device = Audio::Device();
    if (ignoreListenerVolume)
        device.SetMusicVolume(volume);
    else if (channel >= 0)
        device.SetChannelVolume(channel, volume);
}

}  // namespace engine
