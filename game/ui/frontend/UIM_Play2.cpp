/*
 * Lets the player set the difficulty and the match modifiers, then starts the match. The choices
 * are static and survive the panel; the handlers change them and call ShowDifficulty or ShowFlag
 * to bring the widgets into line. Show takes the map and mode labels from UIM_Play1's static
 * indices, so those must be set before it runs. OnStart hands over to a routine that puts up the
 * loading screen, clears the save and launches the match after a short wait.
 */
#include "game/ui/frontend/UIM_Play2.h"

#include "engine/input/Input.h"
#include "engine/storage/Store.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/art/MenuArt.h"
#include "game/ui/frontend/FrontEndMatch.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/frontend/UIM_Loading.h"
#include "game/ui/frontend/UIM_Main.h"
#include "game/ui/frontend/UIM_NameInput.h"
#include "game/ui/frontend/UIM_Play1.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIMainControl.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

// The tables here and below are indexed by difficulty and need kDifficultyCount entries each. An
// index outside 0 to 4 gives an empty string, which also keeps the saved-match summary from
// reading past the table.
const char* UIM_Play2::DifficultyLabel(int d) {
    static const char* const k[] = {"Easy", "Normal", "Hard", "Very Hard", "Insane"};
    return d >= 0 && d < kDifficultyCount ? k[d] : "";
}

const char* UIM_Play2::DifficultyDescription(int d) {
    static const char* const k[] = {
        "Creeps have 60% HP, grant 90% Bounty; 0.1x Score",
        "Creeps have 100% HP, grant 100% Bounty; 1x Score",
        "Creeps have 130% HP, grant 110% Bounty; 2x Score",
        "Creeps have 160% HP, grant 120% Bounty; 4x Score",
        "Creeps have 200% HP, grant 130% Bounty; 6x Score",
    };
    return d >= 0 && d < kDifficultyCount ? k[d] : "";
}

engine::Color UIM_Play2::DifficultyColor(int d) {
    static constexpr engine::Color k[] = {
        {50, 255, 51}, {200, 255, 26}, {255, 150, 0}, {255, 50, 0}, {255, 50, 153}};
    // Outside the range the ordinary text colour is used.
    return d >= 0 && d < kDifficultyCount ? k[d] : UIStyle::kText;
}

UIM_Play2* UIM_Play2::Create(engine::GameObject* canvas) {
    engine::GameObject* p = MenuLayout::ContentPanel("Play2Panel", canvas);
    MenuLayout::Title(p, "Choose Difficulty");
    auto* m = p->AddComponent<UIM_Play2>();
    // This label and the mode label share one rectangle. Show adds a line break after the map name
    // and one before the mode, so the two texts land on separate lines instead of over each other.
    m->lbMap = UIStyle::Label("MapLabel", p, {30.f, 22.f}, {240.f, 46.f}, "", 17.f, UIStyle::kDim);
    m->lbMode =
        UIStyle::Label("ModeLabel", p, {30.f, 22.f}, {240.f, 46.f}, "", 17.f, UIStyle::kDim);
    // The list position is the difficulty index, so the order of creation matters. Buttons are 156
    // wide at steps of 172, leaving gaps of 16: the first starts at x = 60 and the last at 60 + 4
    // * 172 = 748.
    for (int d = 0; d < kDifficultyCount; ++d)
        m->diffButtonList.push_back(MenuLayout::Button(
            "DiffButton" + std::to_string(d), p, {60.f + 172.f * static_cast<float>(d), 86.f},
            {156.f, 56.f}, DifficultyLabel(d), DifficultyDescription(d)));
    m->diffultyButton = MenuLayout::Button("DiffCycleButton", p, {60.f, 160.f}, {156.f, 48.f}, "",
                                           "The next difficulty");
    m->lbDiff = UIStyle::Label("DiffText", p, {232.f, 160.f}, {670.f, 48.f}, "", 20.f);

    auto modifier = [&](const char* name, const char* icon, int i, const char* text,
                        const char* tip) {
        engine::GameObject* g =
            UIStyle::Button(name, p, {196.f, 60.f}, text, MenuArt::Modifier(icon), tip);
        // Places the button in the modifier row by its slot: slot 0 is at x = 60 and slot 3 at 60
        // + 3 * 212 = 696.
        RectOf(g)->SetAnchor({0.f, 0.f}, {60.f + 212.f * static_cast<float>(i), 240.f},
                             {196.f, 60.f});
        return UIButton(g);
    };
    m->buttonRush =
        modifier("RushButton", "rush", 0, "Rush", "Rush: waves follow each other quickly");
    m->buttonChaos = modifier("ChaosButton", "chaos", 1, "Chaos",
                              "Chaos: creep elements and abilities shuffled");
    m->buttonRandom = modifier("RandomButton", "random", 2, "Random",
                               "Random: your start elements are picked at random");
    m->buttonGod =
        modifier("GodButton", "god", 3, "God", "Development mode: no achievements are recorded");

    m->tutorialNoteObj = engine::ui::CreateWidget("TutorialNote", p);
    RectOf(m->tutorialNoteObj)->SetAnchor({0.f, 0.f}, {60.f, 318.f}, {840.f, 60.f});
    engine::ui::Text* note = engine::ui::CreateText(
        "Text", m->tutorialNoteObj,
        "Tutorial tips are not shown in a match with modifiers or the God switch on.", 17.f,
        UIStyle::kAccent);
    note->hAlign = engine::ui::HAlign::Center;

    m->buttonBack = MenuLayout::Button("BackButton", p, {60.f, 430.f}, {180.f, 56.f}, "Back",
                                       "Back to the mode and map (Esc)");
    m->buttonStart = MenuLayout::Button("StartButton", p, {720.f, 430.f}, {180.f, 56.f}, "Start",
                                        "Start the match");
    return m;
}

