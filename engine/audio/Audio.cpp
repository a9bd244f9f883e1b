/*
 * One process-wide slot holds the installed device; a silent one fills it on first use if it is
 * empty.
 */
#include "engine/audio/Audio.h"

#include "engine/audio/null/NullAudio.h"
#include "engine/audio/sdl/SdlAudio.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
std::unique_ptr<Audio>& Installed() {
    static std::unique_ptr<Audio> device;
    return device;
}
}  // namespace

Audio& Audio::Device() {
    auto& d = Installed();
    if (!d) d = std::make_unique<NullAudio>(32);
    return *d;
}

void Audio::Install(std::unique_ptr<Audio> device) {
    // The previous device is destroyed here, so references taken earlier from Device() must not be
    // used afterwards.
    Installed() = std::move(device);
}

ClipId Audio::IdOf(const AudioClip& clip) {
    auto it = ids_.find(&clip);
    if (it != ids_.end()) return it->second;
    const ClipId id = LoadClip(clip);
    // A failed load is not remembered, so the next call for that clip tries again.
    if (id != 0) ids_.emplace(&clip, id);
    return id;
}

std::unique_ptr<Audio> OpenAudio(const AudioRequest& request) {
    if (request.headless) return std::make_unique<NullAudio>(request.channels);
    std::string error;
    if (auto sdl = SdlAudio::Open(request.frequency, request.channels, &error)) return sdl;
    Log::Warning("Sound is off: " + error);
    // Keeps the requested channel count, as the headless path does.
    return std::make_unique<NullAudio>(request.channels);
}

}  // namespace engine
