// The short pop-up that reports the score of a cleared wave.
#pragma once
#include "game/persistence/GameScore.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Text;
}

namespace ZORVAT_UI {

// The static Show is the way in and works on the scene's single instance; without one, or in the
// campaign, it does nothing.
class UIScoreDisplay : public UIPanel, public Zorvat::SceneSingleton<UIScoreDisplay> {
  public:
    engine::ui::Text* labelWave = nullptr;
    engine::ui::Text* labelBaseScore = nullptr;
    // Shows the difficulty multiplier, not a score.
    engine::ui::Text* labelBaseBonus = nullptr;
    engine::ui::Text* labelCleanBonus = nullptr;
    engine::ui::Text* labelSpeedBonus = nullptr;
    engine::ui::Text* labelTotalScore = nullptr;

    static UIScoreDisplay* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    static void Show(const Zorvat::WaveScore& score);

  private:
    engine::Routine ShowRoutine();
    // Zero means not subscribed yet; OnEnable tests it so that repeated activations subscribe
    // once.
    int token_ = 0;
};

}  // namespace ZORVAT_UI
