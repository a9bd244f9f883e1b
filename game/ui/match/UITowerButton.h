// The tower action panel: a ring of buttons around the selected tower (upgrade, combine with
// one of six elements, sell). A first tap previews with the cost, a second tap acts on every
// selected tower.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace Zorvat {
class UnitTower;
}

namespace ZORVAT_UI {

class UITowerButton : public UIPanel, public Zorvat::SceneSingleton<UITowerButton> {
  public:
    static constexpr int kUpgrade = 0, kSell = 7;
    engine::ui::RectTransform* selectHightlight = nullptr;
    engine::Transform* buttonsRootT = nullptr;
    std::vector<UIButton> buttonList;
    int currentButtonID = -1;
    float limitX = 0.f, limitY = 0.f;
    UIObject uiObjCost;

    static UITowerButton* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    static void Show(Zorvat::UnitTower* tower);
    static void Hide();
    void UpdateButton();
    // A tap on button i (the hotkeys tap too).
    void OnButton(int i);
    // Why the selected tower has no upgrade now, in the player's words; empty when it has one.
    static std::string UpgradeRefusal(const Zorvat::UnitTower& t);
    // The element damage type of combine button i (1..6).
    static int ElementOfButton(int i) { return i == 1 ? 5 : i == 2 ? 6 : i - 2; }

  private:
    void Select(int i);
    void ClearSelection();
    void ColourPrice();
    engine::Ref<Zorvat::UnitTower> tower_;
    int priceToPay_ = 0;  // the previewed action's price; 0 for a sale
};

}  // namespace ZORVAT_UI
