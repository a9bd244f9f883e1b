#include "engine/audio/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "engine/audio/sdl/MixerLibrary.h"

namespace engine {
namespace {

void Put16(std::vector<uint8_t>& out, uint16_t v) {
    out.push_back(static_cast<uint8_t>(v & 0xff));
    out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
    Put16(out, static_cast<uint16_t>(v & 0xffff));
    Put16(out, static_cast<uint16_t>(v >> 16));
}

// A mono 16-bit PCM WAV file in memory, which the mixer resamples to the device's format.
std::vector<uint8_t> WavBytes(const AudioClip& clip) {
    const auto dataBytes = static_cast<uint32_t>(clip.samples.size() * 2);
    const auto rate = static_cast<uint32_t>(clip.sampleRate);
    std::vector<uint8_t> out;
    out.reserve(44 + dataBytes);
    auto tag = [&](const char* t) { out.insert(out.end(), t, t + 4); };
    tag("RIFF");
    Put32(out, 36 + dataBytes);
    tag("WAVE");
    tag("fmt ");
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, rate);
    Put32(out, rate * 2);  // bytes per second
    Put16(out, 2);         // bytes per frame
    Put16(out, 16);        // bits per sample
    tag("data");
    Put32(out, dataBytes);
    for (int16_t s : clip.samples) Put16(out, static_cast<uint16_t>(s));
    return out;
}

// On a machine without a sound card the system's audio library prints its complaints on
// stderr while the device is sought; the game says why once in its own log instead.
class QuietStderr {
  public:
    QuietStderr() {
        std::fflush(stderr);
        saved_ = dup(2);
        const int null = open("/dev/null", O_WRONLY);
        if (null >= 0) {
            dup2(null, 2);
            close(null);
        }
    }
    ~QuietStderr() {
        std::fflush(stderr);
        if (saved_ >= 0) {
            dup2(saved_, 2);
            close(saved_);
        }
    }
    QuietStderr(const QuietStderr&) = delete;
    QuietStderr& operator=(const QuietStderr&) = delete;

