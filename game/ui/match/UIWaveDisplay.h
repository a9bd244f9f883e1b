// The overview of every wave of the mode: a grid of items with each wave's creep type and
// ability icons, and a legend panel that explains them. The overview pauses the match.
#pragma once
#include <vector>

#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace ZORVAT_UI {

class UIWaveDisplay : public UIPanel, public Zorvat::SceneSingleton<UIWaveDisplay> {
  public:
    UIButton buttonClose, buttonLegend;
    std::vector<UIButton> itemList;  // one per wave; the first is the template
    bool isActive = false;

    static UIWaveDisplay* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    static bool IsActive();

  private:
    engine::Routine BuildItems();
    engine::GameObject* grid_ = nullptr;
};

class UIWaveDisplayLegend : public UIPanel, public Zorvat::SceneSingleton<UIWaveDisplayLegend> {
  public:
    UIButton buttonClose;

    static UIWaveDisplayLegend* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Show();
    static void Hide();
};

}  // namespace ZORVAT_UI
