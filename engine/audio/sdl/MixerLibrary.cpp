#include "engine/audio/sdl/MixerLibrary.h"

#include <dlfcn.h>

namespace engine {
namespace {

struct Loaded {
    MixerLibrary api{};
    void* handle = nullptr;
    std::string error;
    bool ok = false;

    Loaded() {
        handle = dlopen("libSDL2_mixer-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!handle) {
            const char* why = dlerror();
            error = std::string("SDL2_mixer cannot be opened: ") + (why ? why : "unknown");
            return;
        }
        ok = Bind(api.OpenAudio, "Mix_OpenAudio") && Bind(api.CloseAudio, "Mix_CloseAudio") &&
             Bind(api.AllocateChannels, "Mix_AllocateChannels") &&
             Bind(api.QuerySpec, "Mix_QuerySpec") && Bind(api.LoadWAV_RW, "Mix_LoadWAV_RW") &&
             Bind(api.FreeChunk, "Mix_FreeChunk") && Bind(api.PlayChannel, "Mix_PlayChannel") &&
             Bind(api.HaltChannel, "Mix_HaltChannel") && Bind(api.Playing, "Mix_Playing") &&
             Bind(api.GetChunk, "Mix_GetChunk") && Bind(api.Volume, "Mix_Volume") &&
             Bind(api.MasterVolume, "Mix_MasterVolume") && Bind(api.HookMusic, "Mix_HookMusic");
        // The library stays mapped to the end: the mixer's thread may still run in it.
    }

    template <typename F>
    bool Bind(F& fn, const char* name) {
        fn = reinterpret_cast<F>(dlsym(handle, name));
        if (!fn) error = std::string("SDL2_mixer lacks ") + name;
        return fn != nullptr;
    }
};

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string* error) {
    static Loaded loaded;
    if (!loaded.ok && error) *error = loaded.error;
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine
