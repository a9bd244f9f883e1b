// The sound settings of the store: the music and effect volumes (0..1, default 0.75) and their
// switches, kept as modifiers: 0 on, -1 off (music plays at volume + modifier). The menus and
// the pause menu read and write them here; the audio manager plays by them.
#pragma once

namespace ZORVAT_UI {

struct SoundSettings {
    static constexpr const char* kVolumeMusic = "volumeMusic";
    static constexpr const char* kVolumeSFX = "volumeSFX";
    static constexpr const char* kModMusic = "modMusic";
    static constexpr const char* kModSFX = "modSFX";
    static constexpr float kDefaultVolume = 0.75f;

    static float MusicVolume();
    static float SFXVolume();
    static bool MusicOn();
    static bool SFXOn();
    // Store the value and tell the audio manager, when there is one.
    static void SetMusicVolume(float v);
    static void SetSFXVolume(float v);
    static void SetMusicOn(bool on);
    static void SetSFXOn(bool on);
};

}  // namespace ZORVAT_UI
