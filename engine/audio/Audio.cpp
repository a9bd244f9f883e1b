#include "engine/audio/Audio.h"

#include "engine/audio/null/NullAudio.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/log/Log.h"

namespace engine {

std::unique_ptr<Audio> OpenAudio(const AudioRequest& request) {
    if (request.headless) return std::make_unique<NullAudio>(request.channels);
    std::string error;
    if (auto sdl = SdlAudio::Open(request.frequency, request.channels, &error)) return sdl;
    Log::Warning("Sound is off: " + error);
    return std::make_unique<NullAudio>(request.channels);
}

}  // namespace engine
