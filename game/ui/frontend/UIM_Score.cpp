/*
 * Builds and runs a ten-row, paged high score table that shows personal or global entries for
 * Classic or Express mode. Create lays out the widgets and a single template row; Start clones
 * that row, wires the buttons and draws the first view. The mode, list and page handlers change
 * isLocal, isClassic or page and then call Redraw, which reads the list again from ZorLeaderBoard
 * and refills the same ten rows. Events from the leaderboard reach the panel through the static
 * instance while it is enabled.
 */
#include "game/ui/frontend/UIM_Score.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/frontend/UIM_Main.h"
#include "game/ui/frontend/UIM_Play1.h"
#include "game/ui/kit/UI.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;
using Zorvat::Entry;
using Zorvat::ZorLeaderBoard;

namespace {
// One cell of the table. Create uses x, w and align for the headings and Build uses them for the
// rows, so both line up.
struct Column {
    const char* child;
    float x, w;
    engine::ui::HAlign align;
};
// The order must match kHeads in Create, which is read with the same index. The last cell ends at
// 836, just left of the watch button at 842.
constexpr Column kColumns[] = {
    {"TextRank", 10.f, 50.f, engine::ui::HAlign::Center},
    {"TextName", 70.f, 270.f, engine::ui::HAlign::Left},
    {"TextScore", 346.f, 130.f, engine::ui::HAlign::Right},
    {"TextMap", 492.f, 100.f, engine::ui::HAlign::Center},
    {"TextDiff", 596.f, 110.f, engine::ui::HAlign::Center},
    {"TextWave", 708.f, 90.f, engine::ui::HAlign::Center},
    {"TextVerified", 800.f, 36.f, engine::ui::HAlign::Center},
};
// The last column: a global entry's replay, watched in the window.
constexpr glm::vec2 kWatchPos{842.f, 3.f}, kWatchSize{76.f, 26.f};
constexpr engine::Color kVerified{120, 220, 130};
engine::ui::Text* ChildText(engine::GameObject* root, const char* name) {
    engine::GameObject* g = engine::ui::Find(root, name);
    return g ? g->GetComponent<engine::ui::Text>() : nullptr;
}
}  // namespace

// Makes one row with blank labels. The child names are the contract with Init, which looks each of
// them up again.
engine::GameObject* ScoreItem::Build(engine::GameObject* parent) {
    engine::GameObject* row = engine::ui::CreateWidget("item", parent);
    RectOf(row)->SetAnchor({0.f, 0.f}, {0.f, 0.f},
                           {MenuLayout::kContentSize.x - 40.f, UIM_Score::kRowHeight});
    engine::GameObject* line =
        engine::ui::CreatePanel("Line", row, engine::Color{255, 255, 255, 16}, 4.f);
    RectOf(line)->Stretch();
    // The stripe is only decoration, so it must not take the pointer from the row's button.
    line->GetComponent<engine::ui::Image>()->raycastTarget = false;
    for (const Column& c : kColumns) {
        engine::ui::Text* t =
            UIStyle::Label(c.child, row, {c.x, 0.f}, {c.w, UIM_Score::kRowHeight}, "", 18.f);
        t->hAlign = c.align;
        // Names are free text; with rich text off, a name holding tags is shown as it was typed.
        t->richText = false;
    }
    engine::ui::Text* mark = ChildText(row, "TextVerified");
    mark->color = kVerified;
    MenuLayout::Button("WatchButton", row, kWatchPos, kWatchSize, "Watch",
                       "Watch how this score was made: its replay, from the server");
    // The row carries its own recipe, which runs Build again under the parent it is given.
    row->AddComponent<UICloneRecipe>()->build = [](engine::GameObject* p) { return Build(p); };
    return row;
}

// Binds the pointers by child name, for the template and for clones alike. A label that isn't
// found stays null, and Redraw writes to the labels without testing them, so a renamed child has
// to be changed in kColumns and here together.
void ScoreItem::Init() {
    UIObject::Init();
    engine::GameObject* line = engine::ui::Find(rootObj, "Line");
    bg = line ? line->GetComponent<engine::ui::Image>() : nullptr;
    labelRank = ChildText(rootObj, "TextRank");
    labelName = ChildText(rootObj, "TextName");
    labelScore = ChildText(rootObj, "TextScore");
    labelWave = ChildText(rootObj, "TextWave");
    labelDiff = ChildText(rootObj, "TextDiff");
    labelMap = ChildText(rootObj, "TextMap");
    labelVerified = ChildText(rootObj, "TextVerified");
    if (engine::GameObject* w = engine::ui::Find(rootObj, "WatchButton")) buttonWatch = UIButton(w);
}

