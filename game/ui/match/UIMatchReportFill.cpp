// Filling the report screen from a report: the charts' points and bars, the tower rows, the
// worst leaks and the numbers block.
#include <algorithm>
#include <cstdio>

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/catalogue/TowerUtility.h"
#include "game/types/BaseElement.h"
#include "game/ui/art/UIIconArt.h"
#include "game/ui/kit/UIChart.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIMatchReport.h"
#include "game/ui/match/UIMatchReportLook.h"

namespace ZORVAT_UI {
namespace {

using Zorvat::MatchReport;

// Indexed by the report's difficulty, which Fill clamps to 0..4. A further entry here needs that
// clamp raised too.
constexpr const char* kDifficulties[] = {"Easy", "Normal", "Hard", "Very Hard", "Insane"};

// Damage type 1..6 of a wave's element name; 0 for Composite.
int ElementIndex(const std::string& name) {
    // BaseElementName counts from 0 and the result from 1, which leaves 0 free for a name that
    // matches no element. The name must match exactly, case included.
    for (int e = 0; e < Zorvat::kElementCount; ++e)
        if (Zorvat::BaseElementName(e) == name) return e + 1;
    return 0;
}

// Fractions of a second are cut off and negative times count as 0. So 125.9 gives "2:05", and 3725
// passes the hour mark and gives "1:02:05".
std::string Clock(double seconds) {
    const long s = static_cast<long>(std::max(0.0, seconds));
    char buf[32];
    if (s >= 3600)
        std::snprintf(buf, sizeof buf, "%ld:%02ld:%02ld", s / 3600, s / 60 % 60, s % 60);
    else
        std::snprintf(buf, sizeof buf, "%ld:%02ld", s / 60, s % 60);
    return buf;
}

// Where a moment of the match falls on the waves' axis: between the clears around it.
float StepAt(const std::vector<Zorvat::MatchReportWave>& w, double time) {
    // The waves must be in order of time. With clears at 0, 30 and 50, a moment at 40 lies in the
    // step ending at index 2: 1 + (40 - 30) / 20 = 1.5. Moments before the first entry land on 0
    // and those after the last on the last index.
    if (w.empty() || time <= w.front().time) return 0.f;
    for (size_t i = 1; i < w.size(); ++i)
        if (time <= w[i].time) {
            // The lower bound keeps the division away from zero.
            const double span = std::max(1e-6, w[i].time - w[i - 1].time);
            return static_cast<float>(static_cast<double>(i - 1) + (time - w[i - 1].time) / span);
        }
    return static_cast<float>(w.size() - 1);
}

// Gives -1 for a type the tower definitions don't know, so a report naming such a type still gets
// its row.
int TowerNumber(int type) {
    const auto t = Assets::TowerDefinitions::TowerUtility::GetTowerByType(
        static_cast<Assets::TowerDefinitions::_TowerType>(type));
    return t ? t->Number() : -1;
}

}  // namespace

// Works from the report alone and touches no widget, so it can be called without a screen.
std::string UIMatchReport::NumbersText(const MatchReport& r) {
    const auto n = [](double v) { return GroupedNumber(v); };
    std::string s = "Duration " + Clock(r.duration) + "    Waves cleared " +
                    std::to_string(r.wavesCleared) + "\n";
    s += "Towers built " + std::to_string(r.towersBuilt) + ", sold " +
         std::to_string(r.towersSold) + "\n";
    s += "Gold at the start " + n(r.gold.start) + "\n";
    s += "  by bounty " + n(r.gold.bounty) + ", by interest " + n(r.gold.interest) + "\n";
    s += "  wave bonus " + n(r.gold.waveBonus) + ", sales " + n(r.gold.sales) + "\n";
    s += "  spent " + n(r.gold.spent) + ", left " + n(r.gold.end) + "\n";
    std::string elements;
    // The index in r.elements is the element's number for BaseElementName. The second bound stops
    // a longer list from asking for names that don't exist; elements with a count of 0 are left
    // out.
    for (size_t e = 0; e < r.elements.size() && e < Zorvat::kElementCount; ++e)
        if (r.elements[e] > 0)
            elements += (elements.empty() ? "" : ", ") +
                        std::string(Zorvat::BaseElementName(static_cast<int>(e))) + " " +
                        std::to_string(r.elements[e]);
    s += "Elements: " + (elements.empty() ? std::string("none") : elements) + "\n";
    const auto& sc = r.score;
    char mul[16];
    std::snprintf(mul, sizeof mul, "%.2f", sc.speedMul);
    // The sum is shown once a net worth bonus or a speed factor is set. Bonus waves stand after
    // the factor, so they read as added to the product and not multiplied. With neither value set,
    // only a finished, lost match gets an explanation; a running one gets no line.
    if (sc.worthBonus > 0 || sc.speedMul > 0) {
        s += "Score " + n(sc.beforeBonus) + " + net worth " + n(sc.worthBonus) + "\n  x" + mul +
             " speed";
        if (sc.bossBonus > 0) s += " + bonus waves " + n(sc.bossBonus);
        s += "\n";
    } else if (r.finished && !r.won) {
        // Lost before the last scripted wave: the points stand without the final bonus.
        s += "No final bonus: the last wave was not reached\n";
    }
    s += "Final score " + n(r.finalScore);
    return s;
}

// May run again for another report: lines, bars and marks are emptied or replaced before they are
// filled. It needs the widgets made by Create.
void UIMatchReport::Fill() {
    const MatchReport& r = report_;
    const int d = std::clamp(r.difficulty, 0, 4);
    // finished is tested first, so a match still running reads "so far" whatever won holds.
    const std::string result = !r.finished ? "so far" : (r.won ? "won" : "lost");
    txtSubtitle->text = (r.map.empty() ? std::string("?") : r.map) + " - " + r.mode + " - " +
                        kDifficulties[d] + " - " + result + ", " + std::to_string(r.lives) +
                        " lives left";

    // The order matters, as the loop below fills lines by index: 0 lives, 1 gold, 2 net worth.
    // Only lives carry the true flag, matching the legend's "Lives (right)".
    chartLines->lines = {{"Lives", ReportLook::kLives, {}, true},
                         {"Gold", ReportLook::kGold, {}, false},
                         {"Net worth", ReportLook::kWorth, {}, false}};
    chartScore->bars.clear();
    chartLeaks->bars.clear();
    // The lines start at the match's start (step 0): its lives and gold, no towers yet.
    chartLines->firstStep = 0;
    std::vector<Zorvat::MatchReportWave> lineSteps = {
        {.lives = r.StartLives(), .gold = r.gold.start, .netWorth = r.gold.start}};
    const std::vector<Zorvat::MatchReportWave> timeline = r.Timeline();
    lineSteps.insert(lineSteps.end(), timeline.begin(), timeline.end());
    for (const auto& w : lineSteps) {
        chartLines->lines[0].values.push_back(static_cast<float>(w.lives));
        chartLines->lines[1].values.push_back(static_cast<float>(w.gold));
        chartLines->lines[2].values.push_back(static_cast<float>(w.netWorth));
    }
    // The bars use the timeline without the added start, so entry 0 of the timeline is bar 0 here
    // but step 1 of the lines.
    for (const auto& w : timeline) {
        chartScore->bars.push_back(
            {{static_cast<float>(w.killPoints), static_cast<float>(w.clearBase),
              static_cast<float>(w.clearBonus), static_cast<float>(w.finalBonus)}});
        chartLeaks->bars.push_back(
            {{static_cast<float>(w.leaks)}, UIIconArt::ElementColor(ElementIndex(w.element))});
    }
    chartLines->marks.clear();
    // Placed with lineSteps and not the timeline, so that a mark shares the lines' axis including
    // step 0. The last value picks the shape: false for a boss, true for every other kind. The
    // element is shifted by one because colour 0 stands for no single element.
    for (const auto& m : r.marks)
        chartLines->marks.push_back(
            {StepAt(lineSteps, m.time), UIIconArt::ElementColor(m.element + 1), m.kind != "boss"});

    // Tower types by damage, the most first.
    std::vector<Zorvat::MatchReportTowerType> types = r.towerTypes;
    // Sorts a copy and leaves the stored report in its own order. Being stable, it keeps types
    // with equal damage in the report's order.
    std::stable_sort(types.begin(), types.end(),
                     [](const auto& a, const auto& b) { return a.damage > b.damage; });
    chartDamage->bars.clear();
    chartKills->bars.clear();
    const double total = r.TotalDamage();
    for (int i = 0; i < kTowerRows; ++i) {
        const bool used = i < static_cast<int>(types.size());
        const size_t at = static_cast<size_t>(i);
        towerIcons[at]->gameObject()->SetActive(used);
        towerNames[at]->gameObject()->SetActive(used);
        // Unused rows are hidden and add no bar, so bar i always belongs to row i. With 4 types,
        // rows 4 to 8 stay empty.
        if (!used) continue;
        const auto& t = types[at];
        towerIcons[at]->sprite = UIIconArt::Tower(TowerNumber(t.type));
        towerNames[at]->text = t.name;
        chartDamage->bars.push_back({{static_cast<float>(t.damage)}});
        chartKills->bars.push_back({{static_cast<float>(t.kills)}});
    }
    // With 12 types this is 3 and the line ends in "; 3 more types"; with 9 or fewer nothing is
    // added. The share is written only for a total above 0, which also guards the division, and
    // takes the first type after sorting.
    const int more = static_cast<int>(types.size()) - kTowerRows;
    char share[96] = "";
    if (total > 0 && !types.empty())
        std::snprintf(share, sizeof share, "%s dealt %.0f%% of all damage (%s)",
                      types.front().name.c_str(), 100.0 * types.front().damage / total,
                      ShortNumber(total).c_str());
    txtTowersMore->text = (types.empty() ? std::string("No towers were built") : share) +
                          (more > 0 ? "; " + std::to_string(more) + " more types" : "");

    // The waves that cost the most lives, the wave on among them.
    std::vector<const Zorvat::MatchReportWave*> leaky;
    int lost = 0;
    // The total counts all waves, while the list below shows at most kLeakRows of them. The
    // pointers lead into timeline, which must stay unchanged until the text is built.
    for (const auto& w : timeline) {
        lost += w.leaks;
        if (w.leaks > 0) leaky.push_back(&w);
    }
    std::stable_sort(leaky.begin(), leaky.end(),
                     [](const auto* a, const auto* b) { return a->leaks > b->leaks; });
    std::string leaks = "Lives lost: " + std::to_string(lost) + "\n";
    for (size_t i = 0; i < leaky.size() && i < static_cast<size_t>(kLeakRows); ++i) {
        const auto& w = *leaky[i];
        // waveOn is the wave the report stopped in: marked as the last one in a finished match, as
        // on now in a running one.
        const bool on = w.wave == r.waveOn.wave;
        leaks += "Wave " + std::to_string(w.wave) + " " + w.element +
                 (w.ability.empty() || w.ability == "None" ? "" : ", " + w.ability) + ": " +
                 std::to_string(w.leaks) + (on ? (r.finished ? " (the last)" : " (on now)") : "") +
                 "\n";
    }
    if (lost == 0) leaks += "Nothing leaked";
    txtLeaks->text = leaks;
    txtNumbers->text = NumbersText(r);
}

}  // namespace ZORVAT_UI
