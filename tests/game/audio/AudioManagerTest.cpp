// The audio manager on the headless device, whose sounds are held "playing" until stopped or
// replaced, so that who takes which source can be seen.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/Audio.h"
#include "engine/audio/null/NullAudio.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/storage/Store.h"
#include "engine/time/Time.h"
#include "game/audio/AudioManager.h"
#include "game/audio/SoundBank.h"
#include "game/catalogue/CatalogueQueries.h"
#include "game/catalogue/ZorTowerSetup.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/towers/UnitTower.h"
#include "game/types/TowerType.h"
#include "game/waves/SpawnManager.h"

namespace {

using Tessik::AudioManager;
using Tessik::SoundBank;

// Drives the audio manager through its static calls and the game's events, then reads the results
// from a headless device's counters and from the manager's own sources. SetUp gives each test a
// reset engine, an in-memory store, a fresh device and an empty scene, but no manager. A test
// makes the manager by calling Manager(), so settings to be read at creation must be stored before
// that. The device belongs to engine::Audio, and the fixture keeps only a plain pointer to it for
// inspection.
class AudioManagerTest : public ::testing::Test {
  protected:
    void SetUp() override {
        engine::Engine::Reset();
        engine::Store::UseMemory();
        AudioManager::ResetStatics();
        auto device = std::make_unique<engine::NullAudio>(32);
        // Held sounds keep their sources busy across stepped frames, which the tests on replaced
        // sources and on the four-copy limit count on.
        device->holdPlays = true;
        // Taken before the move below, which leaves the unique_ptr empty.
        device_ = device.get();
        engine::Audio::Install(std::move(device));
        engine::SceneManager::RegisterBuilder("AudioSceneA", [] {});
        // A later scene that brings its own manager, as a map scene does.
        engine::SceneManager::RegisterBuilder("AudioSceneB", [] {
            engine::GameObject* g = engine::GameObject::Create("AudioManager");
            // Inactive while the component is added and given its sounds, so that it wakes with
            // them already set.
            g->SetActive(false);
            g->AddComponent<AudioManager>()->UseGameSounds();
            g->SetActive(true);
        });
        // A failed assertion in SetUp makes gtest skip the test body, so no test runs without an
        // active scene.
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow("AudioSceneA"));
    }
    // Also resets the catalogue, which SetUp does not do, because one test here runs the
    // catalogue's tower set-up.
    void TearDown() override {
        engine::Engine::Reset();
        engine::Audio::Install(nullptr);
        AudioManager::ResetStatics();
        Assets::TowerDefinitions::CatalogueQueries::Reset();
    }
    // The device reports sounds by id, so clips are translated before being compared with
    // lastPlayed or PlayingOn. The clip is dereferenced and must not be null.
    engine::ClipId Id(const engine::AudioClip* clip) { return device_->IdOf(*clip); }
    static const engine::AudioClip* Clip(const char* name) { return SoundBank::Clip(name); }
    // Init runs on each call, and the instance it leaves is dereferenced unchecked. Tests keep the
    // returned reference only when they need the manager's fields.
    AudioManager& Manager() {
        AudioManager::Init();
        return *AudioManager::instance;
    }
    // Real time moves on by whole frames, as in the game.
    void WaitSeconds(double s) {
        // The cast drops the fraction and the extra frame makes up for it, so at least s seconds
        // pass at 60 frames a second: 0.06 s gives 3.6, cut to 3, plus 1, which is 4 frames or
        // about 0.067 s.
        const int frames = static_cast<int>(s * 60.0) + 1;
        engine::Engine::StepHeadless(frames);
    }

    // Not owned. It is valid from SetUp until TearDown installs a null device.
    engine::NullAudio* device_ = nullptr;
};

