// The achievement scene: three icon panels (tower, basic and advanced achievements) behind a
// row of tabs, and the detail card of an icon.
#pragma once
#include <vector>

#include "game/types/SceneSingleton.h"
#include "game/ui/frontend/UIM_TabbedMenu.h"

namespace ZORVAT_UI {

class AchievementIcon;

enum class _UIMAchievements : int { Tower = 0, Basic = 1, Advanced = 2 };

// One icon panel; which achievements it lists is set when the scene is built.
class UIM_AchievementPanel : public UIPanel {
  public:
    std::vector<AchievementIcon*> AchievementIcons;
    UIButton webButton;

    void Awake() override;
    void Start() override;
    void Update() override;
    // Opens the detail card of the icon with that number.
    void ShowInfo(int number);
    void OnWebButton();
    void ShowPanel();
    void HidePanel();

  protected:
    static UIM_AchievementPanel* Build(UIM_AchievementPanel* panel, const char* title,
                                       const std::vector<int>& numbers);
    bool shown_ = false;
};

class UIM_TowerAchievements : public UIM_AchievementPanel,
                              public Zorvat::SceneSingleton<UIM_TowerAchievements> {
  public:
    static UIM_TowerAchievements* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnDestroy() override;
    static void Show();
    static void Hide();
};

class UIM_BasicAchievements : public UIM_AchievementPanel,
                              public Zorvat::SceneSingleton<UIM_BasicAchievements> {
  public:
    static UIM_BasicAchievements* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnDestroy() override;
    static void Show();
    static void Hide();
};

class UIM_AdvancedAchievements : public UIM_AchievementPanel,
                                 public Zorvat::SceneSingleton<UIM_AdvancedAchievements> {
  public:
    static UIM_AdvancedAchievements* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnDestroy() override;
    static void Show();
    static void Hide();
};

class UIM_AchievementsMenu : public UIM_TabbedMenu,
                             public Zorvat::SceneSingleton<UIM_AchievementsMenu> {
  public:
    _UIMAchievements tab = _UIMAchievements::Tower;
    UIButton TowersButton, BasicButton, AdvancedButton;

    static UIM_AchievementsMenu* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnDestroy() override;

  protected:
    int CurrentTab() const override { return static_cast<int>(tab); }
    void SetTab(int t) override { tab = static_cast<_UIMAchievements>(t); }
    bool IgnoresShownTab() const override { return true; }
};

}  // namespace ZORVAT_UI
