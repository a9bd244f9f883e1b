// The tips tutorial's widgets and texts: each pop-up says what to do next and why, names the key
// or button, and points at it.
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/TutorialArrow.h"
#include "game/ui/match/UITutorialControl.h"
#include "game/ui/match/UITutorialPopup.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;
using Zorvat::_GameMode;

namespace {

// One row of the pop-up table. Rows are filled by position, so the order of these members must
// match the rows in Texts, and the optional ones have to stay last.
struct PopupText {
    // A pointer to the control's member that will hold the finished pop-up. It lets Build store
    // every pop-up in one loop instead of naming each field again.
    engine::Ref<UITutorialPopup> UITutorialControl::*field;
    const char* name;
    const char* title;
    const char* text;
    // Names of the HUD widgets to point at; empty for a pop-up that has no fixed target.
    std::vector<std::string> pointAt;
    // Rows that stop before these two get empty strings. Only the four pop-ups about a new
    // element, from the first to all six, set them.
    const char* trigger = "";
    const char* exit = "";
};

// The modes hand out an element differently, by a boss fight or at once, so this tip has two
// wordings; Texts picks one by the mode.
const char* kFirstManaClassic =
    "Every few cleared waves pay mana. Press the mana button (M) and pick an element: in Classic "
    "its boss walks the path, and killing it gives you the element.";
const char* kFirstManaExpress =
    "Cleared waves pay mana. Press the mana button (M) and pick an element: in Express it is "
    "yours at once, with its tower in the build panel.";

// Builds the table for one mode. Only the first mana tip depends on it; the other rows are the
// same in both. A new pop-up needs a Ref member in UITutorialControl and a row here.
std::vector<PopupText> Texts(_GameMode mode) {
    using C = UITutorialControl;
    return {
        {&C::initialManaPopup,
         "InitialManaPopup",
         "Pick your first element",
         "You start with 1 mana, a free element pick. Press the mana button (M) and choose an "
         "element: its tower joins the build panel. Then tap an empty tile to build.",
         {"ManaButton"}},
        {&C::buildMenuPopup,
         "BuildMenuPopup",
         "Build a tower",
         "Tap a tower once to see its cost and range, tap it again (or press its number, 1-9) to "
         "build it on the marked tile. Arrow and Cannon need no element.",
         {"BuildButton"}},
        {&C::upgradeBasicTowerPopup,
         "UpgradeBasicTowerPopup",
         "Add your element",
         "Press your element's marked button beside this tower (Shift+1-6): it becomes an element "
         "tower for 125 gold. Adding a second element later makes a dual tower.",
         {}},
        {&C::gainInterestPopup,
         "GainInterestPopup",
         "Gold earns interest",
         "Every 15 seconds your unspent gold earns 2% interest; the bar under your gold shows "
         "when it pays. Save some, but keep enough towers to stop the creeps.",
         {"InterestBar"}},
        {&C::waveInfoPopup,
         "WaveInfoPopup",
         "Know the next wave",
         "This button shows the wave's creep element and ability: tap it (W) for details, and "
         "All waves (L) for what comes. Build the damage types its element is weak to.",
         {"SpawnInfoButton", "WaveListButton"}},
        {&C::fastForwardPopup,
         "FastForwardPopup",
         "Speed it up",
         "Fast-forward (F) plays at 2.5 times the speed; press it again for normal speed. When "
         "your towers are ready, Next wave (Space) calls the next wave early.",
         {"FFButton"}},
        {&C::gainFirstManaPopup,
         "GainFirstManaPopup",
         "You earned mana",
         mode == _GameMode::Express ? kFirstManaExpress : kFirstManaClassic,
         {"ManaButton"}},
        {&C::gainSecondManaPopup,
         "GainSecondManaPopup",
         "Grow your elements",
         "Spend mana on a new element for new towers, or on one you own to raise its level (up "
         "to 3): higher levels let its towers be upgraded further.",
         {"ManaButton"}},
        {&C::gainFirstElementPopup,
         "GainFirstElementPopup",
         "Your first element",
         "The marked button builds your element's tower: it deals its element's damage type. "
         "Tap a tile and build it, or combine an Arrow or Cannon with the element.",
         {},
         "OpenBuildButtons",
         "HideBuildButtons"},
        {&C::gainSecondElementPopup,
         "GainSecondElementPopup",
         "Two elements",
         "Both element towers are marked. Select one and press the other element's button in "
         "its panel (Shift+1-6) to combine them into a dual tower with a new ability.",
         {},
         "OpenBuildButtons",
         "HideBuildButtons"},
        {&C::gainThirdElementPopup,
         "GainThirdElementPopup",
         "Three elements",
         "Combine a dual tower with your third element for a triple tower. The towers book (I) "
         "shows what every combination makes and what it is made from.",
         {},
         "OpenBuildButtons",
         "HideBuildButtons"},
        {&C::gainAllElementPopup,
         "GainAllElementPopup",
         "All six elements",
         "Every element is yours. With all six you can build the Periodic tower (9), which draws "
         "on every element at once.",
         {},
         "OpenBuildButtons",
         "HideBuildButtons"},
        {&C::gainLevel2ElementPopup,
         "GainLevel2ElementPopup",
         "Element level 2",
         "A higher element level lets its towers be upgraded further: select one and press "
         "Upgrade (U). Summon the element again to raise it up to level 3.",
         {}},
        {&C::multiSelectPopup,
         "MultiSelectPopup",
         "Several at once",
         "Tap more empty tiles before you build to place the same tower on all of them. "
         "Double-tap a tower to select all of its kind, then upgrade (U) or sell (S) them.",
         {}},
    };
}

// Offset of the window from the middle of the screen. The window and the shared close button both
// use it, so they move together.
constexpr glm::vec2 kWindowPos{0.f, -40.f};
constexpr glm::vec2 kWindowSize{500.f, 170.f};

// Makes one pop-up from its row: a full-screen backdrop, a window with title and text, and the
// pointers. It only builds and fills in data; deciding when the pop-up appears is not done here.
UITutorialPopup* BuildPopup(engine::GameObject* parent, const PopupText& t) {
    // The whole screen is the pop-up's: the game is stopped and waits for it.
    engine::GameObject* root =
        engine::ui::CreatePanel(t.name, parent, engine::Color{0, 0, 0, 70}, 0.f);
    RectOf(root)->Stretch();
    auto* p = root->AddComponent<UITutorialPopup>();
    engine::GameObject* window =
        UIStyle::Panel("Window", root, {0.5f, 0.5f}, kWindowPos, kWindowSize, UIStyle::kPanelLight);
    window->GetComponent<engine::ui::Image>()->outline = UIStyle::kAccent;
    // The 464 width is the 500 window less a margin of 18 on each side.
    p->lbTitle = UIStyle::Label("Title", window, {18.f, 10.f}, {464.f, 30.f}, t.title, 21.f,
                                UIStyle::kAccent);
    // The text box ends at 44 + 78 = 122 from the window's top, just above the close button, which
    // starts at 124. A longer tip needs a taller window, not just a taller box.
    p->lbText = UIStyle::Label("Text", window, {18.f, 44.f}, {464.f, 78.f}, t.text, 16.f);
    p->lbText->vAlign = engine::ui::VAlign::Top;
    // The trigger and exit are kept as names, not as function pointers, so renaming such a
    // function means changing the table's strings too.
    p->triggerFunction = t.trigger;
    p->exitFunction = t.exit;
    p->pointAt = t.pointAt;
    // Pointers are made in advance, three for each pop-up. The longest target list in the table
    // has two names; a row with more than three would outnumber its pointers.
    p->indicatorList = TutorialArrow::CreatePointers(root, 3);
    return p;
}

}  // namespace

