// Development aids beside the game messages: ZorLog, a plain text overlay of the last 20 lines
// given to it, and UILog, a numbered log panel that exists only in development builds.
#pragma once
#include <string>
#include <vector>

#include "engine/render/Drawable.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine::ui {
class Text;
}

namespace ZORVAT_UI {

// Register and unregister run with Awake and OnDestroy, so the static calls find an instance only
// between the two.
class ZorLog : public engine::Drawable, public Zorvat::SceneSingleton<ZorLog> {
  public:
    static constexpr size_t kMaxLines = 20;
    std::vector<std::string> textList;
    std::string currentText;

    ZorLog() { order = 1100; }
    void Awake() override { RegisterInstance(); }
    void OnDestroy() override { UnregisterInstance(); }
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

    static void ShowLog(const std::string& text);
    static void ClearLog();
};

// Create builds the widgets and fills the pointers below; Add relies on `label` and `contRect`
// being set.
class UILog : public UIPanel, public Zorvat::SceneSingleton<UILog> {
  public:
    // Add drops the oldest entry beyond this.
    static constexpr size_t kMaxEntries = 50;
    engine::GameObject* logObject = nullptr;
    engine::ui::RectTransform* contRect = nullptr;
    // Content width set by Create and reapplied on opening and on each resize.
    float contWidth = 0.f;
    engine::GameObject* textObj = nullptr;
    engine::ui::Text* label = nullptr;
    std::vector<engine::GameObject*> entryObjList;
    std::vector<int> entryLineCountList;
    std::vector<std::string> entryTextList;
    // Messages added since the last clear, including entries already dropped; the displayed
    // numbers are derived from it.
    int count = 0;
    // Goes between entries, not before the first.
    std::string prefix = "\n";

    static UILog* Create(engine::GameObject* canvas);
    void Awake() override;
    void OnDestroy() override;

    // Adds a message only while the panel is open.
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
