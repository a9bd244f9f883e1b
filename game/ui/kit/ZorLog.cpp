/*
 * Keeps two independent logs of recent messages. ZorLog redraws its stored lines each time it is
 * drawn, while UILog rebuilds one text label whenever a message is added and then resizes the
 * content around it a frame later. Both are reached through static calls that use the scene's
 * instance and do nothing when there is none.
 */
#include "game/ui/kit/ZorLog.h"

#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/ZorBuildSetting.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

void ZorLog::ShowLog(const std::string& text) {
    if (!instance) return;
    instance->textList.push_back(text);
    // The oldest line goes first, so at most kMaxLines remain.
    if (instance->textList.size() > kMaxLines) instance->textList.erase(instance->textList.begin());
    instance->currentText.clear();
    for (const std::string& l : instance->textList) instance->currentText += l + "\n";
}

void ZorLog::ClearLog() {
    if (!instance) return;
    instance->textList.clear();
    instance->currentText.clear();
}

void ZorLog::Draw(engine::Renderer& r, const engine::Camera&) {
    // Lines are 17 apart from y 10, so a full list of 20 starts its last line at 333.
    float y = 10.f;
    for (const std::string& l : textList) {
        r.DrawText(l, {10.f, y}, 14.f, engine::Color{255, 255, 255});
        y += 17.f;
    }
}

UILog* UILog::Create(engine::GameObject* canvas) {
    engine::GameObject* root = engine::ui::CreateWidget("UILog", canvas);
    RectOf(root)->Stretch();
    auto* log = root->AddComponent<UILog>();
    log->logObject = UIStyle::Panel("LogPanel", root, {0.f, 1.f}, {10.f, -40.f}, {520.f, 300.f});
    engine::GameObject* content = engine::ui::CreateWidget("Content", log->logObject);
    RectOf(content)->SetAnchor({0.f, 0.f}, {8.f, 8.f}, {504.f, 0.f});
    log->contRect = RectOf(content);
    log->contWidth = 504.f;
    log->label = engine::ui::CreateText("Text", content, "", 13.f);
    log->label->vAlign = engine::ui::VAlign::Top;
    log->label->bestFit = false;
    log->textObj = log->label->gameObject();
    // Starts closed; OnLogButton opens it.
    log->logObject->SetActive(false);
    return log;
}

void UILog::Awake() {
    RegisterInstance();
    SetupPanel();
    // SetupPanel leaves the group at opacity 0, so this has to follow it. Visibility is controlled
    // by activating objects here, not by fading.
    canvasGroup->alpha = 1.f;
    // Only development builds carry the log.
    if (!Zorvat::ZorBuildSetting::IsDevelopmentBuild()) gameObject()->SetActive(false);
}

void UILog::OnDestroy() {
    UnregisterInstance();
}

bool UILog::IsOpen() const {
    return logObject && logObject->activeInHierarchy();
}

void UILog::Show1(const std::string& msg) {
    // Messages sent while the panel is closed are dropped, not kept for later.
    if (instance && instance->IsOpen()) instance->Add(msg);
}

void UILog::Add(const std::string& msg) {
    ++count;
    entryTextList.push_back(msg);
    if (entryTextList.size() > kMaxEntries) entryTextList.erase(entryTextList.begin());
    std::string text;
    // Numbers go on counting after old entries are dropped: with 53 messages added and 50 kept,
    // the first one shown is 53 - 50 + 1 = 4.
    const int first = count - static_cast<int>(entryTextList.size()) + 1;
    for (size_t i = 0; i < entryTextList.size(); ++i) {
        if (i > 0) text += prefix;
        text += std::to_string(first + static_cast<int>(i)) + ". " + entryTextList[i];
    }
    label->text = text;
    StartRoutine(ResizeNextFrame());
}

engine::Routine UILog::ResizeNextFrame() {
    co_await engine::NextFrame();
    // Counts a line for the text itself and one for each line break, so messages containing breaks
    // get enough height. Three single-line entries give 3 lines and a height of 16 * 3 + 10 = 58.
    int lines = label->text.empty() ? 0 : 1;
    for (char c : label->text) lines += c == '\n';
    contRect->sizeDelta = {contWidth, 16.f * static_cast<float>(lines) + 10.f};
}

void UILog::OnLogButton() {
    logObject->SetActive(true);
    contRect->sizeDelta.x = contWidth;
}

void UILog::OnCloseButton() {
    logObject->SetActive(false);
}

void UILog::OnClear() {
    // Numbering starts again at 1 with the next message.
    count = 0;
    entryTextList.clear();
    label->text.clear();
    contRect->sizeDelta.y = 0.f;
}

void UILog::OnPauseButton() {
    engine::Time::timeScale = engine::Time::timeScale == 0.f ? 1.f : 0.f;
}

}  // namespace ZORVAT_UI
