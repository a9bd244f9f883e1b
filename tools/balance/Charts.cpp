/*
 * Draws the matches of a balance run as SVG pictures, returned as strings. Four charts place their
 * panels through a shared grid, with the maps and modes the runs name, while the heat map lays out
 * one block per mode itself. Each adds up the matching runs in arrays by wave, or by element and
 * ability, and turns those into lines or cells. Failed runs are kept out of the sums but still
 * name panels and legend entries. Nothing is kept between calls, and the name lists at the top fix
 * the order and the colours.
 */
#include "tools/balance/Charts.h"

#include <algorithm>
#include <cmath>

#include "tools/balance/Svg.h"

namespace Zorvat::Balance {
namespace {
// Easiest first, which is the order of the legend and lines. The colours below are matched by
// position, so both lists must stay the same length. A difficulty missing here gets no line in the
// charts that draw one per difficulty.
const std::vector<std::string> kDifficulties = {"Easy", "Normal", "Hard", "VeryHard", "Insane"};
const std::vector<std::string> kColours = {"#2a9d8f", "#3a86ff", "#e09f00", "#fb5607", "#d62828"};
// The rows of the heat map, as the abilities are its columns. Names must match the runs' text
// exactly, or the lives lost to such a wave are left out of the sums.
const std::vector<std::string> kElements = {"Composite", "Water", "Fire",    "Nature",
                                            "Earth",     "Light", "Darkness"};
const std::vector<std::string> kAbilities = {"None",  "Healing",    "Fast",    "Undead",
                                             "Regen", "Mechanical", "Avenger", "TimeLapse"};

// A panel with its gaps takes 290 by 212, and the top margin leaves room for the title and legend.
constexpr double kPanelW = 250, kPanelH = 150, kLeft = 50, kTop = 70, kGapX = 40, kGapY = 62;

// Collects the distinct values of one field in the order first met. The pointer to member lets the
// same loop serve maps and modes.
std::vector<std::string> Present(const std::vector<Run>& runs, const std::string Run::*field) {
    std::vector<std::string> out;
    for (const Run& r : runs)
        if (std::find(out.begin(), out.end(), r.*field) == out.end()) out.push_back(r.*field);
    return out;
}

// Walking the fixed list on the outside gives easiest first, whatever the order of the runs. The
// break adds a difficulty once however many runs have it. The label is also what the charts later
// match runs by.
std::vector<Series> DifficultySeries(const std::vector<Run>& runs) {
    std::vector<Series> s;
    for (size_t d = 0; d < kDifficulties.size(); ++d)
        for (const Run& r : runs)
            if (r.difficulty == kDifficulties[d]) {
                s.push_back({kDifficulties[d], kColours[d]});
                break;
            }
    return s;
}

// The grid of panels: one per map and mode, each on its mode's wave axis.
struct Grid {
    std::vector<std::string> maps, modes;
    // Three maps give 50 + 3 * 290 + 10 = 930.
    int Width() const { return static_cast<int>(kLeft + maps.size() * (kPanelW + kGapX)) + 10; }
    int Height() const { return static_cast<int>(kTop + modes.size() * (kPanelH + kGapY)); }
    // Column from the map, row from the mode. The wave axis is marked every 10 waves for 55 and
    // every 5 for 30, so both stay readable at the same panel width.
    Svg::Panel Add(Svg& svg, size_t map, size_t mode, double yMax, double yStep,
                   const std::string& yName) const {
        const int waves = WavesOfMode(modes[mode]);
        return svg.AddPanel(kLeft + map * (kPanelW + kGapX), kTop + mode * (kPanelH + kGapY),
                            kPanelW, kPanelH, waves, yMax, waves > 30 ? 10 : 5, yStep,
                            maps[map] + ", " + modes[mode], "wave", yName);
    }
};

Grid GridOf(const std::vector<Run>& runs) {
    return {MapsOf(runs), ModesOf(runs)};
}

// The one test of which runs belong to a line. A failed run never matches, so its partial figures
// can't bend a mean.
bool Matches(const Run& r, const Grid& g, size_t map, size_t mode, const std::string& difficulty) {
    return r.ok && r.map == g.maps[map] && r.mode == g.modes[mode] && r.difficulty == difficulty;
}

// Returns -1 for an unknown name, which the caller must check before using it as an index.
int IndexOf(const std::vector<std::string>& list, const std::string& name) {
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}
}  // namespace

std::vector<std::string> MapsOf(const std::vector<Run>& runs) {
    return Present(runs, &Run::map);
}
std::vector<std::string> ModesOf(const std::vector<Run>& runs) {
    return Present(runs, &Run::mode);
}
// Whatever isn't Express gets 55 waves. The charts size their arrays and axes from this, so a mode
// of another length needs its own case here.
int WavesOfMode(const std::string& mode) {
    return mode == "Express" ? 30 : 55;
}

std::string LivesChart(const std::vector<Run>& runs) {
    const Grid g = GridOf(runs);
    // The scale covers at least ten lives and is shared by the panels, so heights can be compared
    // between maps and modes.
    int maxLives = 10;
    for (const Run& r : runs)
        for (int l : r.livesByWave) maxLives = std::max(maxLives, l);
    Svg svg(g.Width(), g.Height(),
            "Mean lives after each cleared wave (matches still playing; x: a match lost there)");
    const auto series = DifficultySeries(runs);
    svg.Legend(kLeft, 44, series);
    for (size_t mo = 0; mo < g.modes.size(); ++mo)
        for (size_t ma = 0; ma < g.maps.size(); ++ma) {
            const Svg::Panel p = g.Add(svg, ma, mo, maxLives, maxLives > 20 ? 10 : 2, "lives");
            for (const Series& s : series) {
                // Slot k stands for wave k and slot 0 stays unused, hence one more than the number
                // of waves.
                std::vector<double> sum(static_cast<size_t>(WavesOfMode(g.modes[mo])) + 1, 0.0);
                std::vector<int> count(sum.size(), 0);
                std::vector<std::pair<double, double>> ends;
                for (const Run& r : runs) {
                    if (!Matches(r, g, ma, mo, s.label)) continue;
                    // The first entry holds the lives after wave 1, so entry k goes to slot k + 1.
                    // The second bound drops entries past the mode's last wave, which would fall
                    // outside the arrays.
                    for (size_t k = 0; k < r.livesByWave.size() && k + 1 < sum.size(); ++k) {
                        sum[k + 1] += r.livesByWave[k];
                        ++count[k + 1];
                    }
                    if (!r.won) {
                        // A match lost before clearing a wave has no entry to read, so its cross
                        // is drawn at a height of 10.
                        const double last = r.livesByWave.empty() ? 10 : r.livesByWave.back();
                        ends.push_back({static_cast<double>(r.waves), last});
                    }
                }
                std::vector<std::pair<double, double>> points;
                // Stops at the first wave that no match reached, which also avoids dividing by
                // zero. With two matches left at 10 and 8 lives the point is 9, whatever a third,
                // already lost match had.
                for (size_t k = 1; k < sum.size() && count[k] > 0; ++k)
                    points.push_back({static_cast<double>(k), sum[k] / count[k]});
                svg.Polyline(p, points, s);
                for (const auto& [x, y] : ends) svg.Cross(p, x, y, s.colour);
            }
        }
    return svg.Finish();
}

std::string SurvivalChart(const std::vector<Run>& runs) {
    const Grid g = GridOf(runs);
    Svg svg(g.Width(), g.Height(), "Share of matches still alive after each wave");
    const auto series = DifficultySeries(runs);
    svg.Legend(kLeft, 44, series);
    for (size_t mo = 0; mo < g.modes.size(); ++mo)
        for (size_t ma = 0; ma < g.maps.size(); ++ma) {
            const Svg::Panel p = g.Add(svg, ma, mo, 1.0, 0.25, "share alive");
            const int waves = WavesOfMode(g.modes[mo]);
            for (const Series& s : series) {
                int total = 0;
                // Two slots more than waves, because the index below can reach waves + 1.
                std::vector<int> lostBy(static_cast<size_t>(waves) + 2, 0);
                for (const Run& r : runs) {
                    if (!Matches(r, g, ma, mo, s.label)) continue;
                    ++total;
                    // Lost during the wave after its last cleared one.
                    if (!r.won) ++lostBy[static_cast<size_t>(std::min(r.waves + 1, waves + 1))];
                }
                // Without matches there is no share to work out, and the division would be by
                // zero.
                if (total == 0) continue;
                std::vector<std::pair<double, double>> points = {{0, 1}};
                int alive = total;
                for (int w = 1; w <= waves; ++w) {
                    // A step: level until the wave, down at the wave.
                    points.push_back({static_cast<double>(w), double(alive) / total});
                    // With four matches and one lost in wave 13, that wave gets the points 1.0 and
                    // 0.75, which draws the drop.
                    alive -= lostBy[static_cast<size_t>(w)];
                    points.push_back({static_cast<double>(w), double(alive) / total});
                }
                svg.Polyline(p, points, s);
            }
        }
    return svg.Finish();
}

// Takes the ratio per match and wave first and then the mean of the ratios, so a long wave in one
// match weighs no more than a short one in another.
std::string MarginChart(const std::vector<Run>& runs) {
    const Grid g = GridOf(runs);
    Svg svg(
        g.Width(), g.Height(),
        "Time to clear each wave / time until its last creep walks a lap (mean; above 1 it leaks)");
    const auto series = DifficultySeries(runs);
    svg.Legend(kLeft, 44, series);
    for (size_t mo = 0; mo < g.modes.size(); ++mo)
        for (size_t ma = 0; ma < g.maps.size(); ++ma) {
            const Svg::Panel p = g.Add(svg, ma, mo, 2.0, 0.5, "clear / leak time");
            svg.HLine(p, 1.0, "#d62828", "leaks");
            const size_t waves = static_cast<size_t>(WavesOfMode(g.modes[mo]));
            for (const Series& s : series) {
                std::vector<double> sum(waves + 1, 0.0);
                std::vector<int> count(waves + 1, 0);
                for (const Run& r : runs) {
                    if (!Matches(r, g, ma, mo, s.label)) continue;
                    for (const WaveRow& w : r.waveRows) {
                        // A wave outside the axis would index past the arrays, and a leak time of
                        // zero or less gives no usable ratio.
                        if (w.wave < 1 || static_cast<size_t>(w.wave) > waves || w.leakSeconds <= 0)
                            continue;
                        // Capped at the panel's top: 90 seconds against 30 counts as 2 and not 3,
                        // so one very slow match can't carry the mean off the chart.
                        sum[static_cast<size_t>(w.wave)] +=
                            std::min(2.0, w.clearSeconds / w.leakSeconds);
                        ++count[static_cast<size_t>(w.wave)];
                    }
                }
                std::vector<std::pair<double, double>> points;
                // Waves without a row are passed over and the line joins their neighbours, unlike
                // the lives chart, which stops at the first gap.
                for (size_t k = 1; k <= waves; ++k)
                    if (count[k] > 0) points.push_back({static_cast<double>(k), sum[k] / count[k]});
                svg.Polyline(p, points, s);
            }
        }
    return svg.Finish();
}

// Shows a single difficulty. The gold scale is worked out per mode, so the maps side by side in a
// row can be compared but the rows can't by height alone.
std::string EconomyChart(const std::vector<Run>& runs, const std::string& difficulty,
                         const std::map<std::string, std::vector<int>>& curves) {
    const Grid g = GridOf(runs);
    Svg svg(g.Width(), g.Height(), "Gold and net worth after each wave, " + difficulty);
    // The Polyline calls at the end pick these by position, so a change of order here must be made
    // there too.
    const std::vector<Series> series = {
        {"gold held", "#3a86ff"},
        {"net worth", "#2a9d8f"},
        {"paid by the waves (every creep killed)", "#777777", true}};
    svg.Legend(kLeft, 44, series);
    for (size_t mo = 0; mo < g.modes.size(); ++mo) {
        const size_t waves = static_cast<size_t>(WavesOfMode(g.modes[mo]));
        // A mode without a curve is still drawn, just without the line for what its waves pay.
        const auto curve = curves.find(g.modes[mo]);
        // Starting at 1000 keeps the logarithm below defined when no run or curve raises it.
        double top = 1000;
        if (curve != curves.end())
            for (size_t k = 0; k < curve->second.size() && k < waves; ++k)
                top = std::max(top, static_cast<double>(curve->second[k]));
        for (const Run& r : runs)
            if (r.ok && r.mode == g.modes[mo] && r.difficulty == difficulty)
                for (const WaveRow& w : r.waveRows) top = std::max(top, double(w.networth));
        // A round top: 1, 2 or 5 times a power of ten.
        double step = std::pow(10.0, std::floor(std::log10(top / 4)));
        if (top / step > 20)
            step *= 5;
        else if (top / step > 8)
            step *= 2;
        top = std::ceil(top / step) * step;
        for (size_t ma = 0; ma < g.maps.size(); ++ma) {
            const Svg::Panel p = g.Add(svg, ma, mo, top, step, "gold");
            std::vector<double> gold(waves + 1, 0.0), worth(waves + 1, 0.0);
            std::vector<int> count(waves + 1, 0);
            for (const Run& r : runs) {
                if (!Matches(r, g, ma, mo, difficulty)) continue;
                for (const WaveRow& w : r.waveRows) {
                    if (w.wave < 1 || static_cast<size_t>(w.wave) > waves) continue;
                    gold[static_cast<size_t>(w.wave)] += w.gold;
                    worth[static_cast<size_t>(w.wave)] += w.networth;
                    ++count[static_cast<size_t>(w.wave)];
                }
            }
            std::vector<std::pair<double, double>> g1, g2, g3;
            for (size_t k = 1; k <= waves; ++k) {
                if (count[k] == 0) continue;
                g1.push_back({double(k), gold[k] / count[k]});
                g2.push_back({double(k), worth[k] / count[k]});
            }
            // The curve's first entry is wave 1, hence k + 1. It doesn't depend on the runs, so it
            // appears even in a panel with no match at this difficulty.
            if (curve != curves.end())
                for (size_t k = 0; k < curve->second.size() && k < waves; ++k)
                    g3.push_back({double(k + 1), double(curve->second[k])});
            svg.Polyline(p, g3, series[2]);
            svg.Polyline(p, g2, series[1]);
            svg.Polyline(p, g1, series[0]);
        }
    }
    return svg.Finish();
}

std::string LossHeatMap(const std::vector<Run>& runs) {
    const std::vector<std::string> modes = ModesOf(runs);
    const double cell = 62, rowH = 24, left = 90, top = 80;
    // The 70 beyond the rows holds the mode's name and the column labels, which are written above
    // y0.
    const double blockH = rowH * kElements.size() + 70;
    Svg svg(static_cast<int>(left + cell * kAbilities.size() + 20),
            static_cast<int>(top + blockH * modes.size()),
            "Lives lost by the element and ability of the wave (all maps and difficulties)");
    for (size_t mo = 0; mo < modes.size(); ++mo) {
        std::vector<std::vector<int>> lost(kElements.size(),
                                           std::vector<int>(kAbilities.size(), 0));
        // Starts at 1 so that it can safely serve as a divisor even when no lives were lost.
        int most = 1;
        for (const Run& r : runs) {
            if (!r.ok || r.mode != modes[mo]) continue;
            // A copy, so that the wave the match ended in can be added to the rows without
            // changing the run.
            std::vector<WaveRow> rows = r.waveRows;
            rows.push_back(r.endWave);
            for (const WaveRow& w : rows) {
                const int e = IndexOf(kElements, w.element), a = IndexOf(kAbilities, w.ability);
                if (e < 0 || a < 0 || w.livesLost <= 0) continue;
                // The addition yields the cell's new total, so the maximum is kept in the same
                // step. It is per mode: the same shade in two blocks can stand for different
                // numbers.
                most = std::max(most, lost[size_t(e)][size_t(a)] += w.livesLost);
            }
        }
        const double y0 = top + mo * blockH;
        svg.Text(16, y0 - 22, modes[mo], 13);
        for (size_t a = 0; a < kAbilities.size(); ++a)
            svg.Text(left + cell * (a + 0.5), y0 - 6, kAbilities[a], 10, "middle");
        for (size_t e = 0; e < kElements.size(); ++e) {
            svg.Text(left - 6, y0 + rowH * (e + 0.65), kElements[e], 10, "end");
            for (size_t a = 0; a < kAbilities.size(); ++a) {
                const int n = lost[e][a];
                // White for none, to deep red for the most.
                const double t = n > 0 ? 0.15 + 0.85 * n / most : 0.0;
                // A hash sign, six hex digits and the closing zero fill the eight characters
                // exactly.
                char colour[8];
                // With 10 lost where the most is 40, t is 0.15 + 0.85 * 0.25 = 0.3625 and the
                // colour #ffb6b1. The 0.15 keeps a single lost life visible, and t stops at 1, so
                // each channel stays within two hex digits.
                std::snprintf(colour, sizeof colour, "#%02x%02x%02x", 255,
                              static_cast<int>(255 - 200 * t), static_cast<int>(255 - 215 * t));
                svg.Rect(left + cell * a, y0 + rowH * e, cell, rowH, n > 0 ? colour : "#f2f2f2");
                if (n > 0)
                    svg.Text(left + cell * (a + 0.5), y0 + rowH * (e + 0.68), std::to_string(n), 10,
                             "middle", t > 0.6 ? "#ffffff" : "#222");
            }
        }
    }
    return svg.Finish();
}

}  // namespace Zorvat::Balance
