/*
 * Shows the saved match and offers to resume it or set up a new one. Show calls Fill, which reads
 * the save through ZorSave and either writes the summary or falls back to a "no saved match" text
 * with Resume disabled. The buttons only pass control to UIM_Main; nothing here changes or deletes
 * the save.
 */
#include "game/ui/frontend/UIM_PlayResume.h"

#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/persistence/ZorSave.h"
#include "game/ui/art/MenuArt.h"
#include "game/ui/frontend/MenuLayout.h"
#include "game/ui/frontend/UIM_Main.h"
#include "game/ui/frontend/UIM_NameInput.h"
#include "game/ui/frontend/UIM_Play1.h"
#include "game/ui/frontend/UIM_Play2.h"
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;
using Zorvat::ZorSave;

UIM_PlayResume* UIM_PlayResume::Create(engine::GameObject* canvas) {
    engine::GameObject* p = MenuLayout::ContentPanel("PlayResumePanel", canvas);
    MenuLayout::Title(p, "Saved Match");
    auto* m = p->AddComponent<UIM_PlayResume>();
    engine::GameObject* img = engine::ui::CreateWidget("MapImage", p);
    RectOf(img)->SetAnchor({0.f, 0.f}, {100.f, 90.f}, {280.f, 280.f});
    m->imgMap = img->AddComponent<engine::ui::Image>();
    m->imgMap->raycastTarget = false;
    m->labelMapName =
        UIStyle::Label("MapName", p, {440.f, 90.f}, {440.f, 50.f}, "", 32.f, UIStyle::kAccent);
    m->labelMapDetail =
        UIStyle::Label("MapDetail", p, {440.f, 150.f}, {440.f, 220.f}, "", 22.f, UIStyle::kDim);
    m->labelMapDetail->vAlign = engine::ui::VAlign::Top;
    m->playButton = MenuLayout::Button("NewGameButton", p, {60.f, 430.f}, {200.f, 56.f}, "New Game",
                                       "Set up a new match (the saved one is lost when it starts)");
    m->loadButton = MenuLayout::Button("LoadButton", p, {700.f, 430.f}, {200.f, 56.f}, "Resume",
                                       "Resume the saved match");
    return m;
}

void UIM_PlayResume::Awake() {
    RegisterInstance();
    SetupPanel();
}

void UIM_PlayResume::OnDestroy() {
    UnregisterInstance();
}

void UIM_PlayResume::Start() {
    playButton.Init();
    loadButton.Init();
    playButton.OnClick([] { UIM_Main::OnPlay1(); });
    loadButton.OnClick([this] {
        // Fill makes the button untappable when there is no save, and the handler checks that
        // again before it asks the hub to resume.
        if (loadButton.IsTappable()) UIM_Main::OnResumeGame();
    });
    // A Show that came before Start has set shown_, and the panel then stays active.
    if (!shown_) thisObj->SetActive(false);
}

// Builds the text from plain values, without touching the save. A mode other than 1 reads as
// Classic, and a difficulty outside 0 to 4 leaves its value blank.
std::string UIM_PlayResume::Detail(int mode, int difficulty, int gold, int lives, int wave) {
    const std::string modeName = mode == 1 ? "Express" : "Classic";
    // The wave is passed as a zero-based index and shown as a count: 0 reads as 1 wave cleared, 14
    // as 15.
    return "<I>Game Mode:</I>  <color=white>" + modeName + "</color>" +
           "\n<I>Difficulty:</I> <color=white>" + UIM_Play2::DifficultyLabel(difficulty) +
           "</color>" + "\n<I>Gold:</I> <color=white>" + std::to_string(gold) + "</color>" +
           "\n<I>Life:</I> <color=white>" + std::to_string(lives) + "</color>" +
           "\n<I>Wave Cleared:</I> <color=white>" + std::to_string(wave + 1) + "</color>";
}

// Has to be called again whenever the save may have changed, as the texts are not updated on their
// own.
void UIM_PlayResume::Fill() {
    const bool save = ZorSave::IsSaveExist();
    loadButton.SetTappable(save);
    imgMap->gameObject()->SetActive(save);
    // Returns before any of the Load calls, so they are made only when a save exists.
    if (!save) {
        labelMapName->text = "No saved match";
        labelMapDetail->text = "A match is saved after every cleared wave.";
        return;
    }
    const int map = ZorSave::LoadMap();
    imgMap->sprite = MenuLayout::MapPreview(map);
    labelMapName->text = UIM_Play1::GetMapName(map);
    labelMapDetail->text = Detail(ZorSave::LoadGameMode(), ZorSave::LoadDifficulty(),
                                  ZorSave::LoadGold(), ZorSave::LoadLife(), ZorSave::LoadWave());
}

void UIM_PlayResume::Show() {
    if (!instance) return;
    instance->shown_ = true;
    instance->playButton.rootObj->SetActive(true);
    instance->loadButton.rootObj->SetActive(true);
    // Filled before the fade begins, so the panel does not come into view with the summary of an
    // earlier visit.
    instance->Fill();
    instance->FadeIn(0.25f);
}

void UIM_PlayResume::Hide() {
    if (!instance || !instance->shown_) return;
    // Cleared at once, so the back key is ignored during the fade.
    instance->shown_ = false;
    instance->FadeOut(0.25f);
}

void UIM_PlayResume::Update() {
    if (shown_ && !UIM_NameInput::IsShown() && engine::Input::GetBackKeyDown())
        engine::Log::Info("Quit");
}

}  // namespace ZORVAT_UI
