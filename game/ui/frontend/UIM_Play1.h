// The first play panel: the game mode (Classic or Express) and the map, with its preview.
#pragma once
#include <string>
#include <vector>

#include "engine/ui/UiSprite.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Image;
class Text;
}  // namespace engine::ui

namespace ZORVAT_UI {

class UIM_Play1 : public UIPanel, public Zorvat::SceneSingleton<UIM_Play1> {
  public:
    engine::ui::Image* imgMapPreview = nullptr;
    engine::ui::Image* imgMapUnavailable = nullptr;
    static inline int currentModeIndex = 0;  // 0 Classic, 1 Express
    UIButton buttonClassic, buttonExpress;
    engine::ui::Text* lbMode = nullptr;
    static inline int currentMapIndex = 0;  // 0 Grove .. 4 Ice
    UIButton buttonLastMap, buttonNextMap;
    engine::ui::Text* lbMap = nullptr;
    UIButton buttonNext, buttonBack;

    static UIM_Play1* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    static std::string GetMapName(int index);

    void OnClassic();
    void OnExpress();
    // The arrow held in buttonLastMap steps forward, the one in buttonNextMap back.
    void OnLastMap();
    void OnNextMap();

  private:
    void ShowMode();
    void ShowMap();
    bool shown_ = false;
};

}  // namespace ZORVAT_UI
