/*
 * Builds the extras scene's tower gallery, builds page and credits, and the hub whose tabs switch
 * between them and the reports. Each Create lays out its widgets once; Awake then registers the
 * scene instance that the static Show and Hide work through, and Start wires the web button and
 * switches off a panel that is not in view. The gallery also shares the tower detail card: it
 * lends the card two callbacks for as long as the panel lives, opens it on a tap and closes it
 * when the gallery is hidden.
 */
#include "game/ui/frontend/UIM_ExtrasMenu.h"

#include "engine/input/Input.h"
#include "engine/storage/Store.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/ZorBuildSetting.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/book/TowerIcon.h"
#include "game/ui/book/UITowerInfoDetailView.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/frontend/UIM_Reports.h"
#include "game/ui/frontend/UIM_Score.h"
#include "game/ui/frontend/WebPage.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;
using Zorvat::AchievementManager;

namespace {
UIButton WebButton(engine::GameObject* panel) {
    return MenuLayout::Button("WebButton", panel, {760.f, 460.f}, {180.f, 46.f}, "Web Page",
                              "Open the game's web page in your browser");
}
// The difficulty a record or achievement number stands for.
std::string DifficultyOfNumber(int n) {
    // The position of the number in the table, less one, is the index given to DifficultyName: 1
    // gives -1, 2 gives 0, 4 gives 1 and 8 gives 3. A number that is not in the table gives an
    // empty text.
    static constexpr int kNumbers[] = {1, 2, 4, 6, 8};
    for (int d = 0; d < 5; ++d)
        if (kNumbers[d] == n) return UIM_Score::DifficultyName(d - 1);
    return "";
}
}  // namespace

// --- the tower gallery ---

UIM_Towers* UIM_Towers::Create(engine::GameObject* canvas) {
    engine::GameObject* p = MenuLayout::ContentPanel("TowersPanel", canvas);
    MenuLayout::Title(p, "Tower Gallery");
    auto* m = p->AddComponent<UIM_Towers>();
    // The loop below makes one icon per entry of Towers, so the records have to be loaded first.
    AchievementManager::EnsureLoaded();
    constexpr int kColumns = 11;
    for (size_t i = 0; i < AchievementManager::Towers.size(); ++i) {
        const auto& t = AchievementManager::Towers[i];
        // Eleven icons to a row: i = 13 gives column 2 and row 1, so the cell sits at x = 32 + 166
        // = 198 and y = 70 + 88 = 158.
        const int col = static_cast<int>(i) % kColumns, row = static_cast<int>(i) / kColumns;
        TowerIcon* cell = TowerIcon::Create(p, t.Number(), 76.f);
        cell->gameObject()->name = "TowerIcon" + std::to_string(i);
        cell->gameObject()->GetComponent<engine::ui::Button>()->tooltip = t.Name();
        RectOf(cell->gameObject())
            ->SetAnchor(
                {0.f, 0.f},
                {32.f + 83.f * static_cast<float>(col), 70.f + 88.f * static_cast<float>(row)},
                {76.f, 76.f});
        // The handler keeps its own copy of the index. Each cell is pushed to TowerIcons in the
        // same pass, so the index is also its place in that list, which ShowTowerDetails relies
        // on.
        const int x = static_cast<int>(i);
        UIButton(cell->gameObject()).OnClick([m, x] { m->ShowTowerDetails(x); });
        m->TowerIcons.push_back(cell);
    }
    UIStyle::Label("Hint", p, {32.f, 432.f}, {700.f, 30.f},
                   "Tap a tower for its numbers, what it is made from and its record.", 17.f,
                   UIStyle::kDim);
    m->webButton = WebButton(p);
    // Over the gallery, on the canvas: the card of the match's towers book in menu mode.
    UITowerInfoDetailView::Create(canvas);
    return m;
}

void UIM_Towers::Awake() {
    RegisterInstance();
    SetupPanel();
    // Gives the card the difficulty number of a type's record, or 0 when the type has no record or
    // is still locked.
    UITowerInfoDetailView::unlockedDifficulty = [](int type) {
        const auto* t = AchievementManager::GetTowerAchievement(
            static_cast<Assets::TowerDefinitions::_TowerType>(type));
        return t && t->IsUnlocked() ? t->Difficulty() : 0;
    };
    UITowerInfoDetailView::menuRecord = RecordText;
}

void UIM_Towers::OnDestroy() {
    UnregisterInstance();
    // Both callbacks are static members of the card's class and would outlive this panel, so what
    // Awake set is cleared here.
    UITowerInfoDetailView::unlockedDifficulty = nullptr;
    UITowerInfoDetailView::menuRecord = nullptr;
}

