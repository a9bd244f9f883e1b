// The statistics of the selected or previewed tower, refreshed while shown, and the comparison
// shown when an upgrade or a combination is previewed.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui
namespace Zorvat {
class UnitTower;
}

namespace ZORVAT_UI {

class UITowerInfo : public UIPanel, public Zorvat::SceneSingleton<UITowerInfo> {
  public:
    engine::ui::RectTransform* panelT = nullptr;
    engine::ui::Image* TowerIcon = nullptr;
    std::vector<engine::ui::Image*> zorSpriteList;
    engine::ui::Text* lbName = nullptr;
    engine::ui::Text* lbLvl = nullptr;
    engine::ui::Text* lbDesp = nullptr;
    engine::GameObject* DamageTypeArea = nullptr;
    engine::ui::Image* DamageType = nullptr;
    engine::ui::Text* lbBuildTime = nullptr;
    engine::ui::Text* lbBuildCost = nullptr;
    engine::ui::Text* lbStatsDmg = nullptr;
    engine::ui::Text* lbStatsCD = nullptr;
    engine::ui::Text* lbStatsRange = nullptr;
    engine::ui::Text* lbStatsAOE = nullptr;
    // What the tower has done in this match: kills, shots, damage dealt with its share and DPS.
    engine::ui::Text* lbKills = nullptr;
    engine::ui::Text* lbShots = nullptr;
    engine::ui::Text* lbDealt = nullptr;
    engine::ui::Image* imgBuffDmg = nullptr;
    engine::ui::Image* imgBuffSpd = nullptr;
    engine::ui::Image* imgBuffAOE = nullptr;
    engine::GameObject* statsAOEObj = nullptr;
    bool updateValue = true;
    std::string colorW = "<color=#ffffffff>", colorG = "<color=#0fff0fff>", colorEnd = "</color>";
    engine::Ref<Zorvat::UnitTower> currentTower;

    static UITowerInfo* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Show(Zorvat::UnitTower* tower);
    static void Hide();
    static void UpdateDisplay();
    static void ShowUpgrade(Zorvat::UnitTower* tower);
    static void ShowCompositeUpgrade(Zorvat::UnitTower* tower, int element);
    // The card of a tower the player cannot build yet, led by what it waits for in red.
    static void ShowLocked(Zorvat::UnitTower* tower, const std::string& missing);
    static std::string GetTowerColor(int damageType);

    // Number formats of the panel: no decimals, one decimal, up to two decimals ("0.##").
    static std::string F0(float v);
    static std::string F1(float v);
    static std::string F2(float v);

  private:
    void _UpdateDisplay();
    void Refresh();
    engine::Routine RefreshRoutine();
    void SetElementIcons(const Zorvat::UnitTower& t);
    void SetArrow(engine::ui::Image* img, bool on, bool up);
    void HideArrows();
    void ShowRecord(const Zorvat::UnitTower* t);
    bool refreshing_ = false;
};

}  // namespace ZORVAT_UI