ScoreItem ScoreItem::Clone(engine::GameObject* source, const std::string& name, glm::vec3 offset) {
    return ScoreItem(UI::Clone(source, name, offset));
}

// Only builds and places widgets; the click handlers and the other nine rows come in Start.
UIM_Score* UIM_Score::Create(engine::GameObject* canvas) {
    engine::GameObject* p = MenuLayout::ContentPanel("ScorePanel", canvas);
    auto* m = p->AddComponent<UIM_Score>();
    m->lbTitle = MenuLayout::Title(p, "");
    m->buttonMode = MenuLayout::Button("ModeButton", p, {40.f, 66.f}, {150.f, 44.f}, "Global",
                                       "Switch between your scores and the global ones");
    m->buttonClassic = MenuLayout::Button("ClassicButton", p, {210.f, 66.f}, {150.f, 44.f},
                                          "Classic", "Classic mode scores");
    m->buttonExpress = MenuLayout::Button("ExpressButton", p, {370.f, 66.f}, {150.f, 44.f},
                                          "Express", "Express mode scores");
    m->buttonRefresh = MenuLayout::Button("RefreshButton", p, {770.f, 66.f}, {150.f, 44.f},
                                          "Refresh", "Fetch the global scores again");
    m->lbStatus =
        UIStyle::Label("Status", p, {530.f, 66.f}, {230.f, 44.f}, "", 15.f, UIStyle::kDim);
    m->lbStatus->hAlign = engine::ui::HAlign::Right;

    engine::GameObject* header = engine::ui::CreateWidget("Header", p);
    // Same left edge and width as the content below, so a column's x means the same place in both.
    RectOf(header)->SetAnchor({0.f, 0.f}, {20.f, 118.f}, {MenuLayout::kContentSize.x - 40.f, 30.f});
    // The verified mark's column is headed by the mark itself.
    static const char* const kHeads[] = {"Rank",       "Name", "Score",       "Map",
                                         "Difficulty", "Wave", "\xE2\x9C\x93"};
    for (size_t i = 0; i < std::size(kColumns); ++i) {
        engine::ui::Text* t =
            UIStyle::Label(std::string("Head") + kColumns[i].child, header, {kColumns[i].x, 0.f},
                           {kColumns[i].w, 30.f}, kHeads[i], 17.f, UIStyle::kAccent);
        t->hAlign = kColumns[i].align;
        // Redraw changes this heading to "Time" in Express mode and hides the verified heading for
        // local lists, so both are kept.
        if (std::string(kColumns[i].child) == "TextWave") m->lbWaveDur = t;
        if (std::string(kColumns[i].child) == "TextVerified") m->lbVerifiedHead = t;
    }
    m->contentRect = engine::ui::CreateWidget("Content", p);
    // The height of 320 is ten rows of 32; Redraw shrinks it for a shorter list.
    RectOf(m->contentRect)
        ->SetAnchor({0.f, 0.f}, {20.f, 150.f}, {MenuLayout::kContentSize.x - 40.f, 320.f});
    ScoreItem::Build(m->contentRect);

    m->buttonPrev = MenuLayout::Button("PrevButton", p, {300.f, 474.f}, {60.f, 38.f}, "<",
                                       "The previous page (Q)");
    m->buttonNext =
        MenuLayout::Button("NextButton", p, {600.f, 474.f}, {60.f, 38.f}, ">", "The next page (E)");
    m->lbPageNum = UIStyle::Label("PageNum", p, {370.f, 474.f}, {220.f, 38.f}, "", 18.f);
    m->lbPageNum->hAlign = engine::ui::HAlign::Center;
    return m;
}

void UIM_Score::Awake() {
    RegisterInstance();
    SetupPanel();
}

void UIM_Score::OnDestroy() {
    UnregisterInstance();
}

// The tokens are kept so that OnDisable can take the same two subscriptions off again. A list that
// arrives while the panel is disabled needs no catching up, because Show redraws from the
// leaderboard's lists.
void UIM_Score::OnEnable() {
    globalToken_ = ZorLeaderBoard::onGlobalListE.Subscribe([](bool changeMode) {
        if (instance) {
            instance->lbStatus->text = "Global scores updated";
            UpdateDisplay(changeMode);
        }
    });
    replayToken_ = ZorLeaderBoard::onReplayStatusE.Subscribe([](std::string status) {
        if (instance) instance->lbStatus->text = status;
    });
}

