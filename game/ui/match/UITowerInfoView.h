// The match's tower encyclopaedia: every catalogue type as a grid of icons, dimmed when the
// player cannot make it yet, with a filter row (element, role); a tap opens the tower card. The
// match waits while it is open. Opened from its HUD button (I).
#pragma once
#include <string>
#include <vector>

#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace ZORVAT_UI {

class TowerIcon;

class UITowerInfoView : public UIPanel, public Zorvat::SceneSingleton<UITowerInfoView> {
  public:
    std::vector<TowerIcon*> TowerIcons;
    bool isActive = false;
    UIButton buttonOpen, buttonClose;
    std::vector<UIButton> filterButtons;  // all, the six elements, splash, slow, support
    int filter = 0;

    static UITowerInfoView* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    static bool IsActive();
    static void ShowTowerDetails(int number);
    // Only the cells the filter keeps stay in the grid.
    void SetFilter(int f);
    static bool Keeps(int filter, int number);
    // The dimming rule of the match: Arrow and Cannon always, others with all their elements.
    static float CellAlpha(int number);

  private:
    bool pausedIt_ = false;
};

}  // namespace ZORVAT_UI
