/*
 * Builds a row of tab buttons with a sliding highlight and a back button, and switches between the
 * panels registered in showTab. BuildRow has to run before Start, because Start wires up the
 * buttons that BuildRow stored; the first tab then opens one frame later. OpenTab hides the old
 * panel, has the subclass store the new index through SetTab, and sets the target towards which
 * Update moves the highlight.
 */
#include "game/ui/frontend/UIM_TabbedMenu.h"

#include <algorithm>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Widgets.h"
#include "game/ui/frontend/FrontEndSceneControl.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/frontend/UIM_Loading.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIMainControl.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

void UIM_TabbedMenu::BuildRow(engine::GameObject* root, const std::vector<const char*>& names,
                              const std::vector<const char*>& labels, std::vector<UIButton*> tabs) {
    constexpr glm::vec2 kButton{190.f, 56.f};
    constexpr float kStep = 206.f;
    BackButton = UIButton(UIStyle::Button("BackButton", root, {150.f, 50.f}, "Back", nullptr,
                                          "Back to the main menu"));
    RectOf(BackButton.rootObj)->SetAnchor({0.f, 0.f}, {24.f, 22.f}, {150.f, 50.f});
    engine::GameObject* row = engine::ui::CreateWidget("ButtonRow", root);
    // The last button adds its own width instead of a full step: four tabs give 3 * 206 + 190 =
    // 808. At least one name is needed, since size() - 1 is unsigned.
    const float width = kStep * static_cast<float>(names.size() - 1) + kButton.x;
    RectOf(row)->SetAnchor({0.5f, 0.f}, {0.f, 78.f}, {width, kButton.y});
    for (size_t i = 0; i < names.size(); ++i)
        *tabs[i] = MenuLayout::Button(names[i], row, {kStep * static_cast<float>(i), 0.f}, kButton,
                                      labels[i], std::string("Show ") + labels[i]);
    tabButtons_ = tabs;
    engine::GameObject* frame =
        engine::ui::CreatePanel("SelectHighlight", row, engine::Color{0, 0, 0, 0}, 9.f);
    // The frame is 10 units larger than a button, so the default highlightOffset of -5 on both
    // axes leaves an even border.
    RectOf(frame)->SetAnchor({0.f, 0.f}, {0.f, 0.f}, kButton + glm::vec2(10.f));
    auto* fi = frame->GetComponent<engine::ui::Image>();
    fi->outline = UIStyle::kAccent;
    fi->raycastTarget = false;
    selectHighlight = frame;
}

void UIM_TabbedMenu::Start() {
    BackButton.Init();
    BackButton.OnClick([this] { OnBackButton(); });
    for (size_t i = 0; i < tabButtons_.size(); ++i) {
        tabButtons_[i]->Init();
        const int tab = static_cast<int>(i);
        tabButtons_[i]->OnClick([this, tab] { OpenTab(tab, IgnoresShownTab()); });
    }
    StartRoutine(FirstFrame());
}

engine::Routine UIM_TabbedMenu::FirstFrame() {
    co_await engine::NextFrame();
    init = true;
    highlightPos = glm::vec3(RectOf(selectHighlight)->anchoredPosition, 0.f);
    OpenTab(0, false);
}

void UIM_TabbedMenu::OpenTab(int tab, bool ignoreShown) {
    if (ignoreShown && opened_ && tab == CurrentTab()) return;
    // CurrentTab() still gives the old tab here, so this has to come before SetTab. On the first
    // opening no panel has been shown yet, so none is hidden.
    if (opened_ && CurrentTab() >= 0 && CurrentTab() < static_cast<int>(showTab.size()))
        showTab[static_cast<size_t>(CurrentTab())](false);
    BackButton.SetHighlight(false);
    for (UIButton* b : tabButtons_) b->SetHighlight(false);
    SetTab(tab);
    opened_ = true;
    if (tab >= 0 && tab < static_cast<int>(showTab.size())) showTab[static_cast<size_t>(tab)](true);
    if (tab >= 0 && tab < static_cast<int>(tabButtons_.size())) {
        UIButton& b = *tabButtons_[static_cast<size_t>(tab)];
        b.SetHighlight(true);
        highlightPos = glm::vec3(RectOf(b.rootObj)->anchoredPosition, 0.f) + highlightOffset;
    }
}

void UIM_TabbedMenu::Update() {
    if (!init || !selectHighlight) return;
    auto* rt = RectOf(selectHighlight);
    // A 0.02 s frame covers a tenth of the remaining distance. The cap makes a frame longer than
    // 0.2 s land on the target instead of overshooting it.
    const float k = std::min(5.f * static_cast<float>(engine::Time::deltaTime), 1.f);
    rt->anchoredPosition += (glm::vec2(highlightPos) - rt->anchoredPosition) * k;
}

void UIM_TabbedMenu::OnBackButton() {
    if (leaving_) return;
    leaving_ = true;
    StartRoutine(BackRoutine());
}

engine::Routine UIM_TabbedMenu::BackRoutine() {
    UIM_Loading::Show();
    co_await UIMainControl::WaitForRealSeconds(0.5f);
    FrontEndSceneControl::LoadMainMenu();
}

}  // namespace ZORVAT_UI