void UIM_Play2::Awake() {
    RegisterInstance();
    SetupPanel();
}

void UIM_Play2::OnDestroy() {
    UnregisterInstance();
}

// Only the static values are reset. Widgets that already exist keep their look until something
// redraws them.
void UIM_Play2::ResetChoices() {
    currentDiffIndex = 0;
    rushMode = chaosMode = randomMode = godMode = false;
    UIM_Play1::currentModeIndex = 0;
    UIM_Play1::currentMapIndex = 0;
}

void UIM_Play2::Start() {
    for (UIButton* b : {&diffultyButton, &buttonRush, &buttonChaos, &buttonRandom, &buttonGod,
                        &buttonStart, &buttonBack})
        b->Init();
    if (diffultyButton.rootObj) diffultyButton.OnClick([this] { OnDiffCycle(); });
    for (UIButton& b : diffButtonList) {
        b.Init();
        // The handler keeps the button's root object, not a reference to the list element, and
        // OnDiffButton looks the index up from it.
        engine::GameObject* obj = b.rootObj;
        b.OnClick([this, obj] { OnDiffButton(obj, -1); });
    }
    buttonRush.OnClick([this] { OnRush(); });
    buttonChaos.OnClick([this] { OnChaos(); });
    buttonRandom.OnClick([this] { OnRandom(); });
    buttonGod.OnClick([this] { OnGod(); });
    buttonStart.OnClick([this] { OnStart(); });
    buttonBack.OnClick([] { UIM_Main::OnPlay1(); });
    // The widgets are built in a neutral state, so the static choices are drawn onto them once
    // here.
    ShowDifficulty();
    ShowFlag(buttonRush, rushMode);
    ShowFlag(buttonChaos, chaosMode);
    ShowFlag(buttonRandom, randomMode);
    ShowFlag(buttonGod, godMode);
    UpdateTutorialNote();
    // If Show ran before Start, the panel is already in use and must stay active.
    if (!shown_) thisObj->SetActive(false);
}

void UIM_Play2::ShowDifficulty() {
    // Sets the highlight on every button in the list, so exactly the one at currentDiffIndex is
    // lit, whichever was lit before.
    for (size_t i = 0; i < diffButtonList.size(); ++i)
        diffButtonList[i].SetHighlight(static_cast<int>(i) == currentDiffIndex);
    if (diffultyButton.label) diffultyButton.label->text = DifficultyLabel(currentDiffIndex);
    lbDiff->text = DifficultyDescription(currentDiffIndex);
    lbDiff->color = DifficultyColor(currentDiffIndex);
}

