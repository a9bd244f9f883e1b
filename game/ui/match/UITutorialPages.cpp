// The help panel's layout and pages; the controls page is read from the key table, so it always
// names the keys the game has.
#include <SDL2/SDL_keyboard.h>

#include <map>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/catalogue/DamageTable.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/kit/UIMenuBuild.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIHotkeys.h"
#include "game/ui/match/UITutorial.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

namespace {

// The page area is the window's width less 20 on both sides. Placed at y 60 and 400 high, it ends
// at 460, above the button row that Create puts at 478.
constexpr glm::vec2 kWindow{780.f, 540.f};
constexpr glm::vec2 kContent{740.f, 400.f};

// The costs, keys and wave numbers in these four texts are plain literals. A change to a game rule
// or a hotkey has to be carried over here by hand; only the controls page follows the key table.
const char* kElements =
    "Six elements power your towers: Water, Fire, Nature, Earth, Light and Darkness, each with a "
    "level from 0 to 3. Mana summons an element (the mana button, M): in Classic its boss walks "
    "the path and killing it gives you the level; in Express the level is yours at once. The "
    "first pick of a match is free.\n\nAn element at level 1 lets you build its tower and "
    "combine towers with it; higher levels let its towers be upgraded further. Element towers "
    "carry mechanics of their own: burns, floods, aftershocks, slows, curses, buffs for other "
    "towers, clones. The towers book (I) tells each tower's ability.";
const char* kTowers =
    "Arrow and Cannon cost 75 gold and need no element. Tap an empty tile, then a tower in the "
    "build panel: once to see its cost and range, again to build it (keys 1-9). Tap several "
    "tiles first to build on all of them at once.\n\nCombining: select a tower and press an "
    "element's button in its panel (Shift+1-6). An Arrow or Cannon becomes that element's tower, "
    "an element tower becomes a dual tower, a dual tower a triple one. Upgrade (U) raises a "
    "tower's level, Sell (S) gives gold back. Double-tap a tower to select all of its kind.";
const char* kBosses =
    "Every wave's creeps wear an element's armour and may carry an ability such as healing, "
    "haste or invincibility: the wave button (W) and All waves (L) show what comes.\n\nCleared "
    "waves pay mana. In Classic a summon calls that element's boss: it walks the path like a "
    "creep, and when it dies you gain the element level. Only one boss walks at a time. After "
    "wave 55 of Classic the match counts as won, and endless boss waves follow until your lives "
    "run out. Express ends after its 30th wave.";
const char* kScoring =
    "Killing creeps and clearing waves score points; the HUD shows the count. Every 15 seconds "
    "unspent gold earns 2% interest, so gold you keep grows, but only towers stop creeps.\n\n"
    "A creep that completes its lap costs lives; at zero lives the match is over. Your final "
    "score enters the high-score list of its mode (seven entries each) and the online "
    "leaderboard. A match is saved after every cleared wave: resume it from the main menu.";

// Every page gets the same rectangle in the window, so pages lie on top of each other and only one
// should be active at a time. The title takes the top 34 units, and page bodies start below it.
engine::GameObject* Page(engine::GameObject* parent, const std::string& name,
                         const std::string& title) {
    engine::GameObject* g = engine::ui::CreateWidget(name, parent);
    RectOf(g)->SetAnchor({0.f, 0.f}, {20.f, 60.f}, kContent);
    engine::ui::Text* t = UIStyle::Label("PageTitle", g, {0.f, 0.f}, {kContent.x, 34.f}, title,
                                         24.f, UIStyle::kAccent);
    t->hAlign = engine::ui::HAlign::Center;
    return g;
}

engine::GameObject* TextPage(engine::GameObject* parent, const std::string& name,
                             const std::string& title, const char* text) {
    engine::GameObject* g = Page(parent, name, title);
    // The body runs from 44 to 394, inside the 400 of the page, with 10 units free on either side.
    engine::ui::Text* t =
        UIStyle::Label("PageText", g, {10.f, 44.f}, {kContent.x - 20.f, 350.f}, text, 18.f);
    t->vAlign = engine::ui::VAlign::Top;
    return g;
}

// The order of the tests matters: 0.5 must be caught before the test for less than 1, or it would
// get the brown meant for mild reductions such as 0.9. A modifier of 2 comes out green, 0.5 red
// and 1 grey.
engine::Color CellColor(float k) {
    if (k >= 2.f) return engine::Color{60, 150, 70};
    if (k <= 0.5f) return engine::Color{170, 60, 60};
    if (k < 1.f) return engine::Color{120, 90, 70};
    return engine::Color{60, 66, 80};
}

// Exact comparison works because the modifiers are fixed constants, not computed results. Whatever
// is not listed reads "x1", so a new value in the damage table needs its own case here.
std::string Times(float k) {
    if (k == 0.5f) return "x0.5";
    if (k == 0.9f) return "x0.9";
    if (k == 2.f) return "x2";
    return "x1";
}

// The matrix as a grid: damage types across (the towers' element icons), armour down (the
// creeps' pictures), each cell coloured by what it does.
engine::GameObject* MatrixPage(engine::GameObject* parent) {
    using Assets::TowerDefinitions::DamageTable;
    engine::GameObject* g = Page(parent, "PageMatrix", "Damage against armour");
    // Seven cells of 40 make the grid 280 wide and high: x from 150 to 430, y from 70 to 350.
    // Everything else on the page is placed from these three numbers.
    const float cell = 40.f, x0 = 150.f, y0 = 70.f;
    UIStyle::Label("Axis", g, {x0, 40.f}, {7 * cell, 26.f}, "damage of the tower", 14.f,
                   UIStyle::kDim);
    UIStyle::Label("AxisArmour", g, {0.f, y0 + 3 * cell}, {x0 - 50.f, cell}, "creep armour", 14.f,
                   UIStyle::kDim);
    // One pass makes the heading of column t and the whole of row t, so t stands for a damage type
    // in the first icon and for an armour type in the rest.
    for (int t = 0; t < 7; ++t) {
        engine::GameObject* h = engine::ui::CreateWidget("Damage" + std::to_string(t), g);
        RectOf(h)->SetAnchor({0.f, 0.f}, {x0 + t * cell + 4.f, y0 - cell + 4.f},
                             {cell - 8.f, cell - 8.f});
        auto* img = h->AddComponent<engine::ui::Image>();
        // Index 0 is Composite, which is no element and takes icon 6; the elements follow shifted
        // by one, so column 1 shows element 0.
        img->sprite = t == 0 ? UIIconArt::Element(6) : UIIconArt::Element(t - 1);
        // A picture only, so it must not catch the pointer.
        img->raycastTarget = false;
        engine::GameObject* r = engine::ui::CreateWidget("Armour" + std::to_string(t), g);
        RectOf(r)->SetAnchor({0.f, 0.f}, {x0 - cell + 2.f, y0 + t * cell + 2.f},
                             {cell - 4.f, cell - 4.f});
        auto* ri = r->AddComponent<engine::ui::Image>();
        ri->sprite = UIIconArt::CreepType(t);
        ri->raycastTarget = false;
        for (int d = 0; d < 7; ++d) {
            // Armour comes first and damage second. Swapping them would transpose the grid and
            // turn double damage into half.
            const float k = DamageTable::GetModifier(t, d);
            engine::GameObject* c = engine::ui::CreatePanel(
                "Cell" + std::to_string(t) + std::to_string(d), g, CellColor(k), 4.f);
            // Cells are 38 wide in steps of 40, which leaves a gap of 2 between neighbours. Row 2,
            // column 3 lands at x 271, y 151.
            RectOf(c)->SetAnchor({0.f, 0.f}, {x0 + d * cell + 1.f, y0 + t * cell + 1.f},
                                 {cell - 2.f, cell - 2.f});
            c->GetComponent<engine::ui::Image>()->raycastTarget = false;
            engine::ui::Text* v =
                UIStyle::Label("Value", c, {0.f, 0.f}, {cell - 2.f, cell - 2.f}, Times(k), 13.f);
            v->hAlign = engine::ui::HAlign::Center;
        }
    }
    // The note takes what the grid leaves: it starts at 150 + 280 + 20 = 450 and is 290 wide,
    // ending at the page's right edge of 740.
    engine::ui::Text* note = UIStyle::Label(
        "MatrixText", g, {x0 + 7 * cell + 20.f, 40.f}, {kContent.x - x0 - 7 * cell - 20.f, 330.f},
        "Each element hits the next one in the cycle Water, Fire, Nature, Earth, Light, Darkness "
        "for double damage and the one before it for half: Fire burns Nature, Water quenches "
        "Fire.\n\nArrow and Cannon deal Composite damage (the first column): full damage to "
        "everything. Composite creeps take 90% from every element.\n\nRead a wave's element on "
        "the wave button and build the towers that hit it twice as hard.",
        16.f);
    note->vAlign = engine::ui::VAlign::Top;
    return g;
}

std::string KeyName(const Hotkey& k) {
    // SDL's returned text is only sure to last until the next call, so it is copied at once. A key
    // without a name gives an empty string, shown as "?".
    std::string n = SDL_GetKeyName(k.key);
    if (n.empty()) n = "?";
    return (k.shift == Hotkey::Shift::Yes ? "Shift+" : "") + n;
}

// The key table grouped by what each key does: "1-9  build a tower".
engine::GameObject* ControlsPage(engine::GameObject* parent) {
    engine::GameObject* g = Page(parent, "PageControls", "Controls");
    std::vector<std::pair<std::string, std::vector<std::string>>> rows;
    for (const Hotkey& k : UIHotkeys::Keys()) {
        // Only neighbours in the table are merged: a key joins the last row when its description
        // is the same. Keys for one action must therefore stand together in the table, or the
        // action appears twice.
        if (rows.empty() || rows.back().first != k.does) rows.push_back({k.does, {}});
        rows.back().second.push_back(KeyName(k));
    }
    std::string keys, does;
    for (const auto& [what, names] : rows) {
        // One key is shown alone, two as "A, B", and three or more as first and last, so nine keys
        // from 1 to 9 read "1 - 9". The names between are dropped, so such keys need to be listed
        // in order.
        keys += names.size() > 2 ? names.front() + " - " + names.back() : names.front();
        if (names.size() == 2) keys += ", " + names.back();
        // Each row adds exactly one line to both strings, since two separate labels are matched by
        // line alone.
        keys += "\n";
        does += what + "\n";
    }
    // These inputs are added by hand as they are not taken from the table. Both strings must hold
    // the same number of lines, five here, or descriptions slip away from their keys.
    keys += "Esc\nMouse, arrows\nWheel, + -\nQ, E\nDouble-tap";
    does +=
        "back (pause, close a panel)\ntap tiles and towers; drag or arrows move the map\nzoom\n"
        "rotate the camera\nselect all towers of a kind";
    engine::ui::Text* k =
        UIStyle::Label("Keys", g, {40.f, 44.f}, {240.f, 350.f}, keys, 16.f, UIStyle::kAccent);
    k->vAlign = engine::ui::VAlign::Top;
    // Right-aligned keys end at 280, next to the descriptions that start at 300.
    k->hAlign = engine::ui::HAlign::Right;
    engine::ui::Text* d = UIStyle::Label("Does", g, {300.f, 44.f}, {420.f, 350.f}, does, 16.f);
    d->vAlign = engine::ui::VAlign::Top;
    return g;
}

}  // namespace