void UIM_Towers::Start() {
    webButton.Init();
    webButton.OnClick([] { WebPage::Open(); });
    // Stays active if Show already ran before this first Start.
    if (!shown_) thisObj->SetActive(false);
}

void UIM_Towers::Update() {
    // Asks for the card first, so its instance is used and the back key read only while the card
    // is open.
    if (UITowerInfoDetailView::IsShown() && engine::Input::GetBackKeyDown())
        UITowerInfoDetailView::instance->Hide();
}

void UIM_Towers::Refresh() {
    AchievementManager::EnsureLoaded();
    // Icons and records are paired by index, which holds because Create made the icons in the
    // order of Towers. The loop ends with the shorter list, and a locked tower is left at a tenth
    // of its opacity.
    for (size_t i = 0; i < TowerIcons.size() && i < AchievementManager::Towers.size(); ++i)
        TowerIcons[i]->SetAlpha(AchievementManager::Towers[i].IsUnlocked() ? 1.f : 0.1f);
}

std::string UIM_Towers::RecordText(int towerType) {
    const auto* t = AchievementManager::GetTowerAchievement(
        static_cast<Assets::TowerDefinitions::_TowerType>(towerType));
    // A type without a record reads the same as a locked one. This test also has to come before
    // the record is used below, as the pointer may be null.
    if (!t || !t->IsUnlocked()) return "Not built yet: build one in a match to unlock its record.";
    return "Built on " + DifficultyOfNumber(t->Difficulty()) + ".";
}

void UIM_Towers::ShowTowerDetails(int x) {
    // An index outside the icon list, or a scene without the card, leaves everything as it is.
    if (x < 0 || x >= static_cast<int>(TowerIcons.size()) || !UITowerInfoDetailView::instance)
        return;
    // The card gets the whole icon list besides the chosen tower's number.
    UITowerInfoDetailView::instance->Show(true, TowerIcons[static_cast<size_t>(x)]->Number,
                                          TowerIcons);
}

void UIM_Towers::Show() {
    if (!instance) return;
    instance->shown_ = true;
    // Records may have been unlocked since the last opening, so the icons' opacity is set anew
    // before the fade begins.
    instance->Refresh();
    instance->FadeIn(0.25f);
}

void UIM_Towers::Hide() {
    if (!instance || !instance->shown_) return;
    instance->shown_ = false;
    // The card lies on the canvas and not inside this panel, so fading the gallery alone would
    // leave it open over the next tab.
    if (UITowerInfoDetailView::IsShown()) UITowerInfoDetailView::instance->Hide();
    instance->FadeOut(0.25f);
}

// --- the builds page ---

UIM_Builds* UIM_Builds::Create(engine::GameObject* canvas) {
    engine::GameObject* p = MenuLayout::ContentPanel("BuildsPanel", canvas);
    MenuLayout::Title(p, "Builds");
    auto* m = p->AddComponent<UIM_Builds>();
    // An empty address means that no leaderboard server is set, and the page then says "none".
    const std::string server = Zorvat::ZorLeaderBoard::ServerUrl();
    const std::string dataDir =
        engine::Store::IsPersistent() ? engine::Store::FilePath() : "kept in memory only";
    engine::ui::Text* t = UIStyle::Label(
        "BuildText", p, {60.f, 80.f}, {840.f, 300.f},
        "Zorvat version " + Zorvat::ZorBuildSetting::GetVersion() +
            (Zorvat::ZorBuildSetting::IsDevelopmentBuild() ? " (development build)" : "") +
            "\n\nDesktop build for Linux: an SDL2 window, played with the mouse and the keyboard."
            "\nLeaderboard server: " +
            (server.empty() ? std::string("none") : server) + "\nSaved data: " + dataDir,
        19.f);
    t->vAlign = engine::ui::VAlign::Top;
    // Plain text, so that a path or an address with angle brackets in it is shown as it stands and
    // not read as markup such as a colour tag.
    t->richText = false;
    m->webButton = WebButton(p);
    return m;
}

void UIM_Builds::Awake() {
    RegisterInstance();
    SetupPanel();
}
void UIM_Builds::OnDestroy() {
    UnregisterInstance();
}
void UIM_Builds::Start() {
    webButton.Init();
    webButton.OnClick([] { WebPage::Open(); });
    // This panel keeps no shown flag: its opacity when Start runs decides whether it stays active.
    thisObj->SetActive(canvasGroup->alpha > 0.f);
}
void UIM_Builds::Show() {
    if (instance) instance->FadeIn(0.25f);
}
void UIM_Builds::Hide() {
    if (instance) instance->FadeOut(0.25f);
}

// --- the credits ---

