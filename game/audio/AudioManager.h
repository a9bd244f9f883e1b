// The audio manager: one object that survives scene changes, plays the music from a track list
// and every effect on 30 sources, answers match events with sounds, hands each tower type its
// hit and ability sounds, and keeps the volumes and switches in the settings store.
#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/types/SceneSingleton.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine
namespace Zorvat {
class UnitTower;
}

namespace Tessik {

// The tower types' clip names, in type order: <name>Hit and <name>AB.
// clang-format off
#define ZORVAT_TOWER_SOUNDS(X) \
    X(arrow) X(water) X(fire) X(nature) X(earth) X(light) X(darkness) X(cannon) X(periodic) \
    X(vapor) X(well) X(geyser) X(ice) X(poison) X(flame) X(blacksmith) X(electricity) \
    X(magic) X(mushroom) X(life) X(disease) X(atom) X(gunpowder) X(trickery) X(impulse) \
    X(haste) X(windstorm) X(corrosion) X(ephemeral) X(tidal) X(flooding) X(polar) X(muck) \
    X(hail) X(quake) X(nova) X(jinx) X(money) X(flamethrower) X(runic) X(incantation) \
    X(roots) X(obliteration) X(laser)
// clang-format on

// The one instance lasts the whole run, across scene changes.
class AudioManager : public engine::Component,
                     public Zorvat::SceneSingleton<AudioManager, Zorvat::SingletonLife::Run> {
  public:
    using Clip = const engine::AudioClip*;

    // 0 when the channel is on, -1 when off: a channel plays at volume + mod.
    static inline float musicMod = 0.f;
    static inline float musicVolume = 0.75f;
    static inline float sfxMod = 0.f;
    static inline float sfxVolume = 0.75f;

    static constexpr int kSourceCount = 30;
    // Beyond the 30 sources: at most this many copies of one clip at once, and one clip starts
    // again no sooner than this many real seconds after its last start, so that a row of towers
    // firing together stays a sound rather than a roar.
    static constexpr int kMaxCopies = 4;
    static constexpr double kMinRestart = 0.05;

    std::vector<engine::Ref<engine::AudioSource>> audioSourceList;
    std::vector<Clip> menuMusicList;
    std::vector<Clip> levelMusicList;  // created empty, not used
    std::vector<Clip> musicList;
    bool playMusic = true;
    bool shuffle = false;
    int currentTrackID = 0;
    engine::Ref<engine::AudioSource> musicSource;
    engine::GameObject* thisObj = nullptr;
    engine::Transform* thisT = nullptr;

    Clip onButtonSound = nullptr;
    Clip gameStartSound = nullptr;
    Clip newWaveSound = nullptr;
    Clip waveClearedSound = nullptr;
    Clip gameWonSound = nullptr;
    Clip gameLostSound = nullptr;
    Clip gainGoldSound = nullptr;
    Clip gainInterestSound = nullptr;
    Clip gainManaSound = nullptr;
    Clip gainWaterSound = nullptr;
    Clip gainFireSound = nullptr;
    Clip gainNatureSound = nullptr;
    Clip gainEarthSound = nullptr;
    Clip gainLightSound = nullptr;
    Clip gainDarknessSound = nullptr;
    Clip towerConstructingSound = nullptr;
    Clip towerConstructedSound = nullptr;
    Clip towerUpgradedSound = nullptr;
    Clip towerSoldSound = nullptr;
    Clip towerDestroyedSound = nullptr;
#define ZORVAT_TOWER_SOUND_FIELDS(t) \
    Clip t##Hit = nullptr;           \
    Clip t##AB = nullptr;
    ZORVAT_TOWER_SOUNDS(ZORVAT_TOWER_SOUND_FIELDS)
#undef ZORVAT_TOWER_SOUND_FIELDS

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Init();
    static void PlaySound(Clip clip);
    static void PlayTowerSound(Clip clip);
    static void OnButton();
    static void OnGameStart();
    static void OnGainGold();
    // Defined in towers/TowerSounds.cpp, where a tower is known.
    static Zorvat::UnitTower& GetSounds(Zorvat::UnitTower& tower);
    // The hit and ability clips of a tower type; false for a type outside the 44.
    static bool TowerSounds(int type, Clip& hit, Clip& ability);

    static void SetSFXVolume(float val);
    static void SetMusicVolume(float val);
    static void SetSFX(bool flag);
    static void SetMusic(bool flag);
    static float GetSFXVolume() {
        return sfxVolume;
    }
    static float GetMusicVolume() {
        return musicVolume;
    }
    static bool GetSFX() {
        return sfxMod == 0.f;
    }
    static bool GetMusic() {
        return musicMod == 0.f;
    }

    // Beyond the design: the music follows the game. The main menu plays its piece, a match
    // its own, the late waves theirs; a switch starts that track now (when the music is on).
    static void PlayTrack(int trackID);
    // The wave (1-based) from which a match plays the late-waves piece: the mode's last ten
    // scripted waves and the boss waves after them. Defined in core/AudioManagerEvents.cpp.
    static int LateWave();

    // Registers the "AudioManager" resource: a manager with the game's own sounds.
    static void RegisterTemplate();

    // Fills the clip fields and the track list with the game's own sounds (the template's data).
    void UseGameSounds();
    // Program start: forgets the instance and puts the static fields back to their start values.
    static void ResetStatics();

  private:
    // The event reactions, defined in core/AudioManagerEvents.cpp, where the match's events
    // are known: subscribed while the manager is active.
    void SubscribeEvents();
    void UnsubscribeEvents();
    void _PlaySound(Clip clip);
    engine::AudioSource* FreeSource();
    bool MayStart(Clip clip) const;
    void PlayCurrentTrack();
    void NextTrack();
    engine::Routine MusicRoutine();
    void FollowScene();
    static void ApplyListenerVolume();
    static void ApplyMusicVolume();

    bool isInstance_ = false;
    std::vector<int> tokens_;
    std::vector<std::pair<Clip, double>> lastStart_;  // each clip's last start, real seconds
    std::string scene_;
};

}  // namespace Tessik