TEST_F(AudioManagerTest, WithNoStoredKeysEverythingIsOnAtThreeQuarters) {
    AudioManager& m = Manager();
    EXPECT_EQ(m.gameObject()->name, "AudioManager");
    EXPECT_TRUE(AudioManager::GetSFX());
    EXPECT_TRUE(AudioManager::GetMusic());
    EXPECT_FLOAT_EQ(AudioManager::GetSFXVolume(), 0.75f);
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.75f);
    // The effects volume is applied as the device's master volume, while the music has a level of
    // its own.
    EXPECT_FLOAT_EQ(device_->masterVolume(), 0.75f);
    EXPECT_FLOAT_EQ(device_->musicVolume(), 0.75f);
    EXPECT_TRUE(device_->IsMusicPlaying());
    ASSERT_EQ(m.audioSourceList.size(), 30u);
    for (int i = 0; i < 30; ++i) {
        engine::AudioSource* s = m.audioSourceList[static_cast<size_t>(i)].Get();
        ASSERT_NE(s, nullptr);
        // Source names count from 1 and the list from 0, so index 0 is "AudioSource1".
        EXPECT_EQ(s->gameObject()->name, "AudioSource" + std::to_string(i + 1));
        EXPECT_EQ(s->transform()->parent(), m.transform());
        EXPECT_FALSE(s->loop);
        EXPECT_FALSE(s->isPlaying());
    }
    ASSERT_TRUE(m.musicSource);
    // Effects are silenced through the listener's volume, so the music has to ignore it or it
    // would fall silent with them.
    EXPECT_TRUE(m.musicSource->ignoreListenerVolume);
    EXPECT_TRUE(m.levelMusicList.empty());
    // Reading the settings stores nothing.
    EXPECT_FALSE(engine::Store::Get().HasKey("volumeSFX"));
    EXPECT_FALSE(engine::Store::Get().HasKey("modMusic"));
}

TEST_F(AudioManagerTest, StoredSettingsAreReadAtCreation) {
    auto& store = engine::Store::Get();
    store.SetFloat("volumeSFX", 0.3f);
    store.SetFloat("volumeMusic", 0.5f);
    // In the store, -1 means switched off and 0 switched on. The switch and the volume have
    // separate keys, so the 0.5 above survives the music being off.
    store.SetFloat("modMusic", -1.f);
    Manager();
    EXPECT_FLOAT_EQ(device_->masterVolume(), 0.3f);
    EXPECT_FALSE(AudioManager::GetMusic());
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.5f);
    EXPECT_FALSE(device_->IsMusicPlaying()) << "switched off, the music waits for the switch";
    AudioManager::SetMusic(true);
    EXPECT_TRUE(device_->IsMusicPlaying());
    EXPECT_FLOAT_EQ(device_->musicVolume(), 0.5f);
}

TEST_F(AudioManagerTest, EffectsOffPlayNothingAndSilenceTheListener) {
    Manager();
    AudioManager::SetSFX(false);
    // Zero or anything below it counts as silence here, so the test does not fix the exact level
    // used for off.
    EXPECT_LE(device_->masterVolume(), 0.f);
    // The fallback of 9 is neither the on nor the off value, so a key that was never written fails
    // the check.
    EXPECT_FLOAT_EQ(engine::Store::Get().GetFloat("modSFX", 9.f), -1.f);
    // Compared with the count after three direct calls: PlaySound, OnButton and PlayTowerSound
    // must each be refused before they reach the device.
    const long before = device_->plays;
    AudioManager::PlaySound(Clip("fireHit"));
    AudioManager::OnButton();
    AudioManager::PlayTowerSound(Clip("waterHit"));
    EXPECT_EQ(device_->plays, before);
    // Reactions still take a source; the listener's volume keeps them silent.
    Zorvat::SpawnManager::onWaveClearedE.Raise();
    EXPECT_EQ(device_->plays, before + 1);
    AudioManager::SetSFX(true);
    EXPECT_FLOAT_EQ(device_->masterVolume(), 0.75f);
    AudioManager::PlaySound(Clip("fireHit"));
    EXPECT_EQ(device_->lastPlayed, Id(Clip("fireHit")));
}

TEST_F(AudioManagerTest, MusicOffStopsAtOnceAndOnRestartsTheClip) {
    AudioManager& m = Manager();
    const engine::AudioClip* playing = m.musicSource->clip;
    ASSERT_NE(playing, nullptr);
    const long plays = device_->musicPlays;
    AudioManager::SetMusic(false);
    EXPECT_FALSE(device_->IsMusicPlaying());
    EXPECT_FLOAT_EQ(engine::Store::Get().GetFloat("modMusic", 9.f), -1.f);
    WaitSeconds(0.5);
    EXPECT_FALSE(device_->IsMusicPlaying()) << "nothing starts it again while it is off";
    AudioManager::SetMusic(true);
    EXPECT_TRUE(device_->IsMusicPlaying());
    // Exactly one more start proves two things: the switch started the music once, and the frames
    // stepped while it was off started nothing.
    EXPECT_EQ(device_->musicPlays, plays + 1);
    EXPECT_EQ(m.musicSource->clip, playing);
    EXPECT_FLOAT_EQ(engine::Store::Get().GetFloat("modMusic", 9.f), 0.f);
}