const std::vector<std::pair<const char*, const char*>>& UIM_Credits::Libraries() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers. The order of the entries is their order on the page.
    static const std::vector<std::pair<const char*, const char*>> k = {
        {"SDL2", "zlib License"},
        {"SDL2_ttf", "zlib License"},
        {"SDL2_image", "zlib License"},
        {"SDL2_mixer", "zlib License"},
        {"FreeType", "FreeType License"},
        {"libpng and zlib", "libpng License, zlib License"},
        {"SQLite", "Public Domain"},
        {"libcurl", "curl License"},
        {"OpenSSL", "Apache License 2.0"},
        {"JSON for Modern C++", "MIT License"},
        {"GLM", "MIT License"},
        {"DejaVu fonts", "Bitstream Vera Fonts License"},
        {"cpp-httplib (leaderboard server)", "MIT License"},
        {"libpq (leaderboard server)", "PostgreSQL License"},
        {"CLI11 (tools)", "BSD 3-Clause License"},
        {"GoogleTest, Google Benchmark (tests)", "BSD 3-Clause, Apache 2.0"},
    };
    return k;
}

UIM_Credits* UIM_Credits::Create(engine::GameObject* canvas) {
    engine::GameObject* p = MenuLayout::ContentPanel("CreditsPanel", canvas);
    MenuLayout::Title(p, "Credits");
    auto* m = p->AddComponent<UIM_Credits>();
    UIStyle::Label("Own", p, {60.f, 62.f}, {840.f, 30.f},
                   "Zorvat: game code and code-drawn art by the Zorvat developers.", 18.f,
                   UIStyle::kAccent);
    const auto& libs = Libraries();
    for (size_t i = 0; i < libs.size(); ++i) {
        // Two columns of eight, the second starting again at the top: i = 9 gives x = 500 and y =
        // 104 + 42 = 146, with its licence 20 lower at 166. The 16 entries fill the page exactly;
        // a 17th would land on the entry with i = 8, so a longer list needs a new layout.
        const float x = i < 8 ? 60.f : 500.f;
        const float y = 104.f + 42.f * static_cast<float>(i % 8);
        UIStyle::Label("Lib" + std::to_string(i), p, {x, y}, {420.f, 22.f}, libs[i].first, 17.f);
        UIStyle::Label("Licence" + std::to_string(i), p, {x, y + 20.f}, {420.f, 20.f},
                       libs[i].second, 14.f, UIStyle::kDim);
    }
    m->webButton = WebButton(p);
    return m;
}

void UIM_Credits::Awake() {
    RegisterInstance();
    SetupPanel();
}
void UIM_Credits::OnDestroy() {
    UnregisterInstance();
}
void UIM_Credits::Start() {
    webButton.Init();
    webButton.OnClick([] { WebPage::Open(); });
    // As on the builds page, opacity stands in for a shown flag.
    thisObj->SetActive(canvasGroup->alpha > 0.f);
}
void UIM_Credits::Show() {
    if (instance) instance->FadeIn(0.25f);
}
void UIM_Credits::Hide() {
    if (instance) instance->FadeOut(0.25f);
}

// --- the scene's hub ---

UIM_ExtrasMenu* UIM_ExtrasMenu::Create(engine::GameObject* canvas) {
    engine::GameObject* root = engine::ui::CreateWidget("ExtrasMenu", canvas);
    RectOf(root)->Stretch();
    auto* m = root->AddComponent<UIM_ExtrasMenu>();
    // Name, caption and button member belong together by position, so a new tab needs an entry in
    // all three lists and in showTab.
    m->BuildRow(root, {"TowersButton", "BuildButton", "CreditsButton", "ReportsButton"},
                {"Towers", "Builds", "Credits", "Reports"},
                {&m->TowersButton, &m->BuildButton, &m->CreditsButton, &m->ReportsButton});
    // Kept in the order of _UIMExtra, as CurrentTab and SetTab convert between that enum and a
    // plain int. The callbacks capture nothing and find the panels through their scene instances.
    m->showTab = {
        [](bool on) { on ? UIM_Towers::Show() : UIM_Towers::Hide(); },
        [](bool on) { on ? UIM_Builds::Show() : UIM_Builds::Hide(); },
        [](bool on) { on ? UIM_Credits::Show() : UIM_Credits::Hide(); },
        [](bool on) { on ? UIM_Reports::Show() : UIM_Reports::Hide(); },
    };
    return m;
}

void UIM_ExtrasMenu::Awake() {
    RegisterInstance();
}

void UIM_ExtrasMenu::OnDestroy() {
    UnregisterInstance();
}

}  // namespace ZORVAT_UI