void UIM_Play2::OnDiffCycle() {
    // Steps through 0 to 4 and wraps: 3 gives 4, and (4 + 1) % 5 gives 0.
    currentDiffIndex = (currentDiffIndex + 1) % kDifficultyCount;
    ShowDifficulty();
}

void UIM_Play2::OnDiffButton(engine::GameObject* pressed, int) {
    // The range check protects the list access, since currentDiffIndex is public and static.
    if (currentDiffIndex >= 0 && currentDiffIndex < static_cast<int>(diffButtonList.size()))
        diffButtonList[static_cast<size_t>(currentDiffIndex)].SetHighlight(false);
    // An object that matches no button in the list leaves this at 0, which selects Easy.
    int index = 0;
    for (size_t i = 0; i < diffButtonList.size(); ++i)
        if (diffButtonList[i].rootObj == pressed) index = static_cast<int>(i);
    currentDiffIndex = index;
    ShowDifficulty();
}

// Shows one switch by its highlight and, where it has an icon, by the icon's colour. The flag
// itself is not changed, so callers toggle it first.
void UIM_Play2::ShowFlag(UIButton& b, bool on) {
    b.SetHighlight(on);
    if (b.imgIcon) b.imgIcon->color = on ? UIStyle::kAccent : UIStyle::kDim;
}

void UIM_Play2::OnRush() {
    rushMode = !rushMode;
    ShowFlag(buttonRush, rushMode);
    UpdateTutorialNote();
}

void UIM_Play2::OnChaos() {
    chaosMode = !chaosMode;
    ShowFlag(buttonChaos, chaosMode);
    UpdateTutorialNote();
}

void UIM_Play2::OnRandom() {
    randomMode = !randomMode;
    ShowFlag(buttonRandom, randomMode);
    UpdateTutorialNote();
}

void UIM_Play2::OnGod() {
    godMode = !godMode;
    ShowFlag(buttonGod, godMode);
    UpdateTutorialNote();
}

void UIM_Play2::UpdateTutorialNote() {
    const bool anyFlag = rushMode || chaosMode || randomMode || godMode;
    // A missing ZorTutorial entry counts as 1, so the note can appear before the setting was ever
    // stored. With Rush on and the value at 1 it shows; with the value at 0, or with all four
    // switches off, it stays hidden.
    tutorialNoteObj->SetActive(engine::Store::Get().GetInt("ZorTutorial", 1) == 1 && anyFlag);
}

void UIM_Play2::Show() {
    if (!instance) return;
    UIM_Play2& m = *instance;
    m.shown_ = true;
    m.buttonBack.rootObj->SetActive(true);
    for (UIButton* b : {&m.buttonRush, &m.buttonChaos, &m.buttonRandom, &m.buttonGod})
        b->SetTappable(true);
    // Read afresh on each Show, because the player can go back and change the map or mode in
    // between.
    m.lbMap->text = UIM_Play1::GetMapName(UIM_Play1::currentMapIndex) + "\n";
    m.lbMode->text = std::string("\n") + " - " +
                     (UIM_Play1::currentModeIndex == 1 ? "Express" : "Classic") + " Mode";
    m.UpdateTutorialNote();
    m.FadeIn(0.25f);
}

void UIM_Play2::Hide() {
    if (!instance || !instance->shown_) return;
    instance->shown_ = false;
    instance->FadeOut(0.25f);
}

void UIM_Play2::OnStart() {
    // A second press must not start a second routine. Nothing in this class clears starting_
    // again, and Update also stops answering the back key once it is set.
    if (starting_) return;
    starting_ = true;
    // On the hub, which stays active while this panel may fade out.
    engine::Component* owner =
        UIM_Main::instance ? static_cast<engine::Component*>(UIM_Main::instance) : this;
    owner->StartRoutine(StartRoutine_());
}

engine::Routine UIM_Play2::StartRoutine_() {
    FrontEndMatch::AnnounceMatchStart();
    UIM_Loading::Show();
    FrontEndMatch::ClearSave();
    co_await UIMainControl::WaitForRealSeconds(0.75f);
    FrontEndMatch::StartChosen();
}

void UIM_Play2::Update() {
    if (shown_ && !starting_ && !UIM_NameInput::IsShown() && engine::Input::GetBackKeyDown())
        UIM_Main::OnPlay1();
}

}  // namespace ZORVAT_UI
