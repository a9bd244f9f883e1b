// The extras' reports page: the last finished matches kept in the store, newest first, each a
// button that opens its report screen.
#pragma once
#include <nlohmann/json.hpp>
#include <vector>

#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Text;
}

namespace ZORVAT_UI {

class UIM_Reports : public UIPanel, public Zorvat::SceneSingleton<UIM_Reports> {
  public:
    static constexpr int kRows = 20;  // as many as the store keeps
    std::vector<UIButton> rows;       // "Report0" (newest) .. "Report19"
    engine::ui::Text* txtEmpty = nullptr;

    static UIM_Reports* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnDestroy() override;
    static void Show();
    static void Hide();
    // Reads the store again and labels the rows.
    void Refresh();
    // Opens row i's report.
    void Open(int i);
    // A row's line: map, mode, difficulty, result, waves and score.
    static std::string RowText(const nlohmann::json& report);

  private:
    std::vector<nlohmann::json> reports_;
    bool shown_ = false;
};

}  // namespace ZORVAT_UI
