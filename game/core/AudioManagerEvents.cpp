// The audio manager's reactions to the match's events, and its tower-sound hooks of the
// catalogue: here rather than in audio/, which sits below the folders that raise the events.
#include <array>

#include "game/audio/AudioManager.h"
#include "game/audio/SoundBank.h"
#include "game/catalogue/CatalogueQueries.h"
#include "game/core/GameControl.h"
#include "game/core/ModeTemplate.h"
#include "game/core/ZorLogic.h"
#include "game/core/ZorMode.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"

namespace Tessik {

namespace {

// The handle that each Subscribe call returned, one per event, kept so that UnsubscribeEvents can
// detach exactly these handlers.
struct Subscriptions {
    int newWave = 0, waveCleared = 0, gameOver = 0, sold = 0, upgraded = 0, constructing = 0,
        constructed = 0, interest = 0, element = 0, mana = 0;
};
// One set for the whole process, not one per AudioManager. Subscribing twice without an
// UnsubscribeEvents in between would overwrite the handles, and the first handlers could no longer
// be removed through them.
Subscriptions g_subs;

}  // namespace

// The wave number from which the late music plays, nine below the scripted wave count of the
// current mode. With a count of 55 it is 46.
int AudioManager::LateWave() {
    return Assets::GameModes::ModeTemplate::ScriptedWaveCount(Zorvat::ZorMode::InExpressMode()) - 9;
}

// Ties each match event to a clip. The handlers hold no pointer to the manager: they look up the
// instance when the event fires and do nothing while there is none.
void AudioManager::SubscribeEvents() {
    using Field = Clip AudioManager::*;
    // Makes a handler for an event without arguments. It captures which member to play, not the
    // clip, so the clip is read from the instance at the moment of the event.
    auto play = [](Field field) {
        return [field] {
            if (instance) instance->_PlaySound(instance->*field);
        };
    };
    // The same for tower events; the tower itself is ignored, so the clip does not depend on its
    // type.
    auto tower = [](Field field) {
        return [field](Zorvat::UnitTower*) {
            if (instance) instance->_PlaySound(instance->*field);
        };
    };
    using Zorvat::SpawnManager;
    using Zorvat::UnitTower;
    g_subs.newWave = SpawnManager::onNewWaveE.Subscribe([](int wave) {
        if (!instance) return;
        instance->_PlaySound(instance->newWaveSound);
        // Asked for again on each wave from the late one on, not only on the first.
        if (wave >= LateWave()) PlayTrack(SoundBank::kLateMusic);
    });
    g_subs.waveCleared =
        SpawnManager::onWaveClearedE.Subscribe(play(&AudioManager::waveClearedSound));
    g_subs.gameOver = GameControl::onGameOverE.Subscribe([](bool won) {
        if (instance) instance->_PlaySound(won ? instance->gameWonSound : instance->gameLostSound);
    });
    g_subs.sold = UnitTower::onSoldE.Subscribe(tower(&AudioManager::towerSoldSound));
    g_subs.upgraded = UnitTower::onUpgradedE.Subscribe(tower(&AudioManager::towerUpgradedSound));
    g_subs.constructing =
        UnitTower::onConstructionStartE.Subscribe(tower(&AudioManager::towerConstructingSound));
    g_subs.constructed =
        UnitTower::onConstructionCompleteE.Subscribe(tower(&AudioManager::towerConstructedSound));
    g_subs.interest = GameControl::onInterestE.Subscribe(play(&AudioManager::gainInterestSound));
    // Beyond the design's table: mana gained (a value of 0 only reports a set).
    g_subs.mana = GameControl::onManaE.Subscribe([](int gained) {
        if (instance && gained >= 1) instance->_PlaySound(instance->gainManaSound);
    });
    g_subs.element = Zorvat::ZorLogic::onGainElementE.Subscribe([](int element) {
        // The element becomes an array index below, so a value outside 0 to 5 has to be dropped
        // first.
        if (!instance || element < 0 || element > 5) return;
        // The order here is the element numbering: element 3 plays the earth clip. Reordering the
        // entries would swap sounds without any error.
        const std::array<Clip, 6> gains = {instance->gainWaterSound,  instance->gainFireSound,
                                           instance->gainNatureSound, instance->gainEarthSound,
                                           instance->gainLightSound,  instance->gainDarknessSound};
        instance->_PlaySound(gains[static_cast<size_t>(element)]);
    });
    using Assets::TowerDefinitions::CatalogueQueries;
    // These two are single hooks, not events: assigning one replaces whatever it held, and no
    // handle is kept for it.
    CatalogueQueries::playTowerSound = [](const engine::AudioClip* c) { PlayTowerSound(c); };
    CatalogueQueries::getSounds = [](Zorvat::UnitTower& t) { GetSounds(t); };
}

// The counterpart of SubscribeEvents; an event added there needs its own line here, or its handler
// stays attached.
void AudioManager::UnsubscribeEvents() {
    using Zorvat::SpawnManager;
    using Zorvat::UnitTower;
    SpawnManager::onNewWaveE.Unsubscribe(g_subs.newWave);
    SpawnManager::onWaveClearedE.Unsubscribe(g_subs.waveCleared);
    GameControl::onGameOverE.Unsubscribe(g_subs.gameOver);
    UnitTower::onSoldE.Unsubscribe(g_subs.sold);
    UnitTower::onUpgradedE.Unsubscribe(g_subs.upgraded);
    UnitTower::onConstructionStartE.Unsubscribe(g_subs.constructing);
    UnitTower::onConstructionCompleteE.Unsubscribe(g_subs.constructed);
    GameControl::onInterestE.Unsubscribe(g_subs.interest);
    GameControl::onManaE.Unsubscribe(g_subs.mana);
    Zorvat::ZorLogic::onGainElementE.Unsubscribe(g_subs.element);
    g_subs = {};
    using Assets::TowerDefinitions::CatalogueQueries;
    // From here on both hooks are null, so a caller has to test them before a call.
    CatalogueQueries::playTowerSound = nullptr;
    CatalogueQueries::getSounds = nullptr;
}

}  // namespace Tessik
