// The extras scene: the tower gallery (each tower dimmed until its record is unlocked, a tap
// opens the encyclopaedia's card with its stars), the builds page and the credits, behind a row
// of tabs.
#pragma once
#include <string>
#include <vector>

#include "game/types/SceneSingleton.h"
#include "game/ui/frontend/UIM_TabbedMenu.h"

namespace ZORVAT_UI {

class TowerIcon;

enum class _UIMExtra : int { Tower = 0, Build = 1, Credit = 2, Report = 3 };

class UIM_Towers : public UIPanel, public Zorvat::SceneSingleton<UIM_Towers> {
  public:
    std::vector<TowerIcon*> TowerIcons;  // by catalogue order
    UIButton webButton;

    static UIM_Towers* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;  // the back key closes the card
    void OnDestroy() override;
    static void Show();
    static void Hide();
    // Opens the tower card of icon x, in menu mode with its stars.
    void ShowTowerDetails(int x);
    // The icons' opacity from the tower records.
    void Refresh();
    // What the card says of a type's record: where it was first built, or how to unlock it.
    static std::string RecordText(int towerType);

  private:
    bool shown_ = false;
};

class UIM_Builds : public UIPanel, public Zorvat::SceneSingleton<UIM_Builds> {
  public:
    UIButton webButton;
    static UIM_Builds* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Show();
    static void Hide();
};

class UIM_Credits : public UIPanel, public Zorvat::SceneSingleton<UIM_Credits> {
  public:
    UIButton webButton;
    // Every library the game and its tools are built on, with its licence.
    static const std::vector<std::pair<const char*, const char*>>& Libraries();
    static UIM_Credits* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Show();
    static void Hide();
};

class UIM_ExtrasMenu : public UIM_TabbedMenu, public Zorvat::SceneSingleton<UIM_ExtrasMenu> {
  public:
    _UIMExtra tab = _UIMExtra::Tower;
    UIButton TowersButton, BuildButton, CreditsButton, ReportsButton;

    static UIM_ExtrasMenu* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnDestroy() override;

  protected:
    int CurrentTab() const override { return static_cast<int>(tab); }
    void SetTab(int t) override { tab = static_cast<_UIMExtra>(t); }
    bool IgnoresShownTab() const override { return false; }
};

}  // namespace ZORVAT_UI
