/*
 * Builds and runs a modal book of tower icons for the match, one cell per catalogue type, sorted
 * by number. Create makes the widgets and the two companion views, Start wires the buttons and
 * hides the modal, and the static Show and Hide then work through the registered instance.
 * Filtering and dimming are separate: Keeps decides which cells are laid out, CellAlpha how
 * strongly they are drawn. Pausing goes through match commands, and pausedIt_ remembers whether
 * this view asked for the pause, so that Hide resumes only what Show stopped.
 */
#include "game/ui/match/UITowerInfoView.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/build/BuildManager.h"
#include "game/catalogue/IElementTower.h"
#include "game/catalogue/TowerDefinitions.h"
#include "game/catalogue/TowerUtility.h"
#include "game/command/MatchCommands.h"
#include "game/core/GameControl.h"
#include "game/core/ZorLogic.h"
#include "game/towers/UnitTower.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/book/TowerIcon.h"
#include "game/ui/book/UITowerInfoDetailView.h"
#include "game/ui/kit/UIMenuBuild.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIElementsView.h"

namespace ZORVAT_UI {

using Assets::TowerDefinitions::_TowerType;
using Assets::TowerDefinitions::TowerUtility;
using engine::ui::RectOf;
using Tessik::GameControl;

namespace {

// The position in this list is the filter number that SetFilter and Keeps work with: 0 keeps
// everything, 1 to 6 are element ids, 7 to 9 are roles. Reordering the names without changing
// Keeps would put wrong labels on the buttons.
const char* kFilterNames[] = {"All",   "Water",    "Fire",   "Nature", "Earth",
                              "Light", "Darkness", "Splash", "Slow",   "Support"};

// The live numbers of the player's towers of a type.
std::string LiveStatistics(int type) {
    // Totals are summed afresh on each call from the towers now in the list, so a tower that has
    // left it no longer counts.
    int count = 0, kills = 0;
    double damage = 0;
    for (Zorvat::UnitTower* t : Tessik::BuildManager::GetAllTowerList()) {
        if (!t || static_cast<int>(t->type) != type) continue;
        ++count;
        kills += t->stats.kills;
        damage += t->stats.damageDealt;
    }
    if (count == 0) return "You have none of these yet.";
    // Damage is added up as a double and cut to a whole number only for display: 1234.9 reads
    // 1234.
    return "Yours: " + std::to_string(count) + (count == 1 ? " tower" : " towers") +
           "\nKills: " + std::to_string(kills) +
           "\nDamage dealt: " + std::to_string(static_cast<long long>(damage));
}

}  // namespace

// Gives 1 for a type the player can make and 0.1 for one that is out of reach or unknown. An empty
// element list passes the loop and counts as available.
float UITowerInfoView::CellAlpha(int number) {
    auto t = TowerUtility::GetTowerByNumber(number);
    if (!t) return 0.1f;
    if (t->Type() == _TowerType::Arrow || t->Type() == _TowerType::Cannon) return 1.f;
    // Element ids start at 1 and the player's list at 0, so element 3 reads slot 2. The range test
    // comes first so that a bad id dims the cell instead of indexing outside the list. One missing
    // element is enough to dim.
    for (int e : t->ElementList())
        if (e < 1 || e > 6 || Zorvat::ZorLogic::playerElementList[static_cast<size_t>(e - 1)] <= 0)
            return 0.1f;
    return 1.f;
}

// Elements by the type's element list; roles by its ability texts.
bool UITowerInfoView::Keeps(int f, int number) {
    // An unknown number is dropped by every filter, even by "All", because this test comes first.
    auto t = TowerUtility::GetTowerByNumber(number);
    if (!t) return false;
    if (f == 0) return true;
    if (f >= 1 && f <= 6) {
        const auto& el = t->ElementList();
        return std::find(el.begin(), el.end(), f) != el.end();
    }
    // Roles by what the ability does (the tips also name other towers to pair with).
    std::string text;
    // The space keeps the last word of one level from fusing with the first of the next, which
    // could create or hide a match.
    for (const auto& s : t->LevelStats()) text += " " + s.Description;
    // Lowercased because the search words below are lowercase. The unsigned char parameter
    // matters: tolower is undefined for negative values, which plain char can give for non-ASCII
    // text.
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    auto has = [&text](const char* w) { return text.find(w) != std::string::npos; };
    // The roles are plain substring searches, so rewording an ability text can move a tower in or
    // out of a filter. A tower may match several roles. A splash radius above zero is enough here,
    // whatever the text says.
    if (f == 7) return t->AOERadius() > 0.f || has("splash") || has("area");
    // Whole verb forms are listed instead of "slow", so a text with only "slowly" does not match.
    if (f == 8) return has("slows") || has("slowed") || has("slowing");
    if (f == 9) return has("buff") || has("nearby tower") || has("other tower") || has("support");
    return false;
}

UITowerInfoView* UITowerInfoView::Create(engine::GameObject* canvas) {
    engine::GameObject* bar = engine::ui::Find(canvas, "LearnButtons");
    // The open button goes into the HUD's button bar, or straight onto the canvas if there is no
    // such bar. Either way it is outside the modal, so it stays usable while the book is hidden.
    engine::GameObject* open =
        UIStyle::ButtonAt("TowersButton", bar ? bar : canvas, {54.f, 5.f}, {42.f, 42.f}, "",
                          UIIconArt::Symbol("book"), "Towers book (I)");

    engine::GameObject* w = nullptr;
    engine::GameObject* root = CreateModal(canvas, "TowerBook", {860.f, 560.f}, &w);
    auto* v = root->AddComponent<UITowerInfoView>();
    v->buttonOpen = UIButton(open);
    UIStyle::Label("Title", w, {20.f, 12.f}, {400.f, 36.f}, "Towers", 26.f);
    v->buttonClose = UIButton(UIStyle::ButtonAt("CloseButton", w, {804.f, 12.f}, {42.f, 42.f}, "",
                                                UIIconArt::Symbol("close"), "Close (I, Esc)"));
    engine::GameObject* filters = engine::ui::CreateWidget("Filters", w);
    RectOf(filters)->SetAnchor({0.f, 0.f}, {20.f, 60.f}, {820.f, 40.f});
    filters->AddComponent<engine::ui::LayoutGroup>()->spacing = 4.f;
    for (int f = 0; f < 10; ++f) {
        engine::GameObject* b =
            UIStyle::Button(std::string("Filter") + kFilterNames[f], filters, {78.f, 36.f},
                            kFilterNames[f], nullptr, std::string("Show ") + kFilterNames[f]);
        UIButton ub(b);
        // f is captured by value, so each button keeps its own filter number after the loop has
        // moved on.
        ub.OnClick([v, f] { v->SetFilter(f); });
        v->filterButtons.push_back(ub);
    }
    engine::GameObject* grid = engine::ui::CreateWidget("Grid", w);
    RectOf(grid)->SetAnchor({0.f, 0.f}, {20.f, 110.f}, {820.f, 430.f});
    auto towers = Assets::TowerDefinitions::TowerDefinitions::GetTowers();
    // Cells are created in number order, and SetFilter walks them in that order, so the grid reads
    // by number under every filter.
    std::sort(towers.begin(), towers.end(),
              [](const auto& a, const auto& b) { return a->Number() < b->Number(); });
    for (const auto& t : towers) {
        TowerIcon* cell = TowerIcon::Create(grid, t->Number(), 64.f);
        const int n = t->Number();
        cell->gameObject()->GetComponent<engine::ui::Button>()->tooltip = t->Name();
        UIButton(cell->gameObject()).OnClick([n] { ShowTowerDetails(n); });
        v->TowerIcons.push_back(cell);
    }
    UITowerInfoDetailView::Create(canvas);
    UIElementsView::Create(canvas, w);
    return v;
}

void UITowerInfoView::Awake() {
    RegisterInstance();
    SetupPanel();
}

// The card's statistics hook is static and would outlive this view, so it is cleared here;
// otherwise it would go on pointing at a function that reads the match's towers.
void UITowerInfoView::OnDestroy() {
    UnregisterInstance();
    UITowerInfoDetailView::liveStatistics = nullptr;
}

void UITowerInfoView::Start() {
    buttonOpen.OnClick([] { Show(); });
    buttonClose.OnClick([] { Hide(); });
    UITowerInfoDetailView::liveStatistics = LiveStatistics;
    // Lays out the full grid once before the object is switched off, since Create gives the cells
    // no positions.
    SetFilter(0);
    thisObj->SetActive(false);
}

void UITowerInfoView::SetFilter(int f) {
    filter = f;
    for (size_t i = 0; i < filterButtons.size(); ++i)
        filterButtons[i].SetHighlight(static_cast<int>(i) == f);
    // k counts only the kept cells, so the grid closes up without gaps. Twelve cells of 64 with a
    // gap of 4 make a row: k = 14 lands in column 2 of row 1, at (136, 68).
    int k = 0;
    for (TowerIcon* cell : TowerIcons) {
        const bool keep = Keeps(f, cell->Number);
        cell->gameObject()->SetActive(keep);
        if (!keep) continue;
        RectOf(cell->gameObject())
            ->SetAnchor({0.f, 0.f},
                        {static_cast<float>(k % 12) * 68.f, static_cast<float>(k / 12) * 68.f},
                        {64.f, 64.f});
        ++k;
    }
}

void UITowerInfoView::Show() {
    if (!instance || instance->isActive || GameControl::IsGameOver()) return;
    UITowerInfoView& v = *instance;
    v.isActive = true;
    // Recorded before the pause is submitted. If the match was not in Play, the flag stays false
    // and Hide leaves the match as it found it.
    v.pausedIt_ = GameControl::GetGameState() == Tessik::_GameState::Play;
    if (v.pausedIt_) Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Pause());
    // Worked out on every opening, because the player may have gained elements since the last one.
    for (TowerIcon* cell : v.TowerIcons) cell->SetAlpha(CellAlpha(cell->Number));
    v.FadeIn(0.25f);
}

void UITowerInfoView::Hide() {
    if (!instance || !instance->isActive) return;
    UITowerInfoView& v = *instance;
    v.isActive = false;
    // The card and the elements view are separate views, so they are closed along with the book.
    if (UITowerInfoDetailView::IsShown()) UITowerInfoDetailView::instance->Hide();
    UIElementsView::Hide();
    // A match that ended while the book was open must not be resumed.
    if (v.pausedIt_ && !GameControl::IsGameOver())
        Zorvat::MatchCommands::Submit(Zorvat::MatchCommands::Resume());
    v.pausedIt_ = false;
    v.FadeOut(0.25f);
}

bool UITowerInfoView::IsActive() {
    return instance && instance->isActive;
}

void UITowerInfoView::ShowTowerDetails(int number) {
    // Hands over the full icon list, including cells the current filter hides.
    if (instance && UITowerInfoDetailView::instance)
        UITowerInfoDetailView::instance->Show(false, number, instance->TowerIcons);
}

}  // namespace ZORVAT_UI
