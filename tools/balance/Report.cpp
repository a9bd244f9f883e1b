#include "tools/balance/Report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <sstream>

namespace Zorvat::Balance {
namespace {
const char* kDifficultyColours[] = {"#2a9d8f", "#3a86ff", "#ffb703", "#fb8500", "#d62828"};
const std::vector<std::string> kDifficulties = {"Easy", "Normal", "Hard", "VeryHard", "Insane"};

std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

int DifficultyIndex(const std::string& d) {
    auto it = std::find(kDifficulties.begin(), kDifficulties.end(), d);
    return it == kDifficulties.end() ? 0 : static_cast<int>(it - kDifficulties.begin());
}
}  // namespace

std::vector<Row> Summarise(const std::vector<Run>& runs) {
    std::vector<Row> rows;
    std::map<std::string, size_t> at;
    for (const Run& r : runs) {
        const std::string key = r.map + "/" + r.mode + "/" + r.difficulty;
        if (!at.count(key)) {
            at[key] = rows.size();
            rows.push_back({r.map, r.mode, r.difficulty});
        }
        Row& row = rows[at[key]];
        if (!r.ok) {
            ++row.failed;
            continue;
        }
        ++row.matches;
        row.wins += r.won ? 1 : 0;
        row.meanWaves += r.waves;
        row.meanScore += r.score;
        row.leaksPerWave += r.waves > 0 ? static_cast<double>(r.leaks) / r.waves : r.leaks;
    }
    for (Row& row : rows) {
        if (row.matches == 0) continue;
        row.meanWaves /= row.matches;
        row.meanScore /= row.matches;
        row.leaksPerWave /= row.matches;
    }
    return rows;
}

std::string Csv(const std::vector<Row>& rows) {
    std::ostringstream out;
    out << "map,mode,difficulty,matches,failed,win_rate,mean_waves,mean_score,leaks_per_wave\n";
    for (const Row& r : rows)
        out << r.map << "," << r.mode << "," << r.difficulty << "," << r.matches << "," << r.failed
            << "," << Fixed(r.matches ? double(r.wins) / r.matches : 0, 3) << ","
            << Fixed(r.meanWaves, 2) << "," << Fixed(r.meanScore, 1) << ","
            << Fixed(r.leaksPerWave, 3) << "\n";
    return out.str();
}

std::string Markdown(const std::vector<Row>& rows, const std::string& bot, int seeds) {
    std::ostringstream out;
    out << "# Balance report\n\nStrategy `" << bot << "`, " << seeds
        << " seeds per line. Leaks are laps completed by creeps (each costs lives).\n\n"
        << "| map | mode | difficulty | matches | win rate | mean waves | mean score | leaks per "
           "wave |\n|---|---|---|---:|---:|---:|---:|---:|\n";
    for (const Row& r : rows)
        out << "| " << r.map << " | " << r.mode << " | " << r.difficulty << " | " << r.matches
            << (r.failed ? " (" + std::to_string(r.failed) + " failed)" : "") << " | "
            << Fixed(r.matches ? 100.0 * r.wins / r.matches : 0, 0) << "% | "
            << Fixed(r.meanWaves, 1) << " | " << Fixed(r.meanScore, 0) << " | "
            << Fixed(r.leaksPerWave, 2) << " |\n";
    return out.str();
}

std::string LivesChart(const std::vector<Run>& runs) {
    // Panels: maps across, modes down.
    std::vector<std::string> maps, modes;
    for (const Run& r : runs) {
        if (std::find(maps.begin(), maps.end(), r.map) == maps.end()) maps.push_back(r.map);
        if (std::find(modes.begin(), modes.end(), r.mode) == modes.end()) modes.push_back(r.mode);
    }
    const int pw = 260, ph = 180, margin = 40, cols = static_cast<int>(maps.size());
    // Wide enough for the legend of the five difficulties beside the title.
    const int width = std::max(cols * pw + margin, 300 + 90 * 5),
              height = static_cast<int>(modes.size()) * ph + 2 * margin;
    int maxWaves = 1, maxLives = 1;
    for (const Run& r : runs) {
        maxWaves = std::max(maxWaves, static_cast<int>(r.livesByWave.size()));
        for (int l : r.livesByWave) maxLives = std::max(maxLives, l);
    }
    std::ostringstream svg;
    svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << width << "\" height=\"" << height
        << "\" font-family=\"sans-serif\" font-size=\"11\">\n"
        << "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n"
        << "<text x=\"" << margin
        << "\" y=\"20\" font-size=\"14\">Mean lives after each "
           "cleared wave</text>\n";
    for (size_t d = 0; d < kDifficulties.size(); ++d)
        svg << "<text x=\"" << 300 + d * 90 << "\" y=\"20\" fill=\"" << kDifficultyColours[d]
            << "\">" << kDifficulties[d] << "</text>\n";
    for (size_t mi = 0; mi < modes.size(); ++mi)
        for (size_t ci = 0; ci < maps.size(); ++ci) {
            const double x0 = margin + ci * pw, y0 = margin + mi * ph;
            const double w = pw - 30, h = ph - 40;
            svg << "<g><rect x=\"" << x0 << "\" y=\"" << y0 << "\" width=\"" << w << "\" height=\""
                << h << "\" fill=\"#f6f6f6\" stroke=\"#999\"/>\n"
                << "<text x=\"" << x0 << "\" y=\"" << y0 + h + 14 << "\">" << maps[ci] << ", "
                << modes[mi] << " (waves 1-" << maxWaves << ", lives 0-" << maxLives
                << ")</text>\n";
            for (size_t d = 0; d < kDifficulties.size(); ++d) {
                std::vector<double> sum(static_cast<size_t>(maxWaves), 0.0);
                std::vector<int> count(static_cast<size_t>(maxWaves), 0);
                for (const Run& r : runs) {
                    if (r.map != maps[ci] || r.mode != modes[mi] ||
                        DifficultyIndex(r.difficulty) != static_cast<int>(d))
                        continue;
                    // A lost match counts 0 lives from its end on.
                    for (int k = 0; k < maxWaves; ++k) {
                        const size_t ku = static_cast<size_t>(k);
                        if (ku < r.livesByWave.size()) {
                            sum[ku] += r.livesByWave[ku];
                            ++count[ku];
                        } else if (!r.won) {
                            ++count[ku];
                        }
                    }
                }
                std::string points;
                for (int k = 0; k < maxWaves; ++k) {
                    const size_t ku = static_cast<size_t>(k);
                    if (count[ku] == 0) break;
                    const double px = x0 + w * (maxWaves > 1 ? double(k) / (maxWaves - 1) : 0);
                    const double py = y0 + h - h * (sum[ku] / count[ku]) / maxLives;
                    points += Fixed(px, 1) + "," + Fixed(py, 1) + " ";
                }
                if (!points.empty())
                    svg << "<polyline fill=\"none\" stroke-width=\"1.5\" stroke=\""
                        << kDifficultyColours[d] << "\" points=\"" << points << "\"/>\n";
            }
            svg << "</g>\n";
        }
    svg << "</svg>\n";
    return svg.str();
}

}  // namespace Zorvat::Balance
