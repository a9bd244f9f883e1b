/*
 * Builds a column of toast rows and drives them from the unlock event. While the component is
 * enabled, the event feeds Announce, which fills a row and starts a HideLater routine for it. The
 * two share one serial number per row, which tells a waiting routine whether its announcement is
 * still the latest there. Rows are addressed by index, so serials_ must be as long as itemList.
 */
#include "game/ui/match/UIAchievement.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/TowerAchievement.h"
#include "game/ui/art/MenuArt.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

UIAchievement* UIAchievement::Create(engine::GameObject* canvas) {
    engine::GameObject* root = engine::ui::CreateWidget("AchievementToasts", canvas);
    RectOf(root)->SetAnchor({1.f, 0.f}, {-16.f, 150.f}, {380.f, 3.f * 70.f});
    auto* a = root->AddComponent<UIAchievement>();
    // Rows are 62 high at a pitch of 70, so 8 stays free between them; row 2 starts at 140.
    for (int i = 0; i < kRows; ++i) {
        engine::GameObject* row = UIStyle::Panel("Toast" + std::to_string(i), root, {0.f, 0.f},
                                                 {0.f, 70.f * static_cast<float>(i)}, {380.f, 62.f},
                                                 UIStyle::kPanelLight);
        row->GetComponent<engine::ui::Image>()->outline = UIStyle::kAccent;
        row->GetComponent<engine::ui::Image>()->raycastTarget = false;
        engine::GameObject* icon = engine::ui::CreateWidget("Image", row);
        RectOf(icon)->SetAnchor({0.f, 0.5f}, {8.f, 0.f}, {48.f, 48.f});
        icon->AddComponent<engine::ui::Image>()->raycastTarget = false;
        engine::ui::Text* head = UIStyle::Label("Head", row, {66.f, 4.f}, {300.f, 22.f},
                                                "Achievement Unlocked", 14.f, UIStyle::kAccent);
        head->bestFit = true;
        engine::ui::Text* t = UIStyle::Label("Text", row, {66.f, 26.f}, {300.f, 32.f}, "", 19.f);
        t->richText = false;
        a->itemList.push_back(UIObject(row));
    }
    return a;
}

void UIAchievement::Awake() {
    thisObj = gameObject();
    rectT = RectOf(thisObj);
}

void UIAchievement::Start() {
    serials_.assign(itemList.size(), 0);
    for (UIObject& row : itemList) row.rootObj->SetActive(false);
}

void UIAchievement::OnEnable() {
    token_ = Zorvat::AchievementManager::onAchievementE.Subscribe(
        [this](const Zorvat::IAchieveable& a) { Announce(a); });
}

void UIAchievement::OnDisable() {
    Zorvat::AchievementManager::onAchievementE.Unsubscribe(token_);
}

void UIAchievement::Announce(const Zorvat::IAchieveable& unlocked) {
    if (itemList.empty()) return;
    // An announcement can come before Start has sized the serials; without this the index below
    // would run past the end.
    if (serials_.size() != itemList.size()) serials_.assign(itemList.size(), 0);
    size_t row = 0;
    for (size_t i = 0; i < itemList.size(); ++i)
        if (!itemList[i].rootObj->activeSelf()) {
            row = i;
            break;
        }
    UIObject& item = itemList[row];
    if (item.label) item.label->text = unlocked.Name();
    if (item.imgIcon) {
        auto* tower = dynamic_cast<const Zorvat::TowerAchievement*>(&unlocked);
        const auto* achievement = dynamic_cast<const Zorvat::IAchievement*>(&unlocked);
        // A tower unlock takes its icon from the tower set; anything else goes by achievement
        // number, or 0 when it is neither type.
        item.imgIcon->sprite = tower
                                   ? UIIconArt::Tower(tower->Number())
                                   : MenuArt::Achievement(achievement ? achievement->Number() : 0);
    }
    item.rootObj->SetActive(true);
    item.rootObj->transform().SetAsLastSibling();
    // With row 0 announced at 0 s (serial 1) and again at 2 s (serial 2), the first routine wakes
    // at 3 s, finds 2 instead of 1 and leaves the row up; the second hides it at 5 s.
    StartRoutine(HideLater(row, ++serials_[row]));
}

engine::Routine UIAchievement::HideLater(size_t row, uint64_t serial) {
    co_await engine::Seconds(3.f);
    // A later announcement on the same row keeps it up for its own 3 seconds.
    if (row < itemList.size() && serials_[row] == serial) itemList[row].rootObj->SetActive(false);
}

}  // namespace ZORVAT_UI
