// The score panel of the main menu: the personal (local) and global high scores of each mode,
// ten rows a page.
#pragma once
#include <vector>

#include "engine/event/Event.h"
#include "game/meta/ZorLeaderBoardEntry.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace ZORVAT_UI {

class ScoreItem : public UIObject {
  public:
    ScoreItem() = default;
    explicit ScoreItem(engine::GameObject* obj) : UIObject(obj) { Init(); }

    engine::ui::Image* bg = nullptr;  // the child "Line"
    engine::ui::Text* labelRank = nullptr;
    engine::ui::Text* labelName = nullptr;
    engine::ui::Text* labelScore = nullptr;
    engine::ui::Text* labelWave = nullptr;
    engine::ui::Text* labelDiff = nullptr;
    engine::ui::Text* labelMap = nullptr;
    engine::ui::Text* labelVerified = nullptr;  // "TextVerified": the verified mark
    UIButton buttonWatch;                       // "WatchButton": plays the entry's replay

    void Init() override;
    static ScoreItem Clone(engine::GameObject* source, const std::string& name, glm::vec3 offset);
    // The row the scene holds: its background line and its six labels.
    static engine::GameObject* Build(engine::GameObject* parent);
};

class UIM_Score : public UIPanel, public Zorvat::SceneSingleton<UIM_Score> {
  public:
    static constexpr int kRows = 10;
    static constexpr float kRowHeight = 32.f;

    bool isLocal = true;
    bool isClassic = true;
    UIButton buttonMode, buttonClassic, buttonExpress, buttonRefresh, buttonPrev, buttonNext;
    int page = 1;
    int pageLimit = 1;
    engine::ui::Text* lbPageNum = nullptr;
    engine::ui::Text* lbTitle = nullptr;
    engine::ui::Text* lbWaveDur = nullptr;
    engine::GameObject* contentRect = nullptr;
    std::vector<ScoreItem> itemList;
    int currentListLength = 0;
    engine::ui::Text* lbStatus = nullptr;  // what the refresh is doing
    engine::ui::Text* lbVerifiedHead = nullptr;

    static UIM_Score* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    // Redraws when a panel exists; `changeMode` starts again from page 1.
    static void UpdateDisplay(bool changeMode);

    void OnModeButton();
    void OnClassicButton();
    void OnExpressButton();
    void OnRefreshButton();
    void OnPrevButton();
    void OnNextButton();
    // Row `row` of the page: downloads its global entry's replay and plays it.
    void OnWatchButton(int row);

    // "14:05" for 845 seconds.
    static std::string Duration(int seconds);
    // The _Difficulty name of an entry's `diff` + 1, "" outside the five.
    static std::string DifficultyName(int diff);

  private:
    std::vector<Zorvat::Entry> List() const;
    void Redraw(bool fromFirstPage);
    bool shown_ = false;
    engine::Event<bool>::Token globalToken_ = 0;
    engine::Event<std::string>::Token replayToken_ = 0;
};

}  // namespace ZORVAT_UI
