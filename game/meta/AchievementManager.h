// Achievement tracking: keeps the player's achievements and tower build records for the whole
// run, listens to the match's events, evaluates the catalogue's conditions, stores every unlock
// at once and announces it. The component carries the handlers; the two lists are static.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/event/Event.h"
#include "game/meta/Achievement.h"
#include "game/meta/GameResult.h"
#include "game/meta/TowerAchievement.h"
#include "game/types/Difficulty.h"
#include "game/types/GameModeEnum.h"
#include "game/types/SceneSingleton.h"
#include "game/types/TowerType.h"

namespace ZORVAT_UI {
class AchievementIcon;
}

namespace Zorvat {

class UnitTower;

class AchievementManager : public engine::Component,
                           public Zorvat::SceneSingleton<AchievementManager> {
  public:
    using _TowerType = Assets::TowerDefinitions::_TowerType;
    using AchievementHandler = engine::Event<const IAchieveable&>::Handler;
    static inline engine::Event<const IAchieveable&> onAchievementE;
    static constexpr const char* AchievementKey = "Ach_";
    static constexpr const char* TowerKey = "Tow_";
    static inline std::vector<Achievement> Achievements;
    static inline std::vector<TowerAchievement> Towers;

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static bool ShouldProcess();
    static bool ShouldCheckWinAchievements(_GameMode mode);
    static bool HasWonClassicMode();
    static bool HasWonExpressMode();
    static GameResult& SetCommonGameResultValues(GameResult& game);
    static Achievement* GetAchievement(int number);
    static TowerAchievement* GetTowerAchievement(_TowerType type);
    static bool HasUnlockedTowerWithDifficulty(_TowerType type, _Difficulty difficulty);
    static void UnlockAchievement(int number, int difficulty);
    void EvaluateCondition(int number, int difficulty, const GameResult& game);
    void ProcessScoreAchivements(int difficulty, GameResult& game);

    void LoadAchievements();
    void LoadTowerAchievements();
    void ResetAchievements();
    void ResetTowerAchievements();
    // Locks every achievement and tower record, in one store transaction.
    static void ResetUserAchievements();

    // Runs body with its unlocks stored in one store transaction, all or none, and announced
    // once they are stored (an evaluation that unlocks several at once). Nests.
    static void Together(const std::function<void()>& body);

    // The achievement screens' icons, each set up from its achievement: opaque with its stars
    // when unlocked, at 20 % opacity without stars when locked. Defined with the icons, in the
    // front end.
    static std::vector<ZORVAT_UI::AchievementIcon*> SetupAchievementIcons(
        const std::vector<ZORVAT_UI::AchievementIcon*>& icons);

    // Builds and loads the lists if no manager has yet in this run (the achievement screens).
    static void EnsureLoaded();
    // Back to program start: empty lists, no subscribers (tests).
    static void ResetState();

    // The handlers of the match's events.
    void OnNewTower(UnitTower* tower);
    void OnEvaluateWinConditions(GameResult game);
    void OnEvaluateNumberOfClones();
    void OnEvaluateDamageTypes(const std::vector<int>& list);
    void OnEvaluateVariousTypes(float playTime);

  private:
    static void BuildItems();
    // An unlock stored, to be announced: an achievement, or a tower record (quiet for Periodic).
    struct Pending {
        bool tower = false;
        int number = 0;
        int difficulty = 0;
    };
    static void Announce(const Pending& p);
    static inline int batchDepth_ = 0;
    static inline std::vector<Pending> pending_;
    void EvaluateCategory(acCategory category, int difficulty, const GameResult& game);

    struct Tokens {
        int newTower = 0, updateTower = 0, gameWon = 0, trickedOut = 0, towerTypes = 0,
            beatWave = 0;
    } tokens_;
    bool subscribed_ = false;
};

}  // namespace Zorvat