  private:
    int saved_ = -1;
};

// Quitting SDL's audio waits for its device watcher, and ALSA's sleeps in steps of 100 ms: on
// a machine without a sound device that wait held up every window's start. After a failed
// open SDL's audio stays up, idle, for the next open or the end of the program.
bool& AudioLeftUp() {
    static bool up = false;
    return up;
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(int frequency, int channels, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlAudio> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    std::string why;
    const MixerLibrary* mix = MixerLibrary::Get(&why);
    if (!mix) {
        if (error) *error = "no mixer: " + why;
        return nullptr;
    }
    {
        const QuietStderr quiet;
        if (!AudioLeftUp() && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio");
        AudioLeftUp() = false;  // this open holds SDL's audio now
        if (mix->OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
            AudioLeftUp() = true;
            return fail("no audio device");
        }
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio(*mix));
    const int got = mix->AllocateChannels(std::max(channels, 1));
    audio->volumes_.assign(static_cast<size_t>(got), 1.f);
    const char* driver = SDL_GetCurrentAudioDriver();
    audio->driver_ = driver ? driver : "";
    int rate = 0, outChannels = 0;
    Uint16 format = 0;
    if (mix->QuerySpec(&rate, &format, &outChannels)) {
        audio->deviceRate_ = rate;
        audio->deviceFormat_ = format;
        audio->deviceChannels_ = outChannels;
    }
    for (int c = 0; c < got; ++c) audio->ApplyVolume(c);
    return audio;
}

SdlAudio::~SdlAudio() {
    StopMusic();
    mix_.HaltChannel(-1);
    for (auto& [id, chunk] : chunks_) mix_.FreeChunk(chunk);
    chunks_.clear();
    mix_.CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudio::LoadClip(const AudioClip& clip) {
    if (!clip.Prepare() || clip.sampleRate <= 0) return 0;
    const std::vector<uint8_t> wav = WavBytes(clip);
    // The chunk owns converted samples, so the WAV bytes may go once it is loaded.
    Mix_Chunk* chunk =
        mix_.LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
    if (!chunk) return 0;
    const ClipId id = nextClip_++;
    chunks_[id] = chunk;
    return id;
}

void SdlAudio::FreeClip(ClipId clip) {
    auto it = chunks_.find(clip);
    if (it == chunks_.end()) return;
    // A chunk still being mixed must not be freed under the mixer.
    for (int c = 0; c < channelCount(); ++c)
        if (mix_.Playing(c) && mix_.GetChunk(c) == it->second) mix_.HaltChannel(c);
    mix_.FreeChunk(it->second);
    chunks_.erase(it);
}

int SdlAudio::Play(ClipId clip, int channel, int loops) {
    auto it = chunks_.find(clip);
    if (it == chunks_.end() || channel >= channelCount()) return -1;
    const int used = mix_.PlayChannel(channel, it->second, loops);
    if (used >= 0) ApplyVolume(used);
    return used;
}

void SdlAudio::Stop(int channel) {
    if (channel < channelCount()) mix_.HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int channel) const {
    return channel >= 0 && channel < channelCount() && mix_.Playing(channel) != 0;
}

void SdlAudio::SetChannelVolume(int channel, float volume) {
    if (channel < 0 || channel >= channelCount()) return;
    volumes_[static_cast<size_t>(channel)] = std::clamp(volume, 0.f, 1.f);
    ApplyVolume(channel);
}

float SdlAudio::channelVolume(int channel) const {
    return channel >= 0 && channel < channelCount() ? volumes_[static_cast<size_t>(channel)] : 0.f;
}

// The mixer's master volume scales every channel and leaves the music alone.
void SdlAudio::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.f, 1.f);
    mix_.MasterVolume(static_cast<int>(std::lround(master_ * MIX_MAX_VOLUME)));
}

void SdlAudio::ApplyVolume(int channel) {
    const float v = volumes_[static_cast<size_t>(channel)];
    mix_.Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

void SdlAudio::PlayMusic(std::unique_ptr<MusicStream> stream) {
    StopMusic();
    if (!stream || stream->sampleRate() <= 0) return;
    musicState_.step = static_cast<double>(stream->sampleRate()) / deviceRate_;
    musicState_.pos = 0.0;
    musicState_.in.clear();
    musicState_.ended = false;
    musicState_.stream = std::move(stream);
    mix_.HookMusic(&SdlAudio::MixMusic, this);
    hooked_ = true;
}

void SdlAudio::StopMusic() {
    if (!hooked_) return;
    // Once the hook is off the mixer's thread no longer reads the stream.
    mix_.HookMusic(nullptr, nullptr);
    hooked_ = false;
    musicState_.stream.reset();
}

bool SdlAudio::IsMusicPlaying() const {
    return hooked_ && !musicState_.ended;
}

void SdlAudio::SetMusicVolume(float volume) {
    music_ = std::clamp(volume, 0.f, 1.f);
    musicState_.volume = music_;
}

// On the mixer's thread: the stream's mono samples, resampled to the device's rate when they
// differ, written to every output channel at the music's volume.
void SdlAudio::MixMusic(void* self, uint8_t* out, int bytes) {
    auto* a = static_cast<SdlAudio*>(self);
    Music& m = a->musicState_;
    const bool isFloat = SDL_AUDIO_ISFLOAT(a->deviceFormat_);
    const int sampleBytes = SDL_AUDIO_BITSIZE(a->deviceFormat_) / 8;
    const int frameBytes = sampleBytes * a->deviceChannels_;
    const int frames = frameBytes > 0 ? bytes / frameBytes : 0;
    std::memset(out, 0, static_cast<size_t>(bytes));
    if (!m.stream || frames == 0 || (sampleBytes != 2 && !isFloat)) return;
    // `in` holds the stream's samples not yet passed, `pos` the position among them.
    const auto need = static_cast<size_t>(m.pos + m.step * (frames - 1)) + 2;
    if (m.in.size() < need) {
        const size_t have = m.in.size();
        m.in.resize(need, 0.f);
        const int want = static_cast<int>(need - have);
        if (m.stream->Read(m.in.data() + have, want) < want) m.ended = true;
    }
    const float vol = m.volume;
    for (int f = 0; f < frames; ++f) {
        const double x = m.pos + m.step * f;
        const auto i = static_cast<size_t>(x);
        const auto frac = static_cast<float>(x - static_cast<double>(i));
        const float s = (m.in[i] + (m.in[i + 1] - m.in[i]) * frac) * vol;
        for (int ch = 0; ch < a->deviceChannels_; ++ch) {
            uint8_t* dst = out + f * frameBytes + ch * sampleBytes;
            if (isFloat) {
                std::memcpy(dst, &s, sizeof(float));
            } else {
                const auto v =
                    static_cast<int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
                std::memcpy(dst, &v, sizeof(int16_t));
            }
        }
    }
    const double end = m.pos + m.step * frames;
    const auto whole = std::min(static_cast<size_t>(end), m.in.size());
    m.in.erase(m.in.begin(), m.in.begin() + static_cast<std::ptrdiff_t>(whole));
    m.pos = end - static_cast<double>(whole);
}

}  // namespace engine