// Creates every pop-up up front and then the one close button they share. mode_ is read here once,
// so it must be set before this call; changing it later does not change the texts.
void UITutorialControl::Build(engine::GameObject* canvas) {
    engine::GameObject* root = engine::ui::CreateWidget("Tutorial", canvas);
    // Covers the canvas, so that the pop-ups stretched inside it fill the screen.
    RectOf(root)->Stretch();
    // Each pop-up goes into the control's member named by its row, so the order of the rows does
    // not decide which field is filled.
    for (const PopupText& t : Texts(mode_))
        this->*(t.field) = engine::Ref<UITutorialPopup>(BuildPopup(root, t));
    // The shared close button sits over every pop-up's window, bottom right.
    engine::GameObject* close =
        UIStyle::Button("TutorialCloseButton", root, {120.f, 36.f}, "Got it", nullptr,
                        "Close (Enter)", false, UIStyle::kButton);
    // Half the window is (250, 85), so the offset from its centre is (172, 57). With the button
    // centred there, 120 by 36, it leaves 18 to the window's right edge and 10 to its bottom.
    // Changing kWindowSize moves the button with the corner.
    RectOf(close)->SetAnchor(
        {0.5f, 0.5f},
        kWindowPos + glm::vec2(kWindowSize.x * 0.5f - 78.f, kWindowSize.y * 0.5f - 28.f),
        {120.f, 36.f});
    buttonClose = UIButton(close);
    // Wired once for all pop-ups, so the handler in the control has to work out which one is being
    // closed.
    buttonClose.OnClick([this] { OnCloseButton(); });
    // The button is not a child of any pop-up, so hiding a pop-up does not hide it. It starts off
    // and must be switched along with them.
    close->SetActive(false);
}

}  // namespace ZORVAT_UI
