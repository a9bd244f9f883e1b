/*
 * Writes the text of the balance report as Markdown sections and a CSV table. Summarise folds the
 * runs into one row per map, mode and difficulty, and the summary tables, the order check and the
 * goal lines work from those rows. The other tables read the runs themselves, except the coverage
 * table, which is fed JSON lines. Rows keep the order in which the runs first name them, and the
 * difficulty check relies on that, so the runs must come easiest first. Each function returns its
 * result and keeps no state.
 */
#include "tools/balance/Report.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>

namespace Zorvat::Balance {
namespace {

// Gives a set number of decimals, so the figures of a column line up in precision.
std::string Fixed(double v, int digits) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.*f", digits, v);
    return buf;
}

}  // namespace

// The mean fields first gather sums; the second loop divides them by the matches.
std::vector<Row> Summarise(const std::vector<Run>& runs) {
    std::vector<Row> rows;
    // Holds positions and not pointers, because adding a row can move the ones before it.
    std::map<std::string, size_t> at;
    for (const Run& r : runs) {
        const std::string key = r.map + "/" + r.mode + "/" + r.difficulty;
        if (!at.count(key)) {
            at[key] = rows.size();
            rows.push_back({r.map, r.mode, r.difficulty});
        }
        Row& row = rows[at[key]];
        // Counted apart and left out of the sums, so a failed run lowers neither the win rate nor
        // the means.
        if (!r.ok) {
            ++row.failed;
            continue;
        }
        ++row.matches;
        row.wins += r.won ? 1 : 0;
        row.meanWaves += r.waves;
        row.meanScore += r.score;
        // The rate is taken per match and averaged later. Six leaks in 12 waves give 0.5, and
        // three leaks without a cleared wave count as 3, so the mean of the two is 1.75.
        row.leaksPerWave += r.waves > 0 ? static_cast<double>(r.leaks) / r.waves : r.leaks;
    }
    for (Row& row : rows) {
        // A group whose runs all failed keeps its row but has nothing to divide by.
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
    // The win rate is a fraction here, 0.750 for three wins out of four, where the Markdown table
    // prints 75%.
    for (const Row& r : rows)
        out << r.map << "," << r.mode << "," << r.difficulty << "," << r.matches << "," << r.failed
            << "," << Fixed(r.matches ? double(r.wins) / r.matches : 0, 3) << ","
            << Fixed(r.meanWaves, 2) << "," << Fixed(r.meanScore, 1) << ","
            << Fixed(r.leaksPerWave, 3) << "\n";
    return out.str();
}

// The bot name and number of seeds are just printed; the count of matches comes from the rows.
// Failed runs are added in brackets when there are some.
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

// One line per run, failed ones included, with the error in place of the result. The lives are
// those after the last cleared wave, or 0 if there was none.
std::string SeedTable(const std::vector<Run>& runs) {
    std::ostringstream out;
    out << "## Every match\n\n| map | mode | difficulty | seed | result | waves | lives | leaks | "
           "score | elements (W F N E L D) |\n|---|---|---|---:|---|---:|---:|---:|---:|---|\n";
    for (const Run& r : runs) {
        std::string elements;
        for (int e : r.elements) elements += std::to_string(e) + " ";
        out << "| " << r.map << " | " << r.mode << " | " << r.difficulty << " | " << r.seed << " | "
            << (!r.ok   ? "failed: " + r.error
                : r.won ? "won"
                        : "lost")
            << " | " << r.waves << " | " << (r.livesByWave.empty() ? 0 : r.livesByWave.back())
            << " | " << r.leaks << " | " << r.score << " | " << elements << "|\n";
    }
    return out.str();
}

std::string DeathTable(const std::vector<Run>& runs) {
    // Lost matches counted by the wave they were lost in, in bands of five waves.
    std::string header =
        "## Wave of death\n\nLost matches by the wave they were lost in; won matches apart.\n\n"
        "| map | mode | difficulty | won | 1-5 | 6-10 | 11-15 | 16-20 | 21-25 | 26-30 | 31-35 | "
        "36-40 | 41-45 | 46-50 | 51-55 | waves of death |\n|---|---|---|---:|";
    // One column rule per band; the eleven must agree with the header's bands and with the vector
    // below.
    for (int i = 0; i < 11; ++i) header += "---:|";
    header += "---|\n";
    std::ostringstream rows;
    // Goes by the summary rows to get the groups and their wins, then searches the runs again for
    // the lost matches of each.
    for (const Row& row : Summarise(runs)) {
        std::vector<int> bands(11, 0);
        std::vector<int> deaths;
        for (const Run& r : runs) {
            if (!r.ok || r.won || r.map != row.map || r.mode != row.mode ||
                r.difficulty != row.difficulty)
                continue;
            // The match fell in the wave after its last cleared one.
            deaths.push_back(r.waves + 1);
            // Four cleared waves mean death in wave 5, and 4 / 5 = 0 is the band 1-5; five cleared
            // mean wave 6 and the second band. The cap puts anything past wave 55 into the last
            // band.
            ++bands[static_cast<size_t>(std::min(10, r.waves / 5))];
        }
        std::sort(deaths.begin(), deaths.end());
        rows << "| " << row.map << " | " << row.mode << " | " << row.difficulty << " | " << row.wins
             << " |";
        for (int b : bands) rows << " " << (b ? std::to_string(b) : "") << " |";
        rows << " ";
        for (int d : deaths) rows << d << " ";
        rows << "|\n";
    }
    return header + rows.str();
}

std::string BossTable(const std::vector<Run>& runs) {
    static const char* kNames[] = {"Water", "Fire", "Nature", "Earth", "Light", "Darkness"};
    std::ostringstream out;
    out << "## Bosses\n\nEach summoned boss: the wave it was summoned at, its element and level, "
           "and the lives it took (x: never killed).\n\n| map | mode | difficulty | seed | bosses "
           "|\n|---|---|---|---:|---|\n";
    for (const Run& r : runs) {
        // Runs without a boss get no line. Failed runs aren't filtered out, so bosses they met are
        // listed.
        if (r.bosses.empty()) continue;
        out << "| " << r.map << " | " << r.mode << " | " << r.difficulty << " | " << r.seed
            << " | ";
        for (const BossRow& b : r.bosses) {
            // Builds entries such as "w15 Fire 2 (-3) x; ", a level 2 boss summoned at wave 15
            // that took three lives and was never killed. An element outside 0 to 5 prints a
            // question mark instead of reading past the names.
            out << "w" << b.wave << " "
                << (b.element >= 0 && b.element < 6 ? kNames[b.element] : "?") << " " << b.level;
            if (b.livesLost > 0) out << " (-" << b.livesLost << ")";
            if (!b.killed) out << " x";
            out << "; ";
        }
        out << "|\n";
    }
    return out.str();
}

std::string TowerMixTable(const std::vector<Run>& runs) {
    std::ostringstream out;
    out << "## Towers at the end\n\nThe towers standing when each match ended (type and level, "
           "how many).\n\n| map | mode | difficulty | seed | towers |\n|---|---|---|---:|---|\n";
    for (const Run& r : runs) {
        // A failed run is left out here.
        if (!r.ok) continue;
        out << "| " << r.map << " | " << r.mode << " | " << r.difficulty << " | " << r.seed
            << " | ";
        for (const auto& [name, count] : r.towers) out << name << " x" << count << ", ";
        out << "|\n";
    }
    return out.str();
}

std::string CoverageTable(const std::map<std::string, std::vector<std::string>>& lines) {
    std::ostringstream out;
    out << "## Path coverage of the maps\n\nMetres of the lap within a tower's range of a build "
           "tile: the best tile and the mean over all tiles.\n\n| map | range | best | mean "
           "|\n|---|---:|---:|---:|\n";
    for (const auto& [map, rows] : lines)
        for (const std::string& line : rows) {
            // The last argument makes a broken line return a discarded value instead of throwing;
            // it isn't an object, so the line is skipped. The defaults below cover missing keys,
            // while a value of the wrong type still throws.
            const auto j = nlohmann::json::parse(line, nullptr, false);
            if (!j.is_object()) continue;
            out << "| " << map << " | " << j.value("range", 0) << " | "
                << Fixed(j.value("best", 0.0), 0) << " | " << Fixed(j.value("mean", 0.0), 0)
                << " |\n";
        }
    return out.str();
}

// Each result points at a row of the caller's vector, so the rows must outlive the result and must
// not be moved meanwhile.
std::vector<Order> Orders(const std::vector<Row>& rows) {
    // Per map and mode, the difficulties in the order the rows list them (easiest first): a
    // harder one must win no more often and last no more waves than the one before it.
    std::vector<Order> orders;
    for (const Row& r : rows) {
        // A row without finished matches has no rate and is passed over, so the next difficulty is
        // compared with the last one that was played.
        if (r.matches == 0) continue;
        auto it = std::find_if(orders.begin(), orders.end(),
                               [&](const Order& o) { return o.map == r.map && o.mode == r.mode; });
        // Adding an entry can invalidate the iterator, so it is taken again from the end.
        if (it == orders.end()) {
            orders.push_back({r.map, r.mode, "", true, nullptr});
            it = orders.end() - 1;
        }
        const double rate = double(r.wins) / r.matches;
        if (it->last) {
            // Easy at 80% and 50.0 waves followed by Normal at 60% and 51.0 is out of order, since
            // one figure rising is enough. The small margin keeps equal values from failing
            // through rounding.
            const double was = double(it->last->wins) / it->last->matches;
            if (rate > was + 1e-9 || r.meanWaves > it->last->meanWaves + 1e-9) it->ordered = false;
            it->text += ", ";
        }
        it->text += r.difficulty + " " + Fixed(100 * rate, 0) + "% / " + Fixed(r.meanWaves, 1);
        it->last = &r;
    }
    return orders;
}

std::string OrderTable(const std::vector<Row>& rows) {
    std::ostringstream out;
    out << "## Difficulty order\n\nWin rate / mean waves from the easiest difficulty played to "
           "the hardest; \"no\" where a harder difficulty did better than the one before "
           "it.\n\n| map | mode | difficulties | ordered |\n|---|---|---|---|\n";
    for (const Order& o : Orders(rows))
        out << "| " << o.map << " | " << o.mode << " | " << o.text << " | "
            << (o.ordered ? "yes" : "no") << " |\n";
    return out.str();
}

std::string GoalLines(const std::vector<Row>& rows) {
    // The maps where every match of a mode and difficulty was won.
    auto allWon = [&](const std::string& mode, const std::string& difficulty) {
        int maps = 0, won = 0;
        std::string names;
        // The rows hold one entry per map for a given mode and difficulty, so counting rows counts
        // maps.
        for (const Row& r : rows) {
            if (r.mode != mode || r.difficulty != difficulty) continue;
            ++maps;
            // One failed run keeps the map off the list. The check for matches is needed because
            // zero wins out of zero would otherwise pass as all won.
            if (r.matches > 0 && r.failed == 0 && r.wins == r.matches) {
                ++won;
                names += (names.empty() ? "" : ", ") + r.map;
            }
        }
        return "- " + mode + " " + difficulty + ": every match won on " + std::to_string(won) +
               " of " + std::to_string(maps) + " maps" + (names.empty() ? "" : " (" + names + ")") +
               "\n";
    };
    std::string out = "## At a glance\n\n";
    // These four lines are written even for a mode or difficulty that wasn't played, which then
    // reads 0 of 0 maps.
    for (const char* mode : {"Classic", "Express"})
        for (const char* d : {"Normal", "Hard"}) out += allWon(mode, d);
    const std::vector<Order> orders = Orders(rows);
    // A pair with a single played difficulty counts as ordered, having nothing to be compared
    // with; a pair without finished matches isn't in the total.
    const auto ordered =
        std::count_if(orders.begin(), orders.end(), [](const Order& o) { return o.ordered; });
    out += "- difficulty orders the results on " + std::to_string(ordered) + " of " +
           std::to_string(orders.size()) + " map and mode pairs\n";
    return out;
}

}  // namespace Zorvat::Balance
