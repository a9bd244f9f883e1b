// The tower card of the encyclopaedia, in the match and in the extras gallery: a type's numbers
// at each level, its ability and tip, its elements, what it is made from and what it combines
// into, and its damage against every armour as a small bar chart. In the gallery (`IsMenu`) it
// shows stars for the highest difficulty the type was unlocked at.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace Assets::TowerDefinitions {
class IElementTower;
}
namespace engine::ui {
class Text;
class Image;
}  // namespace engine::ui

namespace ZORVAT_UI {

class TowerIcon;

class UITowerInfoDetailView : public UIPanel, public Zorvat::SceneSingleton<UITowerInfoDetailView> {
  public:
    engine::ui::Image* TowerIconImage = nullptr;
    bool IsMenu = false;
    engine::ui::Text *Name = nullptr, *BuildText = nullptr, *Cost = nullptr, *Splash = nullptr,
                     *Damage = nullptr, *Speed = nullptr, *Range = nullptr,
                     *TargetPriority = nullptr, *Ability = nullptr, *Tip = nullptr,
                     *Upgraded = nullptr;
    std::vector<engine::ui::Image*> ZorSpriteList;  // three element icons
    engine::GameObject* DamageTypeArea = nullptr;
    engine::ui::Image* DamageType = nullptr;
    UIButton ButtonOne, ButtonTwo, ButtonThree;
    engine::ui::Image *ButtonOneImage = nullptr, *ButtonTwoImage = nullptr,
                      *ButtonThreeImage = nullptr;
    UIButton LevelButtonOne, LevelButtonTwo, LevelButtonThree, LevelButtonFour;
    engine::GameObject* starT = nullptr;
    std::vector<engine::GameObject*> levelHighlightList;
    std::shared_ptr<Assets::TowerDefinitions::IElementTower> SelectedTower;
    std::vector<TowerIcon*> List;

    // Beyond the card's own fields: damage per armour, what it combines into, live numbers.
    std::vector<engine::ui::Image*> armourBars;
    std::vector<engine::ui::Text*> armourValues;
    std::vector<UIButton> intoButtons;
    engine::ui::Text* IntoLabel = nullptr;  // hidden when it combines into nothing
    engine::ui::Text* Live = nullptr;
    UIButton buttonClose;

    // The highest difficulty number (Part of the achievement records) a type was unlocked at;
    // the extras screen sets it, the stars read it.
    static inline std::function<int(int towerType)> unlockedDifficulty;
    // The match's own numbers for a type (count, kills, damage), shown under the card.
    static inline std::function<std::string(int towerType)> liveStatistics;
    // In menu mode, the player's record of a type (the extras screen sets it).
    static inline std::function<std::string(int towerType)> menuRecord;

    // The card on `canvas` (hidden), once per scene.
    static UITowerInfoDetailView* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnDestroy() override;
    // The highlight of each level button, in order.
    void CollectHighlights();

    // Opens the card for catalogue number `number`, level 1; `icons` is the grid it came from.
    void Show(bool isMenu, int number, const std::vector<TowerIcon*>& icons);
    // The card on its own (the extras gallery): number and level, in menu mode with stars.
    static void Open(bool isMenu, int number, int level = 1);
    void GetTowerLevelData(int level);
    void Hide();
    static bool IsShown();

    static std::string ColorTag(int damageType);
    static std::string Format(float v);

  private:
    void Fill();
    void SetStars();
    void OpenMadeFrom(int index);
    std::vector<int> madeFrom_, into_;
};

}  // namespace ZORVAT_UI
