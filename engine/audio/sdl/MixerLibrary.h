// SDL2_mixer, opened when the window first opens its sound device instead of at start-up:
// linking it pulls in some twenty libraries (synthesisers, decoders, their toolkits) whose
// loading is a large part of a headless run's start, though headless runs play no sound.
#pragma once
#include <SDL2/SDL_mixer.h>

#include <string>

namespace engine {

struct MixerLibrary {
    int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunkSize);
    void (*CloseAudio)();
    int (*AllocateChannels)(int count);
    int (*QuerySpec)(int* frequency, Uint16* format, int* channels);
    Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freeSrc);
    void (*FreeChunk)(Mix_Chunk* chunk);
    int (*PlayChannel)(int channel, Mix_Chunk* chunk, int loops);
    int (*HaltChannel)(int channel);
    int (*Playing)(int channel);
    Mix_Chunk* (*GetChunk)(int channel);
    int (*Volume)(int channel, int volume);
    int (*MasterVolume)(int volume);
    void (*HookMusic)(void (*mix)(void* udata, Uint8* stream, int len), void* arg);

    // The library, opened once; null (with `error` set) when it cannot be.
    static const MixerLibrary* Get(std::string* error);
};

}  // namespace engine