void UIM_Score::OnDisable() {
    ZorLeaderBoard::onGlobalListE.Unsubscribe(globalToken_);
    ZorLeaderBoard::onReplayStatusE.Unsubscribe(replayToken_);
}

// The order matters: buttons are initialised before they are given handlers or labels, and all ten
// rows must exist before OnClassicButton, whose Redraw indexes every one of them.
void UIM_Score::Start() {
    for (UIButton* b :
         {&buttonMode, &buttonClassic, &buttonExpress, &buttonRefresh, &buttonPrev, &buttonNext})
        b->Init();
    buttonMode.OnClick([this] { OnModeButton(); });
    buttonClassic.OnClick([this] { OnClassicButton(); });
    buttonExpress.OnClick([this] { OnExpressButton(); });
    buttonRefresh.OnClick([this] { OnRefreshButton(); });
    buttonPrev.OnClick([this] { OnPrevButton(); });
    buttonNext.OnClick([this] { OnNextButton(); });
    engine::GameObject* first = engine::ui::Find(contentRect, "item");
    itemList.push_back(ScoreItem(first));
    // The template is row 0, so cloning starts at 1: k = 3 gives "item4", 96 units below the
    // first.
    for (int k = 1; k < kRows; ++k)
        itemList.push_back(
            ScoreItem::Clone(first, "item" + std::to_string(k + 1),
                             glm::vec3(0.f, kRowHeight * static_cast<float>(k), 0.f)));
    for (int k = 0; k < kRows; ++k) {
        ScoreItem& row = itemList[static_cast<size_t>(k)];
        // Hides the stripe on every other row. This switches the "Line" child, while Redraw
        // switches the whole row, so the two don't disturb each other.
        if (row.bg) row.bg->gameObject()->SetActive(k % 2 == 0);
        if (row.buttonWatch.rootObj) {
            row.buttonWatch.Init();
            // k is copied into the handler. It is the place on the page, not in the list;
            // OnWatchButton adds the page's offset at the click.
            row.buttonWatch.OnClick([this, k] { OnWatchButton(k); });
        }
    }
    // The first view is the local Classic list.
    isLocal = true;
    // The button names the list that a click leads to, not the one on view.
    buttonMode.label->text = "Global";
    OnClassicButton();
    // Show may have run before Start, in which case the panel has to stay active.
    if (!shown_) thisObj->SetActive(false);
}

// Minutes don't roll over into hours, so 3725 seconds gives "62:05". A negative duration counts as
// zero and gives "0:00".
std::string UIM_Score::Duration(int seconds) {
    const int s = std::max(seconds, 0);
    const int rest = s % 60;
    return std::to_string(s / 60) + ":" + (rest < 10 ? "0" : "") + std::to_string(rest);
}

// Entries count from -1: -1 is "Easy", 3 is "Insane" and 4 gives an empty string.
std::string UIM_Score::DifficultyName(int diff) {
    static const char* const k[] = {"Easy", "Normal", "Hard", "VeryHard", "Insane"};
    const int d = diff + 1;
    return d >= 0 && d < 5 ? k[d] : "";
}

// The local store takes a mode number, 0 for Classic and 1 for Express, while the global lists
// have a getter each. The result is the caller's own copy.
std::vector<Entry> UIM_Score::List() const {
    if (isLocal) return ZorLeaderBoard::GetLocalList(isClassic ? 0 : 1);
    return isClassic ? ZorLeaderBoard::GetGlobalClassicList()
                     : ZorLeaderBoard::GetGlobalExpressList();
}

