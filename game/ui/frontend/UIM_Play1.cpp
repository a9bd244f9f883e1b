/*
 * Lets the player pick the game mode and the map for a new match. The two choices are static, so
 * they outlive the panel, and the second play panel reads them for its labels. Each click changes
 * an index and then redraws the part that depends on it through ShowMode or ShowMap. Navigation
 * goes through UIM_Main, while Show and Hide keep shown_ in step with the fades.
 */
#include "game/ui/frontend/UIM_Play1.h"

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
#include "game/ui/kit/UIStyle.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

UIM_Play1* UIM_Play1::Create(engine::GameObject* canvas) {
    engine::GameObject* p = MenuLayout::ContentPanel("Play1Panel", canvas);
    MenuLayout::Title(p, "Choose Mode and Map");
    auto* m = p->AddComponent<UIM_Play1>();
    m->buttonClassic =
        MenuLayout::Button("ClassicButton", p, {60.f, 90.f}, {180.f, 56.f}, "Classic",
                           "55 waves, element bosses, endless boss waves");
    m->buttonExpress = MenuLayout::Button("ExpressButton", p, {260.f, 90.f}, {180.f, 56.f},
                                          "Express", "30 waves, elements granted at once");
    m->lbMode = UIStyle::Label("ModeText", p, {60.f, 166.f}, {380.f, 90.f}, "", 19.f);

    engine::GameObject* preview = engine::ui::CreateWidget("MapPreview", p);
    RectOf(preview)->SetAnchor({0.f, 0.f}, {590.f, 80.f}, {260.f, 260.f});
    m->imgMapPreview = preview->AddComponent<engine::ui::Image>();
    // The preview is display only and takes no part in pointer hits.
    m->imgMapPreview->raycastTarget = false;
    engine::GameObject* na =
        engine::ui::CreatePanel("MapUnavailable", preview, engine::Color{0, 0, 0, 170}, 6.f);
    RectOf(na)->Stretch();
    engine::ui::Text* naText =
        engine::ui::CreateText("Text", na, "Unavailable", 22.f, UIStyle::kBad);
    naText->hAlign = engine::ui::HAlign::Center;
    m->imgMapUnavailable = na->GetComponent<engine::ui::Image>();
    // The overlay starts hidden, and ShowMap hides it again on each map change.
    na->SetActive(false);
    // The right arrow is the one held in buttonLastMap: it steps forward through the maps.
    m->buttonNextMap = MenuLayout::Button("PrevMapButton", p, {520.f, 180.f}, {56.f, 60.f}, "<",
                                          "The previous map");
    m->buttonLastMap =
        MenuLayout::Button("NextMapButton", p, {864.f, 180.f}, {56.f, 60.f}, ">", "The next map");
    m->lbMap = UIStyle::Label("MapName", p, {590.f, 350.f}, {260.f, 40.f}, "", 26.f);
    m->lbMap->hAlign = engine::ui::HAlign::Center;

    m->buttonBack = MenuLayout::Button("BackButton", p, {60.f, 430.f}, {180.f, 56.f}, "Back",
                                       "Back to the saved match (Esc)");
    m->buttonNext = MenuLayout::Button("NextButton", p, {720.f, 430.f}, {180.f, 56.f}, "Next",
                                       "Choose the difficulty");
    return m;
}

void UIM_Play1::Awake() {
    RegisterInstance();
    SetupPanel();
}

void UIM_Play1::OnDestroy() {
    UnregisterInstance();
}

void UIM_Play1::Start() {
    for (UIButton* b :
         {&buttonClassic, &buttonExpress, &buttonLastMap, &buttonNextMap, &buttonNext, &buttonBack})
        b->Init();
    buttonClassic.OnClick([this] { OnClassic(); });
    buttonExpress.OnClick([this] { OnExpress(); });
    buttonLastMap.OnClick([this] { OnLastMap(); });
    buttonNextMap.OnClick([this] { OnNextMap(); });
    buttonNext.OnClick([] { UIM_Main::OnPlay2(); });
    buttonBack.OnClick([] { UIM_Main::OnPlay1Back(); });
    // The highlights come from the static index, so a panel built anew shows the mode chosen
    // earlier.
    buttonClassic.SetHighlight(currentModeIndex == 0);
    buttonExpress.SetHighlight(currentModeIndex == 1);
    ShowMode();
    ShowMap();
    // Show may already have run before Start. In that case shown_ is true and the panel has to
    // stay active.
    if (!shown_) thisObj->SetActive(false);
}

// The valid range is 0 to 4; an index outside it gives "Unknown" instead of reading past the
// table. The saved-match panel uses this for its stored map too.
std::string UIM_Play1::GetMapName(int index) {
    static const char* const kNames[] = {"Grove", "Lava", "Ruins", "Spiral", "Ice"};
    return index >= 0 && index < 5 ? kNames[index] : "Unknown";
}

void UIM_Play1::ShowMode() {
    // An index other than 1 is described as Classic.
    lbMode->text = currentModeIndex == 1
                       ? "Mode with 30 Waves, instant Elemental Summons, and no Boss Wave."
                       : "Mode with 55 Waves, Elemental Summons, and an endless Boss Wave.";
}

// Brings the picture, the name and the Next button in line with currentMapIndex. Callers change
// the index first.
void UIM_Play1::ShowMap() {
    imgMapPreview->sprite = MenuLayout::MapPreview(currentMapIndex);
    imgMapUnavailable->gameObject()->SetActive(false);
    buttonNext.SetTappable(true);
    lbMap->text = GetMapName(currentMapIndex);
}

void UIM_Play1::OnClassic() {
    currentModeIndex = 0;
    buttonClassic.SetHighlight(true);
    buttonExpress.SetHighlight(false);
    ShowMode();
}

void UIM_Play1::OnExpress() {
    currentModeIndex = 1;
    buttonExpress.SetHighlight(true);
    buttonClassic.SetHighlight(false);
    ShowMode();
}

void UIM_Play1::OnLastMap() {
    // Wraps at the end: 3 becomes 4, and 4 becomes 0. A value above 4 also returns to 0.
    currentMapIndex = currentMapIndex >= 4 ? 0 : currentMapIndex + 1;
    ShowMap();
}

void UIM_Play1::OnNextMap() {
    // The mirror of OnLastMap: 1 becomes 0, and 0 wraps to 4.
    currentMapIndex = currentMapIndex <= 0 ? 4 : currentMapIndex - 1;
    ShowMap();
}

void UIM_Play1::Show() {
    if (!instance) return;
    instance->shown_ = true;
    // Back leads to the saved match, so the button appears only when there is one. It is checked
    // on each Show because a save can come or go between visits.
    instance->buttonBack.rootObj->SetActive(Zorvat::ZorSave::IsSaveExist());
    instance->FadeIn(0.25f);
}

void UIM_Play1::Hide() {
    if (!instance || !instance->shown_) return;
    // Clearing the flag before the fade stops Update from answering the back key while the panel
    // is still fading out.
    instance->shown_ = false;
    instance->FadeOut(0.25f);
}

void UIM_Play1::Update() {
    // The name prompt can lie over this panel and handles the back key itself, so the key is left
    // to it while it is shown.
    if (!shown_ || UIM_NameInput::IsShown() || !engine::Input::GetBackKeyDown()) return;
    if (Zorvat::ZorSave::IsSaveExist())
        UIM_Main::OnPlay1Back();
    else
        engine::Log::Info("Quit");
}

}  // namespace ZORVAT_UI
