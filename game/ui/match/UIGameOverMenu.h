// The end-of-match screen: the final score breakdown, the match report, and the continue,
// restart and main-menu actions.
#pragma once
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Text;
}

namespace ZORVAT_UI {

class UIGameOverMenu : public UIPanel, public Zorvat::SceneSingleton<UIGameOverMenu> {
  public:
    engine::ui::Text* txtTitle = nullptr;
    engine::ui::Text* lbScore = nullptr;
    engine::ui::Text* lbNetworth = nullptr;
    engine::ui::Text* lbSpeed = nullptr;
    engine::ui::Text* lbBossBonus = nullptr;
    engine::ui::Text* lbTotalScore = nullptr;
    UIButton buttonContinue, buttonRestart, buttonMenu, buttonReport;
    static inline bool isOn = true;

    static UIGameOverMenu* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Show(bool playerWon);
    static void Hide();

    void OnContinueButton();
    void OnRestartButton();
    void OnMainMenuButton();
    void OnReportButton();

    // Whole numbers with English thousands separators: 1234567 -> "1,234,567".
    static std::string Grouped(long value);
};

}  // namespace ZORVAT_UI
