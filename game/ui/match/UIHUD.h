// The head-up display of a match: lives, gold, the current wave with its creep type and
// ability, the countdown to the next wave, the interest bar, the score counting towards the real
// one, the game-mode label, and the buttons for the next wave, fast-forward, the wave panels and
// pause.
#pragma once
#include <vector>

#include "engine/event/Event.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Text;
class Slider;
class Image;
}  // namespace engine::ui

namespace ZORVAT_UI {

class UIHUD : public UIPanel, public Zorvat::SceneSingleton<UIHUD> {
  public:
    engine::ui::Text* lbLife = nullptr;
    engine::ui::Text* lbLifeLoss = nullptr;     // "-1" beside the counter after a leak
    std::vector<engine::ui::Image*> leakEdges;  // the screen's red edges after a leak
    engine::ui::Text* lbWave = nullptr;
    std::vector<engine::ui::Text*> lbRscList;
    engine::ui::Slider* interestSlider = nullptr;
    engine::ui::Text* lbInterestTimer = nullptr;
    engine::GameObject* scoreObj = nullptr;
    engine::ui::Text* lbScore = nullptr;
    bool useScoreIcon = true;
    engine::ui::Image* lbTimerScreen = nullptr;
    engine::ui::Text* lbTimer = nullptr;
    UIButton butSpawn;
    UIButton butFF;
    UIButton butSpawnInfo;
    UIButton butWaveList;  // opens the overview of every wave
    UIButton butPause;
    engine::ui::Text* lbGameMode = nullptr;
    engine::ui::Text* lbDifficulty = nullptr;
    engine::ui::Text* lbSpeed = nullptr;  // "x1", "x2.5": what fast-forward runs at
    float score = 0.f;

    // Builds the HUD's widgets under the canvas.
    static UIHUD* Create(engine::GameObject* canvas);

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

    void OnLife(int value);
    void OnNewWave(int waveID);
    void OnEnableSpawn();
    void OnResourceChanged();
    void OnLoad();
    void UpdateWaveButton(int w, int a);

    void OnSpawnButton();
    void OnFFButton();
    void OnPauseMenuButton();
    void OnSpawnInfoButton(engine::GameObject* obj, int pointerID);
    void OnWaveListButton();

    static void CancelFastForward();
    static bool IsFastForward();

  private:
    engine::Routine ScoreRoutine();
    // A lost life: the counter flashes, "-N" floats off it and the screen's edges pulse red.
    engine::Routine LeakRoutine();
    engine::Scheduler::RoutineId leakRoutine_{};
    void SetFFIcon(bool on);
    engine::Event<int>::Token lifeToken_ = 0, newWaveToken_ = 0;
    engine::Event<>::Token enableToken_ = 0, loadToken_ = 0;
    engine::Event<std::vector<int>>::Token rscToken_ = 0;
};

}  // namespace ZORVAT_UI
