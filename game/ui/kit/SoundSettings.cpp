#include "game/ui/kit/SoundSettings.h"

#include <algorithm>

#include "engine/storage/Store.h"

namespace ZORVAT_UI {

float SoundSettings::MusicVolume() {
    return std::clamp(engine::Store::Get().GetFloat(kVolumeMusic, kDefaultVolume), 0.f, 1.f);
}
float SoundSettings::SFXVolume() {
    return std::clamp(engine::Store::Get().GetFloat(kVolumeSFX, kDefaultVolume), 0.f, 1.f);
}
bool SoundSettings::MusicOn() {
    return engine::Store::Get().GetFloat(kModMusic, 0.f) == 0.f;
}
bool SoundSettings::SFXOn() {
    return engine::Store::Get().GetFloat(kModSFX, 0.f) == 0.f;
}

void SoundSettings::SetMusicVolume(float v) {
    engine::Store::Get().SetFloat(kVolumeMusic, std::clamp(v, 0.f, 1.f));
}
void SoundSettings::SetSFXVolume(float v) {
    engine::Store::Get().SetFloat(kVolumeSFX, std::clamp(v, 0.f, 1.f));
}
void SoundSettings::SetMusicOn(bool on) {
    engine::Store::Get().SetFloat(kModMusic, on ? 0.f : -1.f);
}
void SoundSettings::SetSFXOn(bool on) {
    engine::Store::Get().SetFloat(kModSFX, on ? 0.f : -1.f);
}

}  // namespace ZORVAT_UI
