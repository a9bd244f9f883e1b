// The second play panel: the difficulty, the Rush, Chaos and Random modifiers and the
// development ("god") switch, and the start of the match.
#pragma once
#include <vector>

#include "engine/render/Color.h"
#include "engine/routine/Routine.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Text;
}

namespace ZORVAT_UI {

class UIM_Play2 : public UIPanel, public Zorvat::SceneSingleton<UIM_Play2> {
  public:
    UIButton diffultyButton;  // cycles through the difficulties
    static inline int currentDiffIndex = 0;
    std::vector<UIButton> diffButtonList;  // index = _Difficulty
    engine::ui::Text* lbDiff = nullptr;
    static inline bool rushMode = false;
    UIButton buttonRush;
    static inline bool chaosMode = false;
    UIButton buttonChaos;
    static inline bool randomMode = false;
    UIButton buttonRandom;
    static inline bool godMode = false;
    UIButton buttonGod;
    UIButton buttonStart, buttonBack;
    engine::GameObject* tutorialNoteObj = nullptr;
    engine::ui::Text* lbMap = nullptr;
    engine::ui::Text* lbMode = nullptr;

    static constexpr int kDifficultyCount = 5;
    static const char* DifficultyLabel(int d);
    static const char* DifficultyDescription(int d);
    static engine::Color DifficultyColor(int d);

    static UIM_Play2* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    // The play setup's choices back to the program's start (tests).
    static void ResetChoices();

    void OnDiffCycle();
    void OnDiffButton(engine::GameObject* pressed, int pointerId);
    void OnRush();
    void OnChaos();
    void OnRandom();
    void OnGod();
    void OnStart();
    void UpdateTutorialNote();

  private:
    void ShowDifficulty();
    void ShowFlag(UIButton& b, bool on);
    engine::Routine StartRoutine_();
    bool shown_ = false;
    bool starting_ = false;
};

}  // namespace ZORVAT_UI
