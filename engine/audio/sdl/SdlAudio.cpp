#include "engine/audio/sdl/SdlAudio.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>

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

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::Open(int frequency, int channels, std::string* error) {
    auto fail = [&](const std::string& what) -> std::unique_ptr<SdlAudio> {
        if (error) *error = what + ": " + SDL_GetError();
        return nullptr;
    };
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("no audio");
    if (Mix_OpenAudio(frequency, AUDIO_S16SYS, 2, 1024) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return fail("no audio device");
    }
    std::unique_ptr<SdlAudio> audio(new SdlAudio());
    const int got = Mix_AllocateChannels(std::max(channels, 1));
    audio->volumes_.assign(static_cast<size_t>(got), 1.f);
    const char* driver = SDL_GetCurrentAudioDriver();
    audio->driver_ = driver ? driver : "";
    for (int c = 0; c < got; ++c) audio->ApplyVolume(c);
    return audio;
}

SdlAudio::~SdlAudio() {
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : chunks_) Mix_FreeChunk(chunk);
    chunks_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

ClipId SdlAudio::LoadClip(const AudioClip& clip) {
    if (clip.samples.empty() || clip.sampleRate <= 0) return 0;
    const std::vector<uint8_t> wav = WavBytes(clip);
    // The chunk owns converted samples, so the WAV bytes may go once it is loaded.
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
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
        if (Mix_Playing(c) && Mix_GetChunk(c) == it->second) Mix_HaltChannel(c);
    Mix_FreeChunk(it->second);
    chunks_.erase(it);
}

int SdlAudio::Play(ClipId clip, int channel, int loops) {
    auto it = chunks_.find(clip);
    if (it == chunks_.end() || channel >= channelCount()) return -1;
    const int used = Mix_PlayChannel(channel, it->second, loops);
    if (used >= 0) ApplyVolume(used);
    return used;
}

void SdlAudio::Stop(int channel) {
    if (channel < channelCount()) Mix_HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int channel) const {
    return channel >= 0 && channel < channelCount() && Mix_Playing(channel) != 0;
}

void SdlAudio::SetChannelVolume(int channel, float volume) {
    if (channel < 0 || channel >= channelCount()) return;
    volumes_[static_cast<size_t>(channel)] = std::clamp(volume, 0.f, 1.f);
    ApplyVolume(channel);
}

float SdlAudio::channelVolume(int channel) const {
    return channel >= 0 && channel < channelCount() ? volumes_[static_cast<size_t>(channel)] : 0.f;
}

void SdlAudio::SetMasterVolume(float volume) {
    master_ = std::clamp(volume, 0.f, 1.f);
    for (int c = 0; c < channelCount(); ++c) ApplyVolume(c);
}

// The master volume is folded into each channel's, so it works on every mixer version.
void SdlAudio::ApplyVolume(int channel) {
    const float v = volumes_[static_cast<size_t>(channel)] * master_;
    Mix_Volume(channel, static_cast<int>(std::lround(v * MIX_MAX_VOLUME)));
}

}  // namespace engine
