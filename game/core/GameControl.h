// The controller of one running match: state, lives, mana, interest, clock, the end sequences
// and scene changes out of the match.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "engine/render/Color.h"
#include "game/meta/GameResult.h"
#include "game/persistence/GameScore.h"
#include "game/types/GameModeEnum.h"
#include "game/types/MatchTypes.h"
#include "game/types/SceneSingleton.h"
#include "game/types/TowerType.h"

namespace Zorvat {
class UnitCreep;
}

namespace Tessik {

using Zorvat::UnitCreep;

class GameControl : public engine::Component, public Zorvat::SceneSingleton<GameControl> {
  public:
    // Scene values (constructor defaults).
    int campaignID = 0;
    bool extraCreepHP = false;
    Zorvat::_GameMode gameMode = Zorvat::_GameMode::Classic;
    bool devMode = true;
    bool gameStarted = false;
    _GameState gameState = _GameState::Play;
    bool playerWon = false;
    int levelID = 1;
    bool capLife = false;
    int playerLifeCap = 0;
    int playerLife = 10;
    bool enableLifeGen = false;
    int lifeRegenRate = 0;
    int mana = 0;
    int startMana = 0;
    float sellTowerRefundRatio = 0.5f;
    bool resetTargetAfterShoot = true;
    std::string nextScene;
    std::string mainMenu;
    bool loadAudioManager = false;
    float timeStep = 0.015f;
    engine::Transform* thisT = nullptr;
    float interestTimer = 99.f;
    float interestDuration = 15.f;
    int interestGained = 0;
    bool HasLostALife = false;
    Zorvat::GameScore gameScoreInstance;

    using GameMessageHandler = engine::Event<std::string>::Handler;
    using GameOverHandler = engine::Event<bool>::Handler;
    using GameWonHandler = engine::Event<Zorvat::GameResult>::Handler;
    using LifeHandler = engine::Event<int>::Handler;
    using ManaHandler = engine::Event<int>::Handler;
    using InterestHandler = engine::Event<>::Handler;
    using TowerTypeAddedHandler = engine::Event<std::vector<int>>::Handler;
    static inline engine::Event<std::string> onGameMessageE;
    static inline engine::Event<bool> onGameOverE;
    static inline engine::Event<Zorvat::GameResult> onGameWonE;
    static inline engine::Event<int> onLifeE;
    static inline engine::Event<int> onManaE;
    static inline engine::Event<> onInterestE;
    static inline engine::Event<std::vector<int>> onTowerTypeAddedE;
    static inline bool enableSaveLoad = false;
    static inline int TrickeryClones = 0;
    static inline int ActiveTowerCount = 0;
    static inline int TowerMaxCount = 0;
    static inline float gameDuration = 0.f;
    static inline uint32_t maskTower = 0;
    static inline uint32_t maskCreep = 0;

    // The game's physics layers (numbered in MatchTypes.h); shoot objects do not collide with
    // each other.
    static constexpr int kLayerCreep = Zorvat::Layer::Creep;
    static constexpr int kLayerCreepF = Zorvat::Layer::CreepF;
    static constexpr int kLayerTower = Zorvat::Layer::Tower;
    static constexpr int kLayerShootObject = Zorvat::Layer::ShootObject;
    static constexpr int kLayerPlatform = Zorvat::Layer::Platform;
    static constexpr int kLayerTerrain = Zorvat::Layer::Terrain;
    static constexpr int kLayerUI = Zorvat::Layer::UI;
    // The colour of the lives a leaking creep costs, floating up where it left the path.
    static constexpr engine::Color kLeakText{255, 70, 70, 255};

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

    static void DisplayMessage(const std::string& msg);
    static int GetCampaignID();
    static int GetLevelID();
    static bool IsGameStarted();
    static bool IsGameOver();
    static _GameState GetGameState();
    static void PlayerHasWon();
    static bool HasPlayerWon();
    static int GetPlayerLife();
    static void SetPlayerLife(int val);
    static int GetPlayerLifeCap();
    static void GainLife(int value);
    static int GetMana();
    static int GetStartMana();
    static int GetTotalMana();
    static void SetMana(int val);
    static void SetStartMana(int value);
    static void GainMana(int val);
    static void RandomModeDelayGainElement();
    static bool ResetTargetAfterShoot();
    static void SetInterestTimer(float val);
    static float GetInterestTimer();
    static float GetInterestDuration();
    static void OnUnitReachDestination(UnitCreep* unit);
    // The arrival rule for a creep of the given life cost.
    static void OnUnitReachDestination(int lifeCost);
    static void SetTowerMaxCount();
    static void SetTypes(Assets::TowerDefinitions::_TowerType type);
    static void CheckAchievements();
    static int GetPlayerNetWorth();
    static int GetAllTowerSellValue();
    static float GetGameDuration();
    static void SetGameDuration(float dur);
    static void StartGame();
    static Zorvat::GameScore GetGameScore();
    static void GameWon();
    static void PauseGame();
    static void ResumeGame();
    static uint32_t TowerMask() { return maskTower; }
    static uint32_t CreepMask() { return maskCreep; }
    // The component T of every creep (creep mask) or tower (tower mask) within range, in game
    // units; any other mask finds nothing. Defined in GameControlQueries.h.
    template <typename T>
    static std::vector<T*> GetUnitWithinRange(const glm::vec3& pos, uint32_t mask, float range,
                                              float rangeMin, bool debug);
    static void LoadNextScene();
    static void LoadMainMenu();
    static void RestartScene();
    static void Load(const std::string& levelName);

    // The map index chosen in the front-end (0 Grove ... 4 Ice).
    static inline int selectedMap = 0;

    // Resets the per-match counters (also done at every controller creation).
    static void ResetMatchCounters();

  private:
    static void RegisterScenePlacedTowers();
    engine::Routine InterestRoutine();
    engine::Routine LossSequence();
    engine::Routine WinSequence();
    engine::Routine RandomPickRoutine();
    static bool PlayerCanChangeState();
};

}  // namespace Tessik
