// The extras scene: the tower gallery (each tower dimmed until its record is unlocked), the
// builds page and the credits, behind a row of tabs.
#pragma once
#include <functional>
#include <vector>

#include "game/types/SceneSingleton.h"
#include "game/ui/frontend/UIM_TabbedMenu.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace ZORVAT_UI {

enum class _UIMExtra : int { Tower = 0, Build = 1, Credit = 2 };

class UIM_Towers : public UIPanel, public Zorvat::SceneSingleton<UIM_Towers> {
  public:
    std::vector<UIButton> TowerIcons;  // by catalogue order
    std::vector<int> towerNumbers;     // the tower's catalogue number of each icon
    // The tower encyclopaedia's card for the menu, when it exists: called with the tower's
    // catalogue number. Without it the gallery shows its own short card.
    static inline std::function<void(int towerNumber)> showTowerDetailView;
    engine::GameObject* cardObj = nullptr;
    engine::ui::Text* cardName = nullptr;
    engine::ui::Text* cardRecord = nullptr;
    UIButton webButton;

    static UIM_Towers* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Show();
    static void Hide();
    // Opens the detail view of tower icon x.
    void ShowTowerDetails(int x);
    // The icons' opacity from the tower records.
    void Refresh();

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
    UIButton TowersButton, BuildButton, CreditsButton;

    static UIM_ExtrasMenu* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnDestroy() override;

  protected:
    int CurrentTab() const override { return static_cast<int>(tab); }
    void SetTab(int t) override { tab = static_cast<_UIMExtra>(t); }
    bool IgnoresShownTab() const override { return false; }
};

}  // namespace ZORVAT_UI
