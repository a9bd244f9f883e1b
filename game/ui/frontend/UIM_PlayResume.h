// The resume panel: the saved match's map and summary, with resume and new-game buttons.
#pragma once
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

class UIM_PlayResume : public UIPanel, public Zorvat::SceneSingleton<UIM_PlayResume> {
  public:
    UIButton playButton, loadButton;
    engine::ui::Image* imgMap = nullptr;
    engine::ui::Text* labelMapName = nullptr;
    engine::ui::Text* labelMapDetail = nullptr;

    static UIM_PlayResume* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    static void Show();
    static void Hide();
    // The rich text of the saved match's summary.
    static std::string Detail(int mode, int difficulty, int gold, int lives, int wave);

  private:
    void Fill();
    bool shown_ = false;
};

}  // namespace ZORVAT_UI