UITutorial* UITutorial::Create(engine::GameObject* canvas) {
    // The HUD's help button, under the lives and gold.
    engine::GameObject* bar =
        UIStyle::Panel("LearnButtons", canvas, {0.f, 0.f}, {10.f, 80.f}, {152.f, 52.f});
    // The button sits in a bar on the canvas, not in the help window, so hiding the window does
    // not take it away.
    engine::GameObject* help = UIStyle::ButtonAt("HUDHelpButton", bar, {6.f, 5.f}, {42.f, 42.f}, "",
                                                 UIIconArt::Symbol("help"), "How to play (H)");

    engine::GameObject* window = nullptr;
    engine::GameObject* root = CreateModal(canvas, "HelpPanel", kWindow, &window);
    auto* p = root->AddComponent<UITutorial>();
    p->buttonHelp = UIButton(help);
    UIStyle::Label("Title", window, {20.f, 12.f}, {500.f, 36.f}, "How to play", 26.f);
    p->buttonBack =
        UIButton(UIStyle::ButtonAt("BackButton", window, {kWindow.x - 56.f, 12.f}, {42.f, 42.f}, "",
                                   UIIconArt::Symbol("close"), "Back to the game (H)"));
    // The order here is the order of the pages. All six are built once, so the controls page shows
    // the key table as it was at this moment.
    p->pageObjList = {TextPage(window, "PageElements", "Elements and mana", kElements),
                      MatrixPage(window),
                      TextPage(window, "PageTowers", "Towers and combining", kTowers),
                      TextPage(window, "PageBosses", "Waves and bosses", kBosses),
                      TextPage(window, "PageScoring", "Lives, gold and score", kScoring),
                      ControlsPage(window)};
    // The row starts at 478 and its 44-high buttons end at 522, leaving 18 units to the window's
    // edge.
    const float y = kWindow.y - 62.f;
    p->buttonPrev = UIButton(UIStyle::ButtonAt("PrevButton", window, {20.f, y}, {120.f, 44.f},
                                               "Back", UIIconArt::Symbol("prev"), "Previous page"));
    p->buttonNext =
        UIButton(UIStyle::ButtonAt("NextButton", window, {kWindow.x - 140.f, y}, {120.f, 44.f},
                                   "Next", UIIconArt::Symbol("nextpage"), "Next page"));
    // Spans x 480 to 760 and so covers the Next button at 640 to 760; only one of the two can be
    // shown at a time.
    p->buttonClose = UIButton(UIStyle::ButtonAt(
        "CloseButton", window, {kWindow.x - 300.f, y}, {280.f, 44.f}, "Done: tutorials off",
        nullptr, "Close the help and turn the tutorial pop-ups off"));
    p->labelPage = UIStyle::Label("PageLabel", window, {kWindow.x * 0.5f - 100.f, y + 6.f},
                                  {200.f, 32.f}, "", 16.f, UIStyle::kDim);
    p->labelPage->hAlign = engine::ui::HAlign::Center;
    return p;
}

}  // namespace ZORVAT_UI
