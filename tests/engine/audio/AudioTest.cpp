// The audio back ends: headless opens no device; SDL2_mixer on SDL's disk driver, whose output
// file is read back to hear what was mixed.
#include <SDL2/SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/LateAudio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/audio/sdl/SdlAudio.h"

namespace {

constexpr int16_t kAmplitude = 8000;

// A 440 Hz sine of `seconds`.
engine::AudioClip Tone(float seconds) {
    engine::AudioClip clip;
    clip.sampleRate = 22050;
    const int n = static_cast<int>(seconds * static_cast<float>(clip.sampleRate));
    for (int i = 0; i < n; ++i)
        clip.samples.push_back(static_cast<int16_t>(
            std::lround(kAmplitude * std::sin(2.0 * M_PI * 440.0 * i / clip.sampleRate))));
    return clip;
}

class AudioTest : public ::testing::Test {
  protected:
    void SetUp() override {
        file_ = (std::filesystem::temp_directory_path() /
                 ("zorvat-audio-" + std::to_string(getpid()) + ".raw"))
                    .string();
        std::filesystem::remove(file_);
        SDL_setenv("SDL_AUDIODRIVER", "disk", 1);
        SDL_setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    }
    void TearDown() override { std::filesystem::remove(file_); }

    // The loudest sample the device wrote (signed 16-bit, as the mixer was opened).
    int Peak() const {
        std::ifstream in(file_, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        int peak = 0;
        for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
            const auto s = static_cast<int16_t>(static_cast<uint8_t>(bytes[i]) |
                                                (static_cast<uint8_t>(bytes[i + 1]) << 8));
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        }
        return peak;
    }
    static void WaitWhilePlaying(engine::Audio& audio, int channel) {
        for (int i = 0; i < 400 && audio.IsPlaying(channel); ++i) SDL_Delay(5);
    }

    std::string file_;
};

TEST_F(AudioTest, HeadlessOpensNoDevice) {
    auto audio = engine::OpenAudio({.headless = true, .channels = 8});
    ASSERT_NE(audio, nullptr);
    EXPECT_FALSE(audio->playsSound());
    EXPECT_EQ(audio->channelCount(), 8);
    const engine::ClipId clip = audio->LoadClip(Tone(0.05f));
    EXPECT_NE(clip, 0u);
    EXPECT_EQ(audio->LoadClip({}), 0u);
    EXPECT_EQ(audio->Play(clip, 3), 3);
    EXPECT_EQ(audio->Play(clip + 1), -1);  // unknown clip
    EXPECT_EQ(audio->Play(clip, 8), -1);   // no such channel
    audio->SetChannelVolume(3, 1.7f);
    EXPECT_EQ(audio->channelVolume(3), 1.f);
    EXPECT_EQ(static_cast<engine::NullAudio&>(*audio).plays, 1);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_FALSE(std::filesystem::exists(file_));
}

// What the device hears for a channel volume and a master volume.
struct VolumeCase {
    float channel, master, expected;  // expected peak, as a share of the clip's
};
class AudioVolumeTest : public AudioTest, public ::testing::WithParamInterface<VolumeCase> {};

TEST_P(AudioVolumeTest, MixesAClipOnAChannelAtItsVolume) {
    const VolumeCase c = GetParam();
    {
        std::string error;
        auto audio = engine::SdlAudio::Open(44100, 4, &error);
        ASSERT_NE(audio, nullptr) << error;
        EXPECT_EQ(audio->driverName(), "disk");
        EXPECT_EQ(audio->channelCount(), 4);
        const engine::ClipId clip = audio->LoadClip(Tone(0.1f));
        ASSERT_NE(clip, 0u);
        audio->SetChannelVolume(2, c.channel);
        audio->SetMasterVolume(c.master);
        ASSERT_EQ(audio->Play(clip, 2), 2);
        EXPECT_TRUE(audio->IsPlaying(2));
        EXPECT_FALSE(audio->IsPlaying(1));
        WaitWhilePlaying(*audio, 2);
        EXPECT_FALSE(audio->IsPlaying(2));
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);  // closing gives the device back
    const int peak = Peak();
    if (c.expected == 0.f) {
        EXPECT_EQ(peak, 0);
    } else {
        EXPECT_GT(peak, kAmplitude * c.expected * 0.85f);
        EXPECT_LT(peak, kAmplitude * c.expected * 1.15f);
    }
}
INSTANTIATE_TEST_SUITE_P(Volumes, AudioVolumeTest,
                         ::testing::Values(VolumeCase{1.f, 1.f, 1.f}, VolumeCase{0.5f, 1.f, 0.5f},
                                           VolumeCase{1.f, 0.25f, 0.25f},
                                           VolumeCase{0.f, 1.f, 0.f}));

TEST_F(AudioTest, StopsALoopAndFreesAClipInUse) {
    std::string error;
    auto audio = engine::SdlAudio::Open(44100, 2, &error);
    ASSERT_NE(audio, nullptr) << error;
    const engine::ClipId clip = audio->LoadClip(Tone(0.05f));
    const int channel = audio->Play(clip, -1, -1);  // the first free channel, until stopped
    ASSERT_GE(channel, 0);
    SDL_Delay(120);
    EXPECT_TRUE(audio->IsPlaying(channel));
    audio->Stop(channel);
    EXPECT_FALSE(audio->IsPlaying(channel));
    ASSERT_EQ(audio->Play(clip, 1, -1), 1);
    audio->FreeClip(clip);  // halts the channel that mixes it
    EXPECT_FALSE(audio->IsPlaying(1));
    EXPECT_EQ(audio->Play(clip, 1), -1);
}

// A device that cannot be opened (the disk driver's file cannot be written) is reported, and
// the next open still plays and gives SDL's audio back when it closes.
TEST_F(AudioTest, AFailedOpenLeavesTheNextOpenWorking) {
    SDL_setenv("SDL_DISKAUDIOFILE", "/nonexistent-zorvat-folder/out.raw", 1);
    std::string error;
    EXPECT_EQ(engine::SdlAudio::Open(44100, 2, &error), nullptr);
    EXPECT_NE(error.find("no audio device"), std::string::npos) << error;
    SDL_setenv("SDL_DISKAUDIOFILE", file_.c_str(), 1);
    {
        auto audio = engine::SdlAudio::Open(44100, 2, &error);
        ASSERT_NE(audio, nullptr) << error;
        ASSERT_EQ(audio->Play(audio->LoadClip(Tone(0.1f)), 0), 0);
        WaitWhilePlaying(*audio, 0);
    }
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    EXPECT_GT(Peak(), kAmplitude * 0.85f);
}

// A square wave of `level` for `seconds`, at half the device's rate so that it is resampled.
class SquareStream : public engine::MusicStream {
  public:
    SquareStream(double seconds, float level)
        : left_(static_cast<int>(seconds * 22050)), level_(level) {}
    int sampleRate() const override { return 22050; }
    double seconds() const override { return 0.0; }
    int Read(float* out, int n) override {
        int i = 0;
        for (; i < n && left_ > 0; ++i, --left_) out[i] = (left_ / 50) % 2 ? level_ : -level_;
        std::fill(out + i, out + n, 0.f);
        return i;
    }

