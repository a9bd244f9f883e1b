/*
 * Fills and shows the card for one tower type at a chosen level. Show looks up the tower, resets
 * it to level 1 and arranges the level buttons, while GetTowerLevelData changes the level; both
 * end up in Fill, which rewrites the card from SelectedTower. Fill also rebuilds madeFrom_ and
 * into_, which OpenMadeFrom uses to reopen the card on a related tower. The grid cells in List
 * lend their sprites and tints where they have them.
 */
#include "game/ui/book/UITowerInfoDetailView.h"

#include <algorithm>
#include <cstdio>

#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/catalogue/DamageTable.h"
#include "game/catalogue/IElementTower.h"
#include "game/catalogue/TowerDefinitions.h"
#include "game/catalogue/TowerUtility.h"
#include "game/types/TargetPriority.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/book/TowerIcon.h"

namespace ZORVAT_UI {

using Assets::TowerDefinitions::_TowerType;
using Assets::TowerDefinitions::DamageTable;
using Assets::TowerDefinitions::TowerUtility;

// The tag is left open, so the caller has to append the closing one. Types outside 1..6 get plain
// white.
std::string UITowerInfoDetailView::ColorTag(int damageType) {
    static const char* tags[] = {"<color=#ffffffff>", "<color=#3291ffff>", "<color=#ff2c2cff>",
                                 "<color=#1ec326ff>", "<color=#dd5400ff>", "<color=#ffee90ff>",
                                 "<color=#d852ffff>"};
    return damageType >= 1 && damageType <= 6 ? tags[damageType] : tags[0];
}

// Default number formatting: no trailing zeros.
std::string UITowerInfoDetailView::Format(float v) {
    char b[32];
    std::snprintf(b, sizeof b, "%.2f", static_cast<double>(v));
    std::string s = b;
    while (!s.empty() && s.back() == '0') s.pop_back();
    // There is a decimal point in any finite number printed here, so the zero stripping stops at
    // it: 10 goes from "10.00" to "10." to "10", and 1.5 from "1.50" to "1.5".
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

void UITowerInfoDetailView::Awake() {
    RegisterInstance();
    SetupPanel();
    CollectHighlights();
    thisObj->SetActive(false);
}

void UITowerInfoDetailView::CollectHighlights() {
    // A button without a highlight still gets a null entry, so that index i keeps matching level i
    // + 1.
    levelHighlightList.clear();
    for (UIButton* b : {&LevelButtonOne, &LevelButtonTwo, &LevelButtonThree, &LevelButtonFour})
        levelHighlightList.push_back(b->imgHighlight ? b->imgHighlight->gameObject() : nullptr);
}

void UITowerInfoDetailView::OnDestroy() {
    UnregisterInstance();
}

bool UITowerInfoDetailView::IsShown() {
    return instance && instance->thisObj->activeSelf();
}

void UITowerInfoDetailView::Open(bool isMenu, int number, int level) {
    if (!instance) return;
    // The empty list means no grid cells to borrow from, so the icons come from UIIconArt. Show
    // starts at level 1, which is why a higher level is applied after it.
    instance->Show(isMenu, number, {});
    if (level > 1) instance->GetTowerLevelData(level);
}

void UITowerInfoDetailView::Show(bool isMenu, int number, const std::vector<TowerIcon*>& icons) {
    auto t = TowerUtility::GetTowerByNumber(number);
    // An unknown number returns before anything is changed, so the card keeps its current tower.
    if (!t) return;
    List = icons;
    IsMenu = isMenu;
    // A type with one level shows no level buttons, and one with three shows the first three.
    // Button one can't be tapped at first because its level is the one on display.
    const int c = static_cast<int>(t->LevelStats().size());
    LevelButtonOne.SetActive(c != 1);
    LevelButtonOne.SetTappable(false);
    UIButton* more[] = {&LevelButtonTwo, &LevelButtonThree, &LevelButtonFour};
    for (int i = 0; i < 3; ++i) {
        more[i]->SetActive(c > i + 1);
        more[i]->SetTappable(c > i + 1);
    }
    SelectedTower = t;
    // Fill reads the level from the tower itself, so it has to be set first.
    t->SetLevel(1);
    Fill();
    for (size_t i = 0; i < levelHighlightList.size(); ++i)
        if (levelHighlightList[i]) levelHighlightList[i]->SetActive(i == 0);
    if (IsMenu) SetStars();
    starT->SetActive(IsMenu);
    // A made-from tap swaps the card's contents in place.
    canvasGroup->blocksRaycasts = true;
    // A card already open at full alpha doesn't fade again. One caught partway through Hide has an
    // alpha below 1 and is brought back.
    if (!IsShown() || canvasGroup->alpha < 1.f) FadeIn(0.2f);
}

void UITowerInfoDetailView::GetTowerLevelData(int level) {
    if (!SelectedTower) return;
    SelectedTower->SetLevel(level);
    UIButton* b[] = {&LevelButtonOne, &LevelButtonTwo, &LevelButtonThree, &LevelButtonFour};
    // Only the button of the level on display stops taking taps; which buttons are visible was
    // settled in Show.
    for (int i = 0; i < 4; ++i) b[i]->SetTappable(i + 1 != level);
    Fill();
    for (size_t i = 0; i < levelHighlightList.size(); ++i)
        if (levelHighlightList[i])
            levelHighlightList[i]->SetActive(static_cast<int>(i) + 1 == level);
}

void UITowerInfoDetailView::Hide() {
    // What is under the card takes the pointer while it fades away.
    canvasGroup->blocksRaycasts = false;
    FadeOut(0.2f);
}

void UITowerInfoDetailView::SetStars() {
    const int d =
        unlockedDifficulty ? unlockedDifficulty(static_cast<int>(SelectedTower->Type())) : 0;
    std::vector<engine::GameObject*> stars;
    for (engine::Transform* ch : starT->transform().children()) stars.push_back(ch->gameObject());
    // Each star stands for two difficulties: 1 or 2 lights one star, 3 or 4 lights two. Without an
    // unlockedDifficulty function d is 0 and all stars are off.
    for (size_t k = 0; k < stars.size(); ++k)
        stars[k]->SetActive(d > 0 && 2 * static_cast<int>(k) < d);
}

void UITowerInfoDetailView::Fill() {
    const auto& T = *SelectedTower;
    const int level = T.Level();
    const int number = T.Number();
    const bool periodic = T.Type() == _TowerType::Periodic;
    TowerIconImage->sprite = UIIconArt::Tower(number);
    // A cell with this number replaces the picture with its own sprite. A cell that has not been
    // painted yet has none, so the one set above stays.
    for (TowerIcon* cell : List)
        if (cell && cell->Number == number && cell->Icon && cell->Icon->sprite) {
            TowerIconImage->sprite = cell->Icon->sprite;
            break;
        }
    Name->text = ColorTag(T.DamageType()) + T.Name() +
                 (level > 1 ? " " + std::to_string(level) : "") + "</color>";
    const int cost = TowerUtility::GetCost(level, T.Type());
    Cost->text = std::to_string(cost);
    const auto& stats = T.LevelStats();
    // Levels count from 1 and the stats from 0. A level outside the list counts as zero damage,
    // which leaves the bars below empty.
    const float damage = level >= 1 && level <= static_cast<int>(stats.size())
                             ? stats[static_cast<size_t>(level - 1)].Damage
                             : 0.f;
    Damage->text = Format(damage);
    Speed->text = Format(T.CoolDown());
    Range->text = Format(T.Range());
    Splash->text = Format(T.AOERadius());
    DamageTypeArea->SetActive(T.DamageType() != 0 && !periodic);
    // Damage types 1..6 map to element icons 0..5. For type 0 the old sprite stays, but its area
    // is hidden.
    if (T.DamageType() >= 1 && T.DamageType() <= 6)
        DamageType->sprite = UIIconArt::Element(T.DamageType() - 1);
    TargetPriority->text = std::string(Zorvat::TargetPriorityName(T.TargetPriority()));
    const std::string ability = T.GetLevelStats().Description;
    Ability->text = ability.empty() ? "None" : ability;
    Tip->text = T.Tip();
    const auto& elements = T.ElementList();
    for (size_t i = 0; i < ZorSpriteList.size(); ++i) {
        // Slots beyond the tower's elements are hidden, and a periodic tower shows none. Element
        // values count from 1, hence the minus 1 for the icon.
        const bool on = !periodic && i < elements.size();
        ZorSpriteList[i]->gameObject()->SetActive(on);
        if (on) ZorSpriteList[i]->sprite = UIIconArt::Element(elements[i] - 1);
    }
    BuildText->gameObject()->SetActive(!elements.empty() && !periodic);

    // Made from: the towers a dual or triple tower is combined from.
    madeFrom_.clear();
    for (const auto& f : TowerUtility::GetUpgradedFrom(number)) madeFrom_.push_back(f->Number());
    UIButton* made[] = {&ButtonOne, &ButtonTwo, &ButtonThree};
    engine::ui::Image* madeImg[] = {ButtonOneImage, ButtonTwoImage, ButtonThreeImage};
    // A single source is no combination, so the whole section is hidden unless there are at least
    // two.
    const bool anyMade = madeFrom_.size() >= 2;
    Upgraded->gameObject()->SetActive(anyMade);
    for (size_t i = 0; i < 3; ++i) {
        const bool on = anyMade && i < madeFrom_.size();
        made[i]->SetActive(on);
        if (!on) continue;
        madeImg[i]->sprite = UIIconArt::Tower(madeFrom_[i]);
        // The colour is reset first, or the tint of the tower shown before would remain when no
        // cell matches.
        madeImg[i]->color = engine::Color{};
        for (TowerIcon* cell : List)
            if (cell && cell->Number == madeFrom_[i] && cell->Icon) {
                if (cell->Icon->sprite) madeImg[i]->sprite = cell->Icon->sprite;
                madeImg[i]->color = cell->IconColor;
            }
        if (auto f = TowerUtility::GetTowerByNumber(madeFrom_[i]))
            made[i]->button->tooltip = "Open " + f->Name();
    }

    // Combines into: every type whose made-from list holds this one.
    into_.clear();
    // The catalogue is searched backwards: each type's sources are checked for this number.
    // Matches beyond the number of intoButtons stay in the list without a button.
    for (const auto& other : Assets::TowerDefinitions::TowerDefinitions::GetTowers()) {
        const auto from = TowerUtility::GetUpgradedFrom(other->Number());
        if (std::any_of(from.begin(), from.end(),
                        [number](const auto& f) { return f->Number() == number; }))
            into_.push_back(other->Number());
    }
    IntoLabel->gameObject()->SetActive(!into_.empty());
    for (size_t i = 0; i < intoButtons.size(); ++i) {
        const bool on = i < into_.size();
        intoButtons[i].SetActive(on);
        if (!on) continue;
        intoButtons[i].imgIcon->sprite = UIIconArt::Tower(into_[i]);
        intoButtons[i].imgIcon->color = engine::Color{};
        for (TowerIcon* cell : List)
            if (cell && cell->Number == into_[i]) intoButtons[i].imgIcon->color = cell->IconColor;
        if (auto f = TowerUtility::GetTowerByNumber(into_[i]))
            intoButtons[i].button->tooltip = "Combines into " + f->Name();
    }

    // Damage of this level against each armour, as bars scaled to the largest.
    float most = 0.f;
    std::vector<float> against;
    for (int a = 0; a < 7; ++a) {
        against.push_back(damage * DamageTable::GetModifier(a, T.DamageType()));
        most = std::max(most, against.back());
    }
    // Values of 50, 100 and 200 give fills of 0.25, 0.5 and 1. With no damage at all the fills are
    // 0 instead of a division by zero. armourValues is indexed alongside armourBars and needs as
    // many entries.
    for (size_t a = 0; a < armourBars.size() && a < against.size(); ++a) {
        armourBars[a]->fillAmount = most > 0.f ? against[a] / most : 0.f;
        armourValues[a]->text = Format(against[a]);
    }
    // Under the bars: the match's live numbers, or the gallery's record of the type.
    const auto& notes = IsMenu ? menuRecord : liveStatistics;
    // The line is hidden when no function is set, since calling an empty std::function throws.
    Live->gameObject()->SetActive(static_cast<bool>(notes));
    if (notes) Live->text = notes(static_cast<int>(T.Type()));
}

void UITowerInfoDetailView::OpenMadeFrom(int index) {
    // Indexes from 100 up mean the combines-into list, so 101 is into_[1]; lower ones mean the
    // made-from list.
    const std::vector<int>& list = index >= 100 ? into_ : madeFrom_;
    const size_t i = static_cast<size_t>(index >= 100 ? index - 100 : index);
    // The number is passed by value, which matters because Show leads to Fill, and Fill clears
    // both lists. The grid and mode carry over to the next tower.
    if (i < list.size()) Show(IsMenu, list[i], List);
}

}  // namespace ZORVAT_UI
