// zorvat-balance: plays the bot over every map, mode and difficulty for several seeds, in
// parallel processes, and writes the balance report: balance.md (tables), balance.csv, the
// charts (SVG) and each match's JSON lines under runs/.
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "tools/balance/Charts.h"
#include "tools/balance/Report.h"
#include "tools/balance/Runs.h"

// Works in three stages: the options become a list of runs, RunAll fills that list in place, and
// the tables and charts are then written from it. Nothing is written to the report folder before
// all matches have ended.
int main(int argc, char** argv) {
    using namespace Zorvat::Balance;
    std::string zorvat = "build/zorvat", out = "build/balance", bot = "planner";
    int seeds = 5;
    // hardware_concurrency may return 0 when the count is unknown; at least one job is needed for
    // RunAll to make progress.
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> maps = {"grove", "lava", "ruins", "spiral", "ice"};
    std::vector<std::string> modes = {"Classic", "Express"};
    std::vector<std::string> difficulties = {"Easy", "Normal", "Hard", "VeryHard", "Insane"};
    CLI::App app{"Balance report: the bot over every map, mode and difficulty", "zorvat-balance"};
    // The check applies to a path given on the command line; the default is relative to the
    // working directory.
    app.add_option("--zorvat", zorvat, "The game's binary")->check(CLI::ExistingFile);
    app.add_option("--out", out, "Folder of the report");
    app.add_option("--bot", bot, "Strategy that plays");
    app.add_option("--seeds", seeds, "Seeds per map, mode and difficulty (1..N)")
        ->check(CLI::Range(1, 100));
    app.add_option("--jobs", jobs, "Matches at once (default: every core)")
        ->check(CLI::Range(1, 256));
    app.add_option("--maps", maps, "Maps to play")
        ->check(CLI::IsMember({"grove", "lava", "ruins", "spiral", "ice"}));
    app.add_option("--modes", modes, "Modes to play")->check(CLI::IsMember({"Classic", "Express"}));
    app.add_option("--difficulties", difficulties, "Difficulties to play")
        ->check(CLI::IsMember({"Easy", "Normal", "Hard", "VeryHard", "Insane"}));
    // On --help or a bad option this macro returns from main with the parser's exit code.
    CLI11_PARSE(app, argc, argv);

    std::vector<Run> runs;
    // Seeds vary fastest, so the matches of one map, mode and difficulty lie next to each other.
    // The defaults make 5 * 2 * 5 * 5 = 250 matches.
    for (const auto& map : maps)
        for (const auto& mode : modes)
            for (const auto& d : difficulties)
                for (int s = 1; s <= seeds; ++s) {
                    Run r;
                    r.bot = bot;
                    r.map = map;
                    r.mode = mode;
                    r.difficulty = d;
                    r.seed = s;
                    runs.push_back(r);
                }
    std::cerr << "balance: " << runs.size() << " matches on " << jobs << " cores\n";
    RunAll(zorvat, runs, jobs);

    // Creates the report folder along with runs/; an ofstream does not create missing folders, so
    // this comes before the first file.
    std::filesystem::create_directories(out + "/runs");
    // Failed matches get a file too, holding whatever they printed, under a name such as
    // grove-Classic-Easy-1.jsonl.
    for (const Run& r : runs)
        std::ofstream(out + "/runs/" + r.map + "-" + r.mode + "-" + r.difficulty + "-" +
                      std::to_string(r.seed) + ".jsonl")
            << r.output;
    const auto rows = Summarise(runs);
    // One difficulty serves for the economy chart: Normal when it was played, otherwise the first
    // one asked for.
    const std::string economyAt =
        std::find(difficulties.begin(), difficulties.end(), "Normal") != difficulties.end()
            ? "Normal"
            : difficulties.front();
    std::map<std::string, std::vector<int>> curves;
    // Each curve and each coverage list below starts the game once more, one process at a time.
    for (const auto& mode : modes) curves[mode] = EconomyCurve(zorvat, mode, economyAt);

    std::map<std::string, std::vector<std::string>> coverage;
    for (const auto& map : maps) coverage[map] = CoverageLines(zorvat, map);

    std::ofstream(out + "/balance.csv") << Csv(rows);
    // The image links are relative, so their names have to match the SVG files written below into
    // the same folder.
    const std::string report =
        Markdown(rows, bot, seeds) + "\n" + GoalLines(rows) + "\n" + OrderTable(rows) +
        "\n![survival](survival.svg)\n\n![lives](lives.svg)\n\n![margin](margin.svg)\n\n"
        "![economy](economy.svg)\n\n![lives lost](losses.svg)\n\n" +
        DeathTable(runs) + "\n" + SeedTable(runs) + "\n" + BossTable(runs) + "\n" +
        TowerMixTable(runs) + "\n" + CoverageTable(coverage) +
        "\nThe JSON lines of every match are in runs/.\n";
    std::ofstream(out + "/balance.md") << report;
    std::ofstream(out + "/survival.svg") << SurvivalChart(runs);
    std::ofstream(out + "/lives.svg") << LivesChart(runs);
    std::ofstream(out + "/margin.svg") << MarginChart(runs);
    std::ofstream(out + "/economy.svg") << EconomyChart(runs, economyAt, curves);
    std::ofstream(out + "/losses.svg") << LossHeatMap(runs);
    int failed = 0;
    for (const Run& r : runs)
        if (!r.ok) ++failed;
    // The main table goes to stdout and the progress to stderr, so the output can be piped without
    // the progress line.
    std::cout << Markdown(rows, bot, seeds);
    std::cerr << "balance: report in " << out << "/balance.md (charts *.svg, matches runs/)"
              << (failed ? " (" + std::to_string(failed) + " matches failed)" : "") << "\n";
    // Some failed matches still give a usable report; the exit code is 1 only when all of them
    // failed.
    return failed == static_cast<int>(runs.size()) ? 1 : 0;
}