  private:
    int left_;
    float level_;
};

TEST_F(AudioTest, MusicPlaysAtItsOwnVolumeApartFromTheMasterAndEnds) {
    {
        std::string error;
        auto audio = engine::SdlAudio::Open(44100, 4, &error);
        ASSERT_NE(audio, nullptr) << error;
        audio->SetMasterVolume(0.f);  // the listener's volume leaves the music alone
        audio->SetMusicVolume(0.5f);
        audio->PlayMusic(std::make_unique<SquareStream>(0.3, 0.5f));
        EXPECT_TRUE(audio->IsMusicPlaying());
        for (int i = 0; i < 400 && audio->IsMusicPlaying(); ++i) SDL_Delay(5);
        EXPECT_FALSE(audio->IsMusicPlaying()) << "the stream has ended";
        audio->PlayMusic(std::make_unique<SquareStream>(5.0, 0.5f));
        SDL_Delay(50);
        audio->StopMusic();
        EXPECT_FALSE(audio->IsMusicPlaying());
    }
    const int peak = Peak();
    EXPECT_GT(peak, 32767 * 0.25f * 0.9f);
    EXPECT_LT(peak, 32767 * 0.25f * 1.1f);
}

// The window's device opens after its first frame: what the first frame asked for is kept, the
// device is not touched before Open, and Open starts it all at the volumes given.
TEST_F(AudioTest, ALateDeviceStartsWhatItWasAskedWhenItOpens) {
    {
        engine::LateAudio late({.headless = false, .channels = 4});
        late.SetMasterVolume(0.5f);
        late.SetChannelVolume(2, 0.25f);
        late.SetMusicVolume(0.f);
        const engine::ClipId clip = late.LoadClip(Tone(0.1f));  // a copy: the clip may go
        ASSERT_NE(clip, 0u);
        EXPECT_EQ(late.LoadClip(engine::AudioClip{}), 0u) << "an empty clip has no id";
        int made = 0;  // a clip made on demand is made when the device opens
        engine::AudioClip onDemand;
        onDemand.make = [&made] {
            ++made;
            return Tone(0.1f).samples;
        };
        const engine::ClipId later = late.LoadClip(onDemand);
        ASSERT_NE(later, 0u);
        EXPECT_EQ(late.Play(later, 2), 2);
        EXPECT_EQ(late.Play(clip), 0) << "the first free channel";
        late.Stop(0);
        late.PlayMusic(std::make_unique<SquareStream>(0.2, 0.5f));
        EXPECT_TRUE(late.IsPlaying(2));
        EXPECT_FALSE(late.IsPlaying(0));
        EXPECT_TRUE(late.IsMusicPlaying());
        EXPECT_FALSE(std::filesystem::exists(file_)) << "the device opened before Open";
        EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
        EXPECT_EQ(made, 0);

        late.Open();
        EXPECT_EQ(made, 1);
        ASSERT_TRUE(late.playsSound());
        EXPECT_TRUE(late.IsPlaying(2));
        EXPECT_FALSE(late.IsPlaying(0));
        EXPECT_FLOAT_EQ(late.channelVolume(2), 0.25f);
        EXPECT_FLOAT_EQ(late.masterVolume(), 0.5f);
        EXPECT_TRUE(late.IsMusicPlaying());
        WaitWhilePlaying(late, 2);
        for (int i = 0; i < 400 && late.IsMusicPlaying(); ++i) SDL_Delay(5);
        EXPECT_FALSE(late.IsMusicPlaying()) << "the stream has ended";
    }
    // The tone at a quarter times a half, the music silent.
    const int peak = Peak();
    EXPECT_GT(peak, kAmplitude * 0.125f * 0.85f);
    EXPECT_LT(peak, kAmplitude * 0.125f * 1.15f);
}

}  // namespace