// Fills the rows from the current mode, list and page. The state must be set before the call. Page
// turns pass false, since true would send them back to page 1.
void UIM_Score::Redraw(bool fromFirstPage) {
    static const char* const kTitles[2][2] = {
        {"Global High Score - Express Mode", "Global High Score - Classic Mode"},
        {"Personal High Score - Express Mode", "Personal High Score - Classic Mode"}};
    lbTitle->text = kTitles[isLocal ? 1 : 0][isClassic ? 1 : 0];
    lbWaveDur->text = isClassic ? "Wave" : "Time";
    lbVerifiedHead->gameObject()->SetActive(!isLocal);
    const std::vector<Entry> list = List();
    currentListLength = static_cast<int>(list.size());
    if (fromFirstPage) {
        page = 1;
        pageLimit = std::clamp(currentListLength / kRows, 1, 50);
    }
    lbPageNum->text = "Page - " + std::to_string(page) + "/" + std::to_string(pageLimit);
    buttonPrev.rootObj->SetActive(page > 1);
    buttonNext.rootObj->SetActive(page < pageLimit);
    for (int k = 0; k < kRows; ++k) {
        ScoreItem& row = itemList[static_cast<size_t>(k)];
        // Page 3, row 4 is index 24, shown as rank 25.
        const int i = (page - 1) * kRows + k;
        if (i >= currentListLength) {
            row.rootObj->SetActive(false);
            continue;
        }
        const Entry& e = list[static_cast<size_t>(i)];
        // An earlier, shorter view may have hidden this row.
        row.rootObj->SetActive(true);
        row.labelRank->text = std::to_string(i + 1);
        row.labelName->text = e.name;
        row.labelScore->text = std::to_string(e.score);
        // The range is tested before the lookup, so an unknown map number leaves the cell blank.
        row.labelMap->text = e.map >= 0 && e.map < 5 ? UIM_Play1::GetMapName(e.map) : "";
        row.labelDiff->text = DifficultyName(e.diff);
        row.labelWave->text = isClassic ? std::to_string(e.wave) : Duration(e.duration);
        // Global entries from a server that verifies: the mark, and the replay to watch.
        row.labelVerified->text = !isLocal && e.verified ? "\xE2\x9C\x93" : "";
        row.buttonWatch.rootObj->SetActive(!isLocal && !e.replay.empty());
    }
    // Seven entries give 224, ten or more give 320 and an empty list gives 0.
    RectOf(contentRect)->sizeDelta.y =
        kRowHeight * static_cast<float>(std::min(kRows, currentListLength));
}

// Before Start there are no rows to fill, so an early call does nothing and Start draws the first
// view itself.
void UIM_Score::UpdateDisplay(bool changeMode) {
    if (instance && !instance->itemList.empty()) instance->Redraw(changeMode);
}

// Being offline doesn't block the switch: the status line says so, and whatever global list is
// held is still drawn.
void UIM_Score::OnModeButton() {
    isLocal = !isLocal;
    buttonMode.label->text = isLocal ? "Global" : "Local";
    if (!isLocal && !ZorLeaderBoard::online) lbStatus->text = "Offline this run";
    Redraw(true);
}

void UIM_Score::OnClassicButton() {
    isClassic = true;
    buttonClassic.SetHighlight(true);
    buttonExpress.SetHighlight(false);
    Redraw(true);
}

void UIM_Score::OnExpressButton() {
    isClassic = false;
    buttonExpress.SetHighlight(true);
    buttonClassic.SetHighlight(false);
    Redraw(true);
}

// Doesn't redraw by itself. The update event subscribed in OnEnable replaces "Fetching..." and
// redraws when a list comes in.
void UIM_Score::OnRefreshButton() {
    if (!ZorLeaderBoard::online) {
        lbStatus->text = "Offline this run";
        return;
    }
    lbStatus->text = "Fetching...";
    ZorLeaderBoard::Refresh();
}

// Reads the list afresh, so the index is checked again in case it has become shorter since the row
// was drawn.
void UIM_Score::OnWatchButton(int row) {
    const std::vector<Entry> list = List();
    const size_t i = static_cast<size_t>((page - 1) * kRows + row);
    if (isLocal || i >= list.size()) return;
    ZorLeaderBoard::WatchReplay(list[i].replay);
}

// The Q key lands here too, even while the button is hidden, so the limit is tested here as well.
void UIM_Score::OnPrevButton() {
    if (page <= 1) return;
    --page;
    Redraw(false);
}

void UIM_Score::OnNextButton() {
    if (page >= pageLimit) return;
    ++page;
    Redraw(false);
}

// shown_ lets Update take keys and keeps a later Start from switching the panel off. The redraw
// always opens on page 1.
void UIM_Score::Show() {
    if (!instance) return;
    instance->shown_ = true;
    instance->FadeIn(0.25f);
    UpdateDisplay(true);
}

// The shown_ test keeps a repeated call from starting another fade. Keys stop at once, before the
// fade has ended.
void UIM_Score::Hide() {
    if (!instance || !instance->shown_) return;
    instance->shown_ = false;
    instance->FadeOut(0.25f);
}

void UIM_Score::Update() {
    if (!shown_) return;
    if (engine::Input::GetBackKeyDown()) {
        // Leaving ends the frame's work here, so a page key pressed in the same frame is ignored.
        UIM_Main::OnPlay();
        return;
    }
    if (engine::Input::GetKeyDown(SDLK_q)) OnPrevButton();
    if (engine::Input::GetKeyDown(SDLK_e)) OnNextButton();
}

}  // namespace ZORVAT_UI