TEST_F(AudioManagerTest, VolumesActAtOnceAndAreStored) {
    Manager();
    AudioManager::SetMusicVolume(0.2f);
    AudioManager::SetSFXVolume(0.4f);
    EXPECT_FLOAT_EQ(device_->musicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(device_->masterVolume(), 0.4f);
    EXPECT_FLOAT_EQ(engine::Store::Get().GetFloat("volumeMusic"), 0.2f);
    EXPECT_FLOAT_EQ(engine::Store::Get().GetFloat("volumeSFX"), 0.4f);
    // Switching off and on keeps the volume.
    AudioManager::SetMusic(false);
    // Off shows as a level of 0 on the device only. The chosen 0.2 is kept apart from it and comes
    // back with the switch.
    EXPECT_FLOAT_EQ(device_->musicVolume(), 0.f);
    AudioManager::SetMusic(true);
    EXPECT_FLOAT_EQ(device_->musicVolume(), 0.2f);
    EXPECT_FLOAT_EQ(AudioManager::GetMusicVolume(), 0.2f);
}

TEST_F(AudioManagerTest, TheThirtyFirstEffectReplacesTheFirstSource) {
    AudioManager& m = Manager();
    const auto clips = SoundBank::Clips();
    // All 31 calls fall in the same frame, so the clips must differ, or the 50 ms rule would
    // refuse the repeats. Clips 0 to 29 fill sources 0 to 29 in order; clip 30 finds none free and
    // takes source 0.
    for (size_t i = 0; i < 31; ++i) AudioManager::PlaySound(&clips[i]);
    EXPECT_EQ(m.audioSourceList[0]->clip, &clips[30]);
    // The test relies on the device's voice numbers matching the indices of the source list, here
    // and when voice 7 is stopped below.
    EXPECT_EQ(device_->PlayingOn(0), Id(&clips[30]));
    for (size_t i = 1; i < 30; ++i) {
        EXPECT_EQ(m.audioSourceList[i]->clip, &clips[i]);
        EXPECT_TRUE(m.audioSourceList[i]->isPlaying());
    }
    // A source that has finished is free again, the first such one taken.
    device_->Stop(7);
    // Clip 40 has not been played yet, so neither the copy limit nor the 50 ms rule can refuse it.
    AudioManager::PlaySound(&clips[40]);
    EXPECT_EQ(m.audioSourceList[7]->clip, &clips[40]);
}

TEST_F(AudioManagerTest, OneClipPlaysAtMostFourCopiesAndNotTwiceIn50Ms) {
    Manager();
    const engine::AudioClip* hit = Clip("arrowHit");
    const long before = device_->plays;
    AudioManager::PlaySound(hit);
    AudioManager::PlaySound(hit);  // the same frame: too soon
    EXPECT_EQ(device_->plays, before + 1);
    // One copy is already playing. The first three of these five tries bring it to four and the
    // last two are refused, although enough time has passed for each.
    for (int i = 0; i < 5; ++i) {
        WaitSeconds(0.06);
        AudioManager::PlaySound(hit);
    }
    EXPECT_EQ(device_->plays, before + 4) << "four copies at once, no more";
    // Ends one of the four copies, leaving three, so the next call is allowed again. The wait that
    // follows rules out the 50 ms limit as a cause.
    device_->Stop(0);
    WaitSeconds(0.06);
    AudioManager::PlaySound(hit);
    EXPECT_EQ(device_->plays, before + 5);
}

TEST_F(AudioManagerTest, ASecondManagerFromALaterSceneRemovesItself) {
    AudioManager& first = Manager();
    AudioManager::SetMusicVolume(0.4f);
    const long musicPlays = device_->musicPlays;
    // The load is requested here and takes effect in the frames stepped next, so the scene name is
    // checked before anything is concluded about the managers.
    ASSERT_TRUE(engine::SceneManager::LoadScene("AudioSceneB"));
    WaitSeconds(0.1);
    EXPECT_EQ(engine::SceneManager::ActiveSceneName(), "AudioSceneB");
    // The first manager must outlive the scene it was made in; comparing addresses shows that the
    // newcomer did not take over the instance.
    EXPECT_EQ(AudioManager::instance, &first);
    EXPECT_EQ(engine::FindObjectsOfType<AudioManager>().size(), 1u);
    EXPECT_TRUE(device_->IsMusicPlaying());
    EXPECT_EQ(device_->musicPlays, musicPlays) << "the music goes on uninterrupted";
    EXPECT_FLOAT_EQ(device_->musicVolume(), 0.4f);
    EXPECT_EQ(first.audioSourceList.size(), 30u);
    AudioManager::PlaySound(Clip("waterHit"));
    EXPECT_EQ(device_->lastPlayed, Id(Clip("waterHit")));
}

TEST_F(AudioManagerTest, MatchEventsPlayTheirSounds) {
    Manager();
    struct Case {
        const char* clip;
        std::function<void()> raise;
    };
    // Stays null. The tower events are raised with it, so the manager's handlers must choose their
    // sound without reading the tower.
    Zorvat::UnitTower* tower = nullptr;
    const std::vector<Case> cases = {
        {"newWaveSound", [] { Zorvat::SpawnManager::onNewWaveE.Raise(3); }},
        {"waveClearedSound", [] { Zorvat::SpawnManager::onWaveClearedE.Raise(); }},
        {"gameWonSound", [] { Tessik::GameControl::onGameOverE.Raise(true); }},
        {"gameLostSound", [] { Tessik::GameControl::onGameOverE.Raise(false); }},
        {"towerSoldSound", [&] { Zorvat::UnitTower::onSoldE.Raise(tower); }},
        {"towerUpgradedSound", [&] { Zorvat::UnitTower::onUpgradedE.Raise(tower); }},
        {"towerConstructingSound", [&] { Zorvat::UnitTower::onConstructionStartE.Raise(tower); }},
        {"towerConstructedSound", [&] { Zorvat::UnitTower::onConstructionCompleteE.Raise(tower); }},
        {"gainInterestSound", [] { Tessik::GameControl::onInterestE.Raise(); }},
        {"gainManaSound", [] { Tessik::GameControl::onManaE.Raise(1); }},
        {"gainWaterSound", [] { Zorvat::ZorLogic::onGainElementE.Raise(0); }},
        {"gainFireSound", [] { Zorvat::ZorLogic::onGainElementE.Raise(1); }},
        {"gainNatureSound", [] { Zorvat::ZorLogic::onGainElementE.Raise(2); }},
        {"gainEarthSound", [] { Zorvat::ZorLogic::onGainElementE.Raise(3); }},
        {"gainLightSound", [] { Zorvat::ZorLogic::onGainElementE.Raise(4); }},
        {"gainDarknessSound", [] { Zorvat::ZorLogic::onGainElementE.Raise(5); }},
        {"gameStartSound", [] { AudioManager::OnGameStart(); }},
        {"gainGoldSound", [] { AudioManager::OnGainGold(); }},
        {"onButtonSound", [] { AudioManager::OnButton(); }},
    };
    for (const Case& c : cases) {
        const long before = device_->plays;
        // The checks follow with no frame between, so a reaction has to play its sound within the
        // raise itself, and exactly once.
        c.raise();
        EXPECT_EQ(device_->plays, before + 1) << c.clip;
        EXPECT_EQ(device_->lastPlayed, Id(Clip(c.clip))) << c.clip;
        device_->Stop(-1);
    }
    const long before = device_->plays;
    // The values just below and just above the valid range, to catch a bound that is off by one at
    // either end.
    Zorvat::ZorLogic::onGainElementE.Raise(-1);
    Zorvat::ZorLogic::onGainElementE.Raise(6);
    EXPECT_EQ(device_->plays, before) << "an element outside 0..5 plays nothing";
    Tessik::GameControl::onManaE.Raise(0);
    EXPECT_EQ(device_->plays, before) << "mana set, not gained";
    // A reaction whose clip is not set plays nothing.
    AudioManager::instance->waveClearedSound = nullptr;
    Zorvat::SpawnManager::onWaveClearedE.Raise();
    EXPECT_EQ(device_->plays, before);
    // Gone, the manager no longer listens.
    engine::GameObject::Destroy(AudioManager::instance->gameObject());
    // A frame is stepped so that the destruction has taken effect before the instance and the
    // subscriptions are checked.
    engine::Engine::StepHeadless();
    EXPECT_EQ(AudioManager::instance, nullptr);
    // A handler left behind would be called on a destroyed manager at the next raise.
    EXPECT_FALSE(Zorvat::SpawnManager::onNewWaveE.HasSubscribers());
}

// The catalogue set-up hands every tower type its own two clips.
TEST_F(AudioManagerTest, EveryTowerTypeGetsItsHitAndAbilitySounds) {
    Manager();
    for (int type = 0; type < Assets::TowerDefinitions::kTowerTypeCount; ++type) {
        auto* tower = engine::GameObject::Create("t")->AddComponent<Zorvat::UnitTower>();
        tower->type = static_cast<Assets::TowerDefinitions::_TowerType>(type);
        tower->level = 1;
        Assets::TowerDefinitions::ZorTowerSetup::GetTowerStats(*tower);
        std::string name(Assets::TowerDefinitions::kTowerTypeNames[static_cast<size_t>(type)]);
        // Clip names are the type's name with a small first letter plus "Hit" or "AB". The cast to
        // unsigned char is needed because std::tolower is undefined for negative values other than
        // EOF.
        name[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(name[0])));
        // The clips for this type are spelled wholly in small letters, so lowering the first
        // letter is not enough.
        if (name == "flameThrower") name = "flamethrower";
        EXPECT_EQ(tower->HitSound, Clip((name + "Hit").c_str())) << name;
        EXPECT_EQ(tower->AbilitySound, Clip((name + "AB").c_str())) << name;
    }
    auto* odd = engine::GameObject::Create("odd")->AddComponent<Zorvat::UnitTower>();
    // Valid types run from 0 to 43, so 44 is the first value outside them.
    odd->type = static_cast<Assets::TowerDefinitions::_TowerType>(44);
    const engine::AudioClip* before = Clip("laserHit");
    // A known clip set beforehand, so that both clearing the field and overwriting it with another
    // sound would show.
    odd->HitSound = before;
    AudioManager::GetSounds(*odd);
    EXPECT_EQ(odd->HitSound, before) << "a type outside the 44 keeps its sounds";
}

