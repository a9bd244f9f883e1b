/*
 * Loads SDL2_mixer at run time and fills a table of pointers to its functions. The first call to
 * Get does the work, and later calls return the same result, a failure included.
 */
#include "engine/audio/sdl/MixerLibrary.h"

#include "engine/core/SharedLibrary.h"

namespace engine {
namespace {

// The library handle sits beside the pointers taken from it, so both last as long as the static
// object.
struct Loaded {
    MixerLibrary api{};
    SharedLibrary lib{"libSDL2_mixer-2.0.so.0", "SDL2_mixer"};
    bool ok = false;

    Loaded() {
        // Binding stops at the first missing function, so ok is true only when the whole table is
        // filled.
        ok = lib.Bind(api.OpenAudio, "Mix_OpenAudio") &&
             lib.Bind(api.CloseAudio, "Mix_CloseAudio") &&
             lib.Bind(api.AllocateChannels, "Mix_AllocateChannels") &&
             lib.Bind(api.QuerySpec, "Mix_QuerySpec") &&
             lib.Bind(api.LoadWAV_RW, "Mix_LoadWAV_RW") &&
             lib.Bind(api.FreeChunk, "Mix_FreeChunk") &&
             lib.Bind(api.PlayChannel, "Mix_PlayChannel") &&
             lib.Bind(api.HaltChannel, "Mix_HaltChannel") && lib.Bind(api.Playing, "Mix_Playing") &&
             lib.Bind(api.GetChunk, "Mix_GetChunk") && lib.Bind(api.Volume, "Mix_Volume") &&
             lib.Bind(api.MasterVolume, "Mix_MasterVolume") &&
             lib.Bind(api.HookMusic, "Mix_HookMusic");
    }
};

}  // namespace

const MixerLibrary* MixerLibrary::Get(std::string* error) {
    static Loaded loaded;
    if (!loaded.ok && error) *error = loaded.lib.error();
    return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace engine
