// Development aids beside the game messages: ZorLog, a plain text overlay of the last 20 lines
// given to it, and UILog, a numbered log panel that exists only in development builds.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Text;
}

namespace ZORVAT_UI {

class ZorLog : public engine::Drawable {
  public:
    static constexpr size_t kMaxLines = 20;
    static inline ZorLog* instance = nullptr;
    std::vector<std::string> textList;
    std::string currentText;

    ZorLog() { order = 1100; }
    void Awake() override { instance = this; }
    void OnDestroy() override {
        if (instance == this) instance = nullptr;
    }
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

    static void ShowLog(const std::string& text);
    static void ClearLog();
};

class UILog : public UIPanel {
  public:
    static constexpr size_t kMaxEntries = 50;
    static inline UILog* instance = nullptr;
    engine::GameObject* logObject = nullptr;
    engine::ui::RectTransform* contRect = nullptr;
    float contWidth = 0.f;
    engine::GameObject* textObj = nullptr;
    engine::ui::Text* label = nullptr;
    std::vector<engine::GameObject*> entryObjList;
    std::vector<int> entryLineCountList;
    std::vector<std::string> entryTextList;
    int count = 0;
    std::string prefix = "\n";

    static UILog* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnDestroy() override;

    static void Show1(const std::string& msg);
    void OnLogButton();
    void OnCloseButton();
    void OnClear();
    void OnPauseButton();
    bool IsOpen() const;

  private:
    void Add(const std::string& msg);
    engine::Routine ResizeNextFrame();
};

}  // namespace ZORVAT_UI
