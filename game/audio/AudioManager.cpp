/*
 * Plays the game's music and effects through one manager object that outlives scene changes.
 * Static calls such as PlaySound create it on demand through Init, and UseGameSounds has to fill
 * the clips before Awake runs, since Awake builds the music source from the track list. An effect
 * passes the switch, then the repeat limits in MayStart, then takes one of 30 sources.
 * MusicRoutine looks once a frame for a new scene or a finished track. Volumes and switches are
 * static: Awake loads them from the store and the setters write them back.
 */
#include "game/audio/AudioManager.h"

#include <algorithm>
#include <array>

#include "engine/audio/Audio.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundBank.h"

namespace Tessik {

namespace {

using Clip = AudioManager::Clip;

// The manager's tower clips by type number.
using TowerClipField = Clip AudioManager::*;
// Holds pointers to members rather than clips, so the table can be constexpr and TowerSounds reads
// the clips from whichever instance is current.
struct TowerClips {
    TowerClipField hit, ability;
};
// The type number is the index, so the order of ZORVAT_TOWER_SOUNDS is the type numbering: 0 is
// arrow, 43 is laser. A longer list fails to compile against 44; a shorter one would leave null
// member pointers at the end.
constexpr std::array<TowerClips, 44> kTowerClips = {{
#define ZORVAT_TOWER_SOUND_ROW(t) {&AudioManager::t##Hit, &AudioManager::t##AB},
    ZORVAT_TOWER_SOUNDS(ZORVAT_TOWER_SOUND_ROW)
#undef ZORVAT_TOWER_SOUND_ROW
}};

// A random track for the shuffle: its own generator, so the music never moves the match's.
uint32_t g_shuffleState = 0x9e3779b9u;
// count must be above 0. The lowest bit of this generator flips on every step, so without the
// shift by 8 an even count would give odd and even tracks in strict turn.
int ShuffleIndex(int count) {
    g_shuffleState = g_shuffleState * 1664525u + 1013904223u;
    return static_cast<int>((g_shuffleState >> 8) % static_cast<uint32_t>(count));
}

// A switch key: -1 off, 0 on; a whole number written by hand (an int key) counts the same.
float StoredMod(const char* key) {
    const auto& store = engine::Store::Get();
    // Either reading below zero means off; a missing key falls back to 0, which is on.
    return store.GetFloat(key, 0.f) < 0.f || store.GetInt(key, 0) < 0 ? -1.f : 0.f;
}

bool IsMenuScene(const std::string& name) {
    return name == "Zorvat_MainMenu" || name == "Zorvat_Achievements" ||
           name == "Zorvat_ExtrasMenu";
}

}  // namespace

void AudioManager::UseGameSounds() {
    auto c = [](const char* name) { return SoundBank::Clip(name); };
    onButtonSound = c("onButtonSound");
    gameStartSound = c("gameStartSound");
    newWaveSound = c("newWaveSound");
    waveClearedSound = c("waveClearedSound");
    gameWonSound = c("gameWonSound");
    gameLostSound = c("gameLostSound");
    gainGoldSound = c("gainGoldSound");
    gainInterestSound = c("gainInterestSound");
    gainManaSound = c("gainManaSound");
    gainWaterSound = c("gainWaterSound");
    gainFireSound = c("gainFireSound");
    gainNatureSound = c("gainNatureSound");
    gainEarthSound = c("gainEarthSound");
    gainLightSound = c("gainLightSound");
    gainDarknessSound = c("gainDarknessSound");
    towerConstructingSound = c("towerConstructingSound");
    towerConstructedSound = c("towerConstructedSound");
    towerUpgradedSound = c("towerUpgradedSound");
    towerSoldSound = c("towerSoldSound");
    towerDestroyedSound = c("towerDestroyedSound");
// The field and the clip name come from the same token: for arrow this sets arrowHit from
// "arrowHit" and arrowAB from "arrowAB". Renaming a tower in the list therefore also changes the
// clip names asked for.
#define ZORVAT_TOWER_SOUND_SET(t) \
    t##Hit = c(#t "Hit");         \
    t##AB = c(#t "AB");
    ZORVAT_TOWER_SOUNDS(ZORVAT_TOWER_SOUND_SET)
#undef ZORVAT_TOWER_SOUND_SET
    menuMusicList = {SoundBank::Music(SoundBank::kMenuMusic)};
    // Cleared first so a second call does not double the list. Index i must stay the bank's track
    // i, because kMenuMusic and kMatchMusic are used as indexes into musicList.
    musicList.clear();
    for (int i = 0; i < SoundBank::MusicCount(); ++i) musicList.push_back(SoundBank::Music(i));
}

void AudioManager::Awake() {
    thisObj = gameObject();
    thisT = transform();
    // 1. A later copy goes at once; the first one stays.
    if (instance && instance != this) {
        engine::GameObject::Destroy(thisObj);
        return;
    }
    // 2. The instance, kept across scenes, with the stored settings.
    RegisterInstance();
    // A later copy returns before this point, so its Start, OnEnable and OnDisable do nothing and
    // it never subscribes to events.
    isInstance_ = true;
    engine::GameObject::DontDestroyOnLoad(thisObj);
    const auto& store = engine::Store::Get();
    sfxVolume = store.GetFloat("volumeSFX", 0.75f);
    musicVolume = store.GetFloat("volumeMusic", 0.75f);
    sfxMod = StoredMod("modSFX");
    musicMod = StoredMod("modMusic");
    // 3. The music source, apart from the listener's volume.
    if (playMusic && !musicList.empty()) {
        engine::GameObject* m = engine::GameObject::Create("MusicSource", thisT);
        auto* src = m->AddComponent<engine::AudioSource>();
        src->loop = false;
        src->ignoreListenerVolume = true;
        // With the volume at 0.75, on gives 0 + 0.75 = 0.75 and off gives -1 + 0.75 = -0.25,
        // raised to 0.
        src->volume = std::max(musicMod + musicVolume, 0.f);
        musicSource = src;
        // Remembered here so that FollowScene does not take the first frame for a scene change.
        scene_ = engine::SceneManager::ActiveSceneName();
        if (IsMenuScene(scene_))
            currentTrackID = SoundBank::kMenuMusic;
        else if (!scene_.empty() && SoundBank::MusicCount() > SoundBank::kMatchMusic)
            currentTrackID = SoundBank::kMatchMusic;
        // Shuffle overrides the scene's own piece for the first track.
        if (shuffle) currentTrackID = ShuffleIndex(static_cast<int>(musicList.size()));
        currentTrackID = std::clamp(currentTrackID, 0, static_cast<int>(musicList.size()) - 1);
        // Switched off, the music waits for the switch instead of playing unheard.
        if (musicMod == 0.f) PlayCurrentTrack();
    }
    // 4. The effect sources, numbered 1 to 30, one mixing channel each.
    for (int i = 1; i <= kSourceCount; ++i) {
        engine::GameObject* g =
            engine::GameObject::Create("AudioSource" + std::to_string(i), thisT);
        auto* src = g->AddComponent<engine::AudioSource>();
        src->loop = false;
        src->channel = i - 1;
        audioSourceList.emplace_back(src);
    }
    // 5. The listener's volume.
    ApplyListenerVolume();
    engine::ui::Button::onAnyClick = [] { OnButton(); };
}

void AudioManager::Start() {
    if (isInstance_) StartRoutine(MusicRoutine());
}

void AudioManager::OnEnable() {
    if (isInstance_) SubscribeEvents();
}

void AudioManager::OnDisable() {
    if (isInstance_) UnsubscribeEvents();
}

void AudioManager::OnDestroy() {
    // A duplicate being destroyed must not unregister the surviving manager or take away its
    // button hook.
    if (instance != this) return;
    UnregisterInstance();
    engine::ui::Button::onAnyClick = nullptr;
}

void AudioManager::RegisterTemplate() {
    engine::Templates::Register("AudioManager", [](engine::GameObject& g) {
        // Filled before it wakes: its Awake plays the music of its list.
        g.SetActive(false);
        g.AddComponent<AudioManager>()->UseGameSounds();
        g.SetActive(true);
    });
}

void AudioManager::Init() {
    if (instance) return;
    if (const engine::ObjectTemplate* tpl = engine::Templates::Get("AudioManager")) {
        engine::Instantiate(tpl);
        return;
    }
    // No template registered (tools, tests): the game's own sounds all the same.
    engine::GameObject* g = engine::GameObject::Create("AudioManager");
    // Inactive until the clips are in, as in the template: with an empty musicList, Awake would
    // create no music source.
    g->SetActive(false);
    g->AddComponent<AudioManager>()->UseGameSounds();
    g->SetActive(true);
}

void AudioManager::PlaySound(Clip clip) {
    if (!instance) Init();
    // Tested after Init, because Awake is what loads the stored switch into sfxMod.
    if (sfxMod < 0.f || !instance) return;
    instance->_PlaySound(clip);
}

void AudioManager::PlayTowerSound(Clip clip) {
    if (clip) PlaySound(clip);
}

void AudioManager::OnButton() {
    if (!instance) Init();
    if (instance) PlaySound(instance->onButtonSound);
}

void AudioManager::OnGameStart() {
    if (!instance) Init();
    if (instance) PlaySound(instance->gameStartSound);
}

void AudioManager::OnGainGold() {
    if (!instance) Init();
    if (instance) PlaySound(instance->gainGoldSound);
}

bool AudioManager::TowerSounds(int type, Clip& hit, Clip& ability) {
    // Does not create the manager; on false, hit and ability keep the values the caller gave them.
    if (!instance || type < 0 || type >= static_cast<int>(kTowerClips.size())) return false;
    const TowerClips& f = kTowerClips[static_cast<size_t>(type)];
    hit = instance->*f.hit;
    ability = instance->*f.ability;
    return true;
}

void AudioManager::SetSFXVolume(float val) {
    // Init goes before the assignment: Awake loads the stored volume and would overwrite val.
    if (!instance) Init();
    sfxVolume = val;
    ApplyListenerVolume();
    engine::Store::Get().SetFloat("volumeSFX", val);
}

void AudioManager::SetMusicVolume(float val) {
    if (!instance) Init();
    musicVolume = val;
    ApplyMusicVolume();
    engine::Store::Get().SetFloat("volumeMusic", val);
}

void AudioManager::SetSFX(bool flag) {
    sfxMod = flag ? 0.f : -1.f;
    SetSFXVolume(sfxVolume);
    engine::Store::Get().SetFloat("modSFX", sfxMod);
}

void AudioManager::SetMusic(bool flag) {
    musicMod = flag ? 0.f : -1.f;
    SetMusicVolume(musicVolume);
    engine::Store::Get().SetFloat("modMusic", musicMod);
    if (!instance) return;
    engine::AudioSource* m = instance->musicSource.Get();
    if (!m) return;
    // On again, the clip that was playing starts over.
    if (!flag)
        m->Stop();
    else if (m->clip)
        m->Play();
    else
        instance->PlayCurrentTrack();
}

void AudioManager::PlayTrack(int trackID) {
    if (!instance || trackID < 0 || trackID >= static_cast<int>(instance->musicList.size())) return;
    engine::AudioSource* m = instance->musicSource.Get();
    if (!m) return;
    // A piece already playing goes on without a break, for example from the main menu to the
    // achievements.
    if (m->clip == instance->musicList[static_cast<size_t>(trackID)] && m->isPlaying()) return;
    instance->currentTrackID = trackID;
    // With the music off, only the track number is recorded.
    if (musicMod == 0.f) instance->PlayCurrentTrack();
}

void AudioManager::ResetStatics() {
    musicMod = 0.f;
    musicVolume = 0.75f;
    sfxMod = 0.f;
    sfxVolume = 0.75f;
    // Only the pointer is forgotten; the object itself is not destroyed here, and the shuffle's
    // generator keeps its state.
    instance = nullptr;
}

void AudioManager::ApplyListenerVolume() {
    // The effect switch works as the same kind of offset as the music's: at volume 0.75 the device
    // gets 0.75 when on and -0.25 when off.
    engine::Audio::Device().SetMasterVolume(sfxMod + sfxVolume);
}

void AudioManager::ApplyMusicVolume() {
    if (!instance) return;
    if (engine::AudioSource* m = instance->musicSource.Get()) {
        m->volume = std::max(musicMod + musicVolume, 0.f);
        // Needed for the piece already playing; PlayCurrentTrack and NextTrack set the volume
        // before Play instead.
        m->ApplyVolume();
    }
}

void AudioManager::_PlaySound(Clip clip) {
    if (!clip || !MayStart(clip)) return;
    engine::AudioSource* src = FreeSource();
    if (!src) return;
    // The source may still be busy when FreeSource had to hand out the first one.
    src->Stop();
    src->clip = clip;
    src->Play();
    const double now = engine::Time::realtime;
    for (auto& [c, t] : lastStart_)
        if (c == clip) {
            t = now;
            return;
        }
    // One entry per clip, updated in place above, so the list grows only with the number of
    // different clips. Refused plays are not recorded: after a start at 0.00 s, a call at 0.03 is
    // dropped, and one at 0.06 is measured from 0.00 and may play.
    lastStart_.emplace_back(clip, now);
}

bool AudioManager::MayStart(Clip clip) const {
    for (const auto& [c, t] : lastStart_)
        if (c == clip && engine::Time::realtime - t < kMinRestart) return false;
    // Three copies playing let a fourth start; with four, the next is refused until one ends.
    int copies = 0;
    for (const auto& ref : audioSourceList)
        if (const engine::AudioSource* s = ref.Get(); s && s->clip == clip && s->isPlaying())
            ++copies;
    return copies < kMaxCopies;
}

engine::AudioSource* AudioManager::FreeSource() {
    // With at most 4 copies of a clip, filling all 30 sources takes at least 8 different clips.
    for (const auto& ref : audioSourceList)
        if (engine::AudioSource* s = ref.Get(); s && !s->isPlaying()) return s;
    // All 30 busy: the first one's sound is cut off.
    return audioSourceList.empty() ? nullptr : audioSourceList.front().Get();
}

void AudioManager::PlayCurrentTrack() {
    engine::AudioSource* m = musicSource.Get();
    // The empty check also protects the clamp below, whose upper bound would otherwise be -1.
    if (!m || musicList.empty()) return;
    currentTrackID = std::clamp(currentTrackID, 0, static_cast<int>(musicList.size()) - 1);
    m->Stop();
    m->clip = musicList[static_cast<size_t>(currentTrackID)];
    m->volume = std::max(musicMod + musicVolume, 0.f);
    m->Play();
}

// The design's next track: with shuffle a random one; otherwise the one at currentTrackID,
// after which currentTrackID moves on and wraps to the first.
void AudioManager::NextTrack() {
    engine::AudioSource* m = musicSource.Get();
    if (!m || musicList.empty()) return;
    const int count = static_cast<int>(musicList.size());
    int play;
    if (shuffle) {
        play = ShuffleIndex(count);
    } else {
        play = std::clamp(currentTrackID, 0, count - 1);
        // With three tracks and currentTrackID 2, track 2 plays and the number wraps to 0.
        // PlayCurrentTrack does not advance the number, so the first NextTrack after it plays the
        // same piece again.
        currentTrackID = (play + 1) % count;
    }
    m->clip = musicList[static_cast<size_t>(play)];
    m->volume = std::max(musicMod + musicVolume, 0.f);
    m->Play();
}

// A new scene picks its piece: the menu's in the menus, the match's in a match.
void AudioManager::FollowScene() {
    const std::string& now = engine::SceneManager::ActiveSceneName();
    if (now == scene_) return;
    scene_ = now;
    PlayTrack(IsMenuScene(now) ? SoundBank::kMenuMusic : SoundBank::kMatchMusic);
}

engine::Routine AudioManager::MusicRoutine() {
    while (true) {
        // Runs before the check for a stopped source, so a new scene's piece starts first and
        // NextTrack then finds the source playing.
        FollowScene();
        // The design restarts a stopped source every frame; switched off, it stays stopped.
        engine::AudioSource* m = musicSource.Get();
        if (m && musicMod == 0.f && !m->isPlaying()) NextTrack();
        // Clips are made a few at a time while the game runs, so none waits at its first play.
        if (engine::Audio::Device().playsSound()) SoundBank::PrepareNext();
        // Hands control back until the next frame; without it this loop would never let the game
        // go on.
        co_await engine::NextFrame();
    }
}

}  // namespace Tessik
