// The HUD's layout: lives and gold top left, the current wave top centre with the countdown
// under it, score and the match buttons top right, the game mode bottom left.
#include <array>

#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIHUD.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

namespace {
// The name serves both as the widget's name and as the key of the symbol, so renaming one changes
// the other. The picture ignores the pointer.
engine::ui::Image* Icon(engine::GameObject* parent, const std::string& name, glm::vec2 pos,
                        float size) {
    engine::GameObject* g = engine::ui::CreateWidget(name, parent);
    RectOf(g)->SetAnchor({0.f, 0.f}, pos, {size, size});
    auto* img = g->AddComponent<engine::ui::Image>();
    img->sprite = UIIconArt::Symbol(name);
    img->raycastTarget = false;
    return img;
}
}  // namespace

// Start and Update use most of these widget pointers without a null check, so they must all be set
// here. Texts that the HUD fills in are created empty. The root is stretched over the canvas, so
// anchors in its children count from the screen's corners and edges.
UIHUD* UIHUD::Create(engine::GameObject* canvas) {
    engine::GameObject* root = engine::ui::CreateWidget("HUD", canvas);
    RectOf(root)->Stretch();
    auto* hud = root->AddComponent<UIHUD>();

    engine::GameObject* left =
        UIStyle::Panel("Resources", root, {0.f, 0.f}, {10.f, 10.f}, {300.f, 62.f});
    Icon(left, "life", {10.f, 9.f}, 26.f);
    hud->lbLife = UIStyle::Label("LifeText", left, {40.f, 7.f}, {80.f, 30.f}, "", 22.f);
    // The y of 7 is also where LeakRoutine starts the text before it floats up.
    hud->lbLifeLoss =
        UIStyle::Label("LifeLossText", left, {82.f, 7.f}, {40.f, 30.f}, "", 20.f, UIStyle::kBad);
    hud->lbLifeLoss->gameObject()->SetActive(false);
    // The screen's four edges, lit red for a moment when a creep gets through.
    const std::array<std::pair<glm::vec2, glm::vec2>, 4> edges = {{{{0.f, 0.f}, {1.f, 0.f}},
                                                                   {{0.f, 1.f}, {1.f, 1.f}},
                                                                   {{0.f, 0.f}, {0.f, 1.f}},
                                                                   {{1.f, 0.f}, {1.f, 1.f}}}};
    for (const auto& [from, to] : edges) {
        // The strips start transparent and inactive; LeakRoutine sets their colour and switches
        // them on and off.
        engine::GameObject* e =
            engine::ui::CreatePanel("LeakEdge", root, engine::Color{0, 0, 0, 0}, 0.f);
        auto* rt = RectOf(e);
        rt->anchorMin = from;
        rt->anchorMax = to;
        // The axis on which both anchors agree is the thin one. For the right edge x is 1 in both,
        // so the pivot is {1, 0.5} and the size {10, 0}: a strip 10 wide over the full height.
        // With the pivot on the edge it lies wholly inside the screen; a centred pivot would push
        // half of it outside.
        rt->pivot = {from.x == to.x ? from.x : 0.5f, from.y == to.y ? from.y : 0.5f};
        rt->anchoredPosition = {0.f, 0.f};
        rt->sizeDelta = {from.x == to.x ? 10.f : 0.f, from.y == to.y ? 10.f : 0.f};
        // While lit, the strips lie along the border of the screen and must not take clicks meant
        // for what is there.
        e->GetComponent<engine::ui::Image>()->raycastTarget = false;
        e->SetActive(false);
        hud->leakEdges.push_back(e->GetComponent<engine::ui::Image>());
    }
    Icon(left, "gold", {126.f, 9.f}, 26.f);
    // This has to be the first entry, because OnResourceChanged writes resource 0 to index 0.
    hud->lbRscList.push_back(
        UIStyle::Label("GoldText", left, {156.f, 7.f}, {136.f, 30.f}, "", 22.f, UIStyle::kAccent));
    engine::GameObject* bar = engine::ui::CreateWidget("InterestBar", left);
    RectOf(bar)->SetAnchor({0.f, 0.f}, {126.f, 44.f}, {164.f, 8.f});
    hud->interestSlider = bar->AddComponent<engine::ui::Slider>();
    // The slider is used as a progress bar: Update sets its value and the player cannot drag it.
    hud->interestSlider->interactable = false;
    hud->interestSlider->fillColor = UIStyle::kAccent.Scaled(0.85f);
    hud->interestSlider->raycastTarget = false;
    hud->lbInterestTimer = UIStyle::Label("InterestText", left, {10.f, 40.f}, {112.f, 16.f},
                                          "Interest", 12.f, UIStyle::kDim);

    // The current wave: the creep picture with the wave number, the ability badge, the type.
    engine::GameObject* wave = engine::ui::CreateWidget("WaveArea", root);
    RectOf(wave)->SetAnchor({0.5f, 0.f}, {0.f, 8.f}, {250.f, 66.f});
    engine::GameObject* info = UIStyle::Button("SpawnInfoButton", wave, {66.f, 66.f}, "", nullptr,
                                               "Wave details (W)", true);
    RectOf(info)->SetAnchor({0.f, 0.f}, {0.f, 0.f}, {66.f, 66.f});
    auto* infoImg = info->GetComponent<engine::ui::Image>();
    infoImg->color = engine::Color{};
    // The children are found by the names that UIStyle::Button gives them and are used unchecked,
    // so a renamed child there must be renamed here as well.
    engine::GameObject* badge = engine::ui::Find(info, "Image");
    RectOf(badge)->SetAnchor({1.f, 1.f}, {4.f, 4.f}, {28.f, 28.f});
    engine::GameObject* num = engine::ui::Find(info, "Text");
    RectOf(num)->SetAnchor({0.f, 0.f}, {-2.f, -4.f}, {40.f, 26.f});
    num->GetComponent<engine::ui::Text>()->fontSize = 22.f;
    engine::GameObject* alt = engine::ui::Find(info, "TextAlt");
    // The text starts 8 to the right of the 66 wide button and ends at 250, the full width of the
    // wave area.
    RectOf(alt)->SetAnchor({0.f, 0.5f}, {74.f, 0.f}, {176.f, 60.f});
    auto* altText = alt->GetComponent<engine::ui::Text>();
    altText->hAlign = engine::ui::HAlign::Left;
    altText->fontSize = 17.f;
    altText->color = UIStyle::kText;
    hud->lbWave = UIStyle::Label("WaveLabel", wave, {0.f, -4.f}, {66.f, 14.f}, "", 11.f);

    engine::GameObject* timerBg =
        UIStyle::Panel("TimerBackground", root, {0.5f, 0.f}, {0.f, 80.f}, {230.f, 30.f});
    hud->lbTimerScreen = timerBg->GetComponent<engine::ui::Image>();
    // The text is a sibling of its background, not a child, so switching the background off does
    // not hide it; Update empties the text as well. It sits 2 lower and is 4 shorter, which
    // centres it on the panel.
    hud->lbTimer = engine::ui::CreateText("TimerText", root, "", 18.f, UIStyle::kText);
    hud->lbTimer->hAlign = engine::ui::HAlign::Center;
    RectOf(hud->lbTimer->gameObject())->SetAnchor({0.5f, 0.f}, {0.f, 82.f}, {226.f, 26.f});

    // Score and the match buttons.
    engine::GameObject* right =
        UIStyle::Panel("MatchButtons", root, {1.f, 0.f}, {-10.f, 10.f}, {300.f, 62.f});
    // The icon and the number share this parent, so that Start can hide both with one call in a
    // campaign.
    hud->scoreObj = engine::ui::CreateWidget("Score", right);
    RectOf(hud->scoreObj)->SetAnchor({0.f, 0.f}, {8.f, 0.f}, {100.f, 62.f});
    Icon(hud->scoreObj, "score", {0.f, 18.f}, 24.f);
    hud->lbScore =
        UIStyle::Label("ScoreText", hud->scoreObj, {28.f, 14.f}, {72.f, 32.f}, "0", 20.f);
    const glm::vec2 b{42.f, 42.f};
    // The buttons are 42 wide and placed 46 apart, from 112 to 250, so the last ends at 292 inside
    // the 300 wide panel. A new button would need a wider panel or a smaller score area.
    auto button = [&](const char* name, float x, const char* icon, const char* tip) {
        engine::GameObject* g =
            UIStyle::ButtonAt(name, right, {x, 10.f}, b, "", UIIconArt::Symbol(icon), tip);
        return UIButton(g);
    };
    hud->butSpawn = button("SpawnButton", 112.f, "next", "Next wave now (Space)");
    hud->butFF = button("FFButton", 158.f, "fast", "Fast-forward (F)");
    // The speed the match runs at, under the fast-forward button.
    hud->lbSpeed =
        UIStyle::Label("SpeedText", right, {158.f, 49.f}, {42.f, 13.f}, "x1", 11.f, UIStyle::kDim);
    hud->lbSpeed->hAlign = engine::ui::HAlign::Center;
    hud->butWaveList = button("WaveListButton", 204.f, "waves", "All waves (L)");
    hud->butPause = button("PauseButton", 250.f, "pause", "Pause (P, Esc)");
    hud->butSpawnInfo = UIButton(info);

    hud->lbGameMode = engine::ui::CreateText("GameModeText", root, "", 13.f, UIStyle::kDim);
    // The anchor is the bottom left corner, so a negative y moves up. The difficulty line sits at
    // -24, exactly one 18 high line above the game mode at -6.
    RectOf(hud->lbGameMode->gameObject())->SetAnchor({0.f, 1.f}, {10.f, -6.f}, {260.f, 18.f});
    hud->lbDifficulty = engine::ui::CreateText("DifficultyText", root, "", 13.f, UIStyle::kDim);
    RectOf(hud->lbDifficulty->gameObject())->SetAnchor({0.f, 1.f}, {10.f, -24.f}, {260.f, 18.f});
    return hud;
}

}  // namespace ZORVAT_UI
