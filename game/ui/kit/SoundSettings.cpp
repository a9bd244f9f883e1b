#include "game/ui/kit/SoundSettings.h"

#include "game/audio/AudioManager.h"

namespace ZORVAT_UI {

// The audio manager keeps the volumes and switches, stores them and plays by them.
float SoundSettings::MusicVolume() {
    return Tessik::AudioManager::GetMusicVolume();
}
float SoundSettings::SFXVolume() {
    return Tessik::AudioManager::GetSFXVolume();
}
bool SoundSettings::MusicOn() {
    return Tessik::AudioManager::GetMusic();
}
bool SoundSettings::SFXOn() {
    return Tessik::AudioManager::GetSFX();
}
void SoundSettings::SetMusicVolume(float v) {
    Tessik::AudioManager::SetMusicVolume(v);
}
void SoundSettings::SetSFXVolume(float v) {
    Tessik::AudioManager::SetSFXVolume(v);
}
void SoundSettings::SetMusicOn(bool on) {
    Tessik::AudioManager::SetMusic(on);
}
void SoundSettings::SetSFXOn(bool on) {
    Tessik::AudioManager::SetSFX(on);
}

}  // namespace ZORVAT_UI