TEST_F(AudioManagerTest, TheMusicMovesToTheNextTrackAndWraps) {
    AudioManager& m = Manager();
    ASSERT_EQ(m.musicList.size(), 3u);
    // The opening track is not assumed to be the first in the list; its position is looked up
    // further down.
    std::vector<const engine::AudioClip*> heard = {m.musicSource->clip};
    for (int i = 0; i < 4; ++i) {
        // The manager has one frame to notice that the track has ended and to start the next.
        device_->FinishMusic();
        engine::Engine::StepHeadless();
        EXPECT_TRUE(device_->IsMusicPlaying());
        heard.push_back(m.musicSource->clip);
    }
    // The design plays the current track, then moves on: the first track is heard twice.
    const auto& l = m.musicList;
    const size_t start = static_cast<size_t>(std::find(l.begin(), l.end(), heard[0]) - l.begin());
    // If the opening track were not in the list, find would return the end and start would be 3,
    // past the last index.
    ASSERT_LT(start, l.size());
    EXPECT_EQ(heard[1], l[start]);
    // With start at 2, the tracks heard are 2, 2, 0, 1, 2; the modulo takes the step past the last
    // track back to 0.
    EXPECT_EQ(heard[2], l[(start + 1) % 3]);
    EXPECT_EQ(heard[3], l[(start + 2) % 3]);
    EXPECT_EQ(heard[4], l[start]);
    m.shuffle = true;
    for (int i = 0; i < 6; ++i) {
        device_->FinishMusic();
        engine::Engine::StepHeadless();
        // A shuffled pick cannot be predicted here, so the test asks only that it comes from the
        // list.
        EXPECT_NE(std::find(l.begin(), l.end(), m.musicSource->clip), l.end());
    }
}

TEST_F(AudioManagerTest, LateWavesPlayTheirOwnPiece) {
    AudioManager& m = Manager();
    // Waves 46 to 55 are ten waves, counting both ends: 55 - 10 + 1 = 46.
    EXPECT_EQ(AudioManager::LateWave(), 46);  // Classic: the last ten of 55 scripted waves
    // Wave 45 is the last one that must leave the ordinary music alone; the next raise, at 46,
    // must change the piece at once.
    Zorvat::SpawnManager::onNewWaveE.Raise(AudioManager::LateWave() - 1);
    EXPECT_NE(m.musicSource->clip, SoundBank::Music(SoundBank::kLateMusic));
    Zorvat::SpawnManager::onNewWaveE.Raise(AudioManager::LateWave());
    EXPECT_EQ(m.musicSource->clip, SoundBank::Music(SoundBank::kLateMusic));
    const long plays = device_->musicPlays;
    Zorvat::SpawnManager::onNewWaveE.Raise(AudioManager::LateWave() + 1);
    EXPECT_EQ(device_->musicPlays, plays) << "already playing: not started again";
}

}  // namespace
