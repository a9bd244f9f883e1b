// The match report screen: lives, gold and net worth over the waves with the boss summons and
// element gains marked, the score per wave in its parts, damage and kills by tower type, the
// leaks per wave, and the match's numbers; saved as a PNG from the window's last frame. Opened
// from the game-over menu, the pause menu (the match so far) and the extras' stored reports.
#pragma once
#include <string>
#include <vector>

#include "game/meta/MatchReport.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace ZORVAT_UI {

class UILineChart;
class UIBarChart;

class UIMatchReport : public UIPanel, public Zorvat::SceneSingleton<UIMatchReport> {
  public:
    static constexpr int kTowerRows = 9;  // tower types shown, by damage
    static constexpr int kLeakRows = 5;   // the worst leaking waves listed

    engine::ui::Text* txtTitle = nullptr;
    engine::ui::Text* txtSubtitle = nullptr;
    engine::ui::Text* txtMessage = nullptr;  // feedback of the save
    engine::ui::Text* txtNumbers = nullptr;
    engine::ui::Text* txtLeaks = nullptr;
    engine::ui::Text* txtTowersMore = nullptr;
    UILineChart* chartLines = nullptr;
    UIBarChart* chartScore = nullptr;
    UIBarChart* chartDamage = nullptr;
    UIBarChart* chartKills = nullptr;
    UIBarChart* chartLeaks = nullptr;
    std::vector<engine::ui::Image*> towerIcons;  // one a row of the damage chart
    std::vector<engine::ui::Text*> towerNames;
    UIButton buttonSave, buttonClose;

    static UIMatchReport* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Show(const Zorvat::MatchReport& report);
    static void Hide();
    static bool IsActive();
    // The report shown last.
    const Zorvat::MatchReport& Shown() const { return report_; }

    // Writes the window's next frame as a PNG into SaveFolder() and says where.
    void OnSaveButton();
    // The "reports" folder beside the store file (or the default data folder; else the
    // working folder).
    static std::string SaveFolder();

    // Lines of the numbers block, for the screen and tests.
    static std::string NumbersText(const Zorvat::MatchReport& r);

  private:
    void Fill();
    void ShowSaved(bool ok, const std::string& message);
    Zorvat::MatchReport report_;
    bool active_ = false;
    unsigned long shownFrame_ = 0;
};

}  // namespace ZORVAT_UI
