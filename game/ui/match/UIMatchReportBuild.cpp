// The report screen's layout on the 1280x720 canvas: title and actions, then two rows of
// panels (lines and score; towers, leaks and numbers).
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/ui/kit/UIChart.h"
#include "game/ui/kit/UIMenuBuild.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIMatchReport.h"
#include "game/ui/match/UIMatchReportLook.h"

namespace ZORVAT_UI {
namespace {

using engine::ui::RectOf;

// The title label is a child of the box, 12 units in from either side, so its width is the box's
// less 24. Callers use the returned box as parent, which makes all later positions relative to the
// box's top left corner and not the window's.
engine::GameObject* Box(const std::string& name, engine::GameObject* window, glm::vec2 pos,
                        glm::vec2 size, const std::string& title) {
    engine::GameObject* box = UIStyle::Panel(name, window, {0.f, 0.f}, pos, size, UIStyle::kPanel);
    UIStyle::Label(name + "Title", box, {12.f, 6.f}, {size.x - 24.f, 24.f}, title, 17.f,
                   UIStyle::kAccent);
    return box;
}

// T must be a component with a raycastTarget flag. The flag is cleared so that the chart, which
// only displays, takes no pointer hits.
template <typename T>
T* Chart(const std::string& name, engine::GameObject* parent, glm::vec2 pos, glm::vec2 size) {
    engine::GameObject* g = engine::ui::CreateWidget(name, parent);
    RectOf(g)->SetAnchor({0.f, 0.f}, pos, size);
    T* c = g->AddComponent<T>();
    c->raycastTarget = false;
    return c;
}

// A row of coloured keys under a panel's title.
void Legend(engine::GameObject* box, float x, float y,
            const std::vector<std::pair<std::string, engine::Color>>& keys) {
    // Keys run left to right and x moves on by an estimated text width, not a measured one. "Gold"
    // has 4 characters, so w is 14 + 7.5 * 4 = 44 and the next key starts 60 units further on. A
    // longer key text pushes the rest right, and nothing here wraps at the panel's edge.
    for (const auto& [text, color] : keys) {
        engine::GameObject* swatch = engine::ui::CreatePanel("Key" + text, box, color, 2.f);
        RectOf(swatch)->SetAnchor({0.f, 0.f}, {x, y + 5.f}, {12.f, 12.f});
        const float w = 14.f + 7.5f * static_cast<float>(text.size());
        UIStyle::Label("KeyText" + text, box, {x + 16.f, y}, {w, 22.f}, text, 14.f);
        x += w + 16.f;
    }
}

}  // namespace

// Builds the widgets with empty texts and charts without data; Fill puts a report into them later.
// CreateModal hands back two objects: the component goes on the root, while everything visible is
// parented to the window.
UIMatchReport* UIMatchReport::Create(engine::GameObject* canvas) {
    engine::GameObject* window = nullptr;
    engine::GameObject* root = CreateModal(canvas, "MatchReport", {1256.f, 700.f}, &window);
    auto* m = root->AddComponent<UIMatchReport>();
    m->txtTitle = UIStyle::Label("Title", window, {20.f, 8.f}, {600.f, 38.f}, "Match Report", 30.f,
                                 UIStyle::kAccent);
    m->txtSubtitle = UIStyle::Label("Subtitle", window, {20.f, 44.f}, {760.f, 24.f}, "", 17.f);
    m->buttonSave =
        UIButton(UIStyle::ButtonAt("SaveButton", window, {926.f, 12.f}, {150.f, 44.f}, "Save PNG",
                                   nullptr, "Save this report as a picture (S)"));
    m->buttonClose = UIButton(UIStyle::ButtonAt("CloseButton", window, {1088.f, 12.f},
                                                {150.f, 44.f}, "Close", nullptr, "Close (Esc)"));
    // Right aligned, its box ends at 640 + 598 = 1238, level with the Close button's right edge at
    // 1088 + 150.
    m->txtMessage =
        UIStyle::Label("Message", window, {640.f, 58.f}, {598.f, 22.f}, "", 14.f, UIStyle::kDim);
    m->txtMessage->hAlign = engine::ui::HAlign::Right;

    // Row one: the lines over the waves, and the score per wave.
    engine::GameObject* lines =
        Box("LinesPanel", window, {16.f, 84.f}, {612.f, 292.f}, "Lives, gold and net worth");
    Legend(lines, 250.f, 7.f,
           {{"Lives (right)", ReportLook::kLives},
            {"Gold", ReportLook::kGold},
            {"Net worth", ReportLook::kWorth}});
    UIStyle::Label(
        "MarksKey", lines, {12.f, 268.f}, {590.f, 20.f},
        "Marks: a full line is an element gained, a short tick with a ring a boss summoned", 13.f,
        UIStyle::kDim);
    // The chart ends at 32 + 234 = 266, just above the marks key at 268. A taller chart would run
    // into that line.
    m->chartLines = Chart<UILineChart>("LinesChart", lines, {8.f, 32.f}, {596.f, 234.f});

    engine::GameObject* score =
        Box("ScorePanel", window, {640.f, 84.f}, {600.f, 292.f}, "Score per wave");
    Legend(score, 170.f, 7.f,
           {{"Kills", ReportLook::kScoreParts[0]},
            {"Wave", ReportLook::kScoreParts[1]},
            {"Bonus", ReportLook::kScoreParts[2]},
            {"Final bonus", ReportLook::kScoreParts[3]}});
    m->chartScore = Chart<UIBarChart>("ScoreChart", score, {8.f, 32.f}, {584.f, 252.f});
    m->chartScore->scaleParts = 3;  // the final bonus would flatten every wave beside it
    // The colours go by part index, so kScoreParts, the legend above and the four values Fill
    // pushes for each wave must keep the same order.
    m->chartScore->partColors.assign(std::begin(ReportLook::kScoreParts),
                                     std::end(ReportLook::kScoreParts));

    // Row two: damage and kills by tower type, the leaks, the numbers.
    engine::GameObject* towers =
        Box("TowersPanel", window, {16.f, 388.f}, {612.f, 296.f}, "Damage and kills by tower type");
    UIStyle::Label("DamageHead", towers, {178.f, 30.f}, {200.f, 20.f}, "Damage", 14.f,
                   UIStyle::kDim);
    UIStyle::Label("KillsHead", towers, {440.f, 30.f}, {150.f, 20.f}, "Kills", 14.f, UIStyle::kDim);
    // Icons, names and both charts share these two numbers, which is what keeps a bar beside its
    // tower's name. Row 3, for example, starts at 52 + 25 * 3 = 127. Change the row height here
    // and nowhere else.
    constexpr float kRowTop = 52.f, kRow = 25.f;
    for (int i = 0; i < kTowerRows; ++i) {
        const float y = kRowTop + kRow * static_cast<float>(i);
        engine::GameObject* icon =
            engine::ui::CreateWidget("TowerIcon" + std::to_string(i), towers);
        RectOf(icon)->SetAnchor({0.f, 0.f}, {12.f, y + 1.f}, {23.f, 23.f});
        auto* img = icon->AddComponent<engine::ui::Image>();
        img->raycastTarget = false;
        // Fill indexes towerIcons and towerNames from 0 to kTowerRows - 1 without a size check, so
        // this loop must add one of each for every row.
        m->towerIcons.push_back(img);
        m->towerNames.push_back(UIStyle::Label("TowerName" + std::to_string(i), towers,
                                               {40.f, y + 2.f}, {134.f, 22.f}, "", 14.f));
    }
    m->chartDamage =
        Chart<UIBarChart>("DamageChart", towers, {178.f, kRowTop}, {250.f, kRow * kTowerRows});
    m->chartKills =
        Chart<UIBarChart>("KillsChart", towers, {440.f, kRowTop}, {160.f, kRow * kTowerRows});
    // Both charts lie on their side with the rows' own height, so bar i falls on row i of the
    // icons and names.
    for (UIBarChart* c : {m->chartDamage, m->chartKills}) {
        c->lying = true;
        c->rowHeight = kRow;
        c->showTotals = true;
    }
    m->chartDamage->partColors = {ReportLook::kDamage};
    m->chartKills->partColors = {ReportLook::kKills};
    m->txtTowersMore =
        UIStyle::Label("TowersMore", towers, {12.f, 274.f}, {590.f, 20.f}, "", 13.f, UIStyle::kDim);

    engine::GameObject* leaks =
        Box("LeaksPanel", window, {640.f, 388.f}, {290.f, 296.f}, "Lives lost per wave");
    m->chartLeaks = Chart<UIBarChart>("LeaksChart", leaks, {4.f, 30.f}, {282.f, 130.f});
    m->chartLeaks->wholeNumbers = true;
    m->txtLeaks = UIStyle::Label("LeaksText", leaks, {12.f, 164.f}, {270.f, 128.f}, "", 14.f);
    // The text runs from two lines to six, depending on how many waves leaked. Top alignment keeps
    // the total in place whatever follows it.
    m->txtLeaks->vAlign = engine::ui::VAlign::Top;

    engine::GameObject* numbers =
        Box("NumbersPanel", window, {942.f, 388.f}, {298.f, 296.f}, "The match");
    m->txtNumbers = UIStyle::Label("NumbersText", numbers, {12.f, 32.f}, {280.f, 260.f}, "", 14.f);
    m->txtNumbers->vAlign = engine::ui::VAlign::Top;
    return m;
}

}  // namespace ZORVAT_UI
