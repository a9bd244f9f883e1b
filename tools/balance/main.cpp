// zorvat-balance: plays the bot over every map, mode and difficulty for several seeds, in
// parallel processes, and writes the balance report (CSV, Markdown, SVG chart).
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <thread>

#include "tools/balance/Report.h"
#include "tools/balance/Runs.h"

int main(int argc, char** argv) {
    using namespace Zorvat::Balance;
    std::string zorvat = "build/zorvat", out = "build/balance", bot = "builder";
    int seeds = 3;
    int jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    std::vector<std::string> maps = {"grove", "lava", "ruins", "spiral", "ice"};
    std::vector<std::string> modes = {"Classic", "Express"};
    std::vector<std::string> difficulties = {"Easy", "Normal", "Hard", "VeryHard", "Insane"};
    CLI::App app{"Balance report: the bot over every map, mode and difficulty", "zorvat-balance"};
    app.add_option("--zorvat", zorvat, "The game's binary")->check(CLI::ExistingFile);
    app.add_option("--out", out, "Folder of the report");
    app.add_option("--bot", bot, "Strategy that plays");
    app.add_option("--seeds", seeds, "Seeds per map, mode and difficulty")
        ->check(CLI::Range(1, 100));
    app.add_option("--jobs", jobs, "Matches at once (default: every core)")
        ->check(CLI::Range(1, 256));
    app.add_option("--maps", maps, "Maps to play");
    app.add_option("--modes", modes, "Modes to play");
    app.add_option("--difficulties", difficulties, "Difficulties to play");
    CLI11_PARSE(app, argc, argv);

    std::vector<Run> runs;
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

    std::filesystem::create_directories(out);
    const auto rows = Summarise(runs);
    std::ofstream(out + "/balance.csv") << Csv(rows);
    std::ofstream(out + "/balance.md") << Markdown(rows, bot, seeds);
    std::ofstream(out + "/lives.svg") << LivesChart(runs);
    int failed = 0;
    for (const Run& r : runs)
        if (!r.ok) ++failed;
    std::cout << Markdown(rows, bot, seeds);
    std::cerr << "balance: report in " << out << "/balance.md, balance.csv and lives.svg"
              << (failed ? " (" + std::to_string(failed) + " matches failed)" : "") << "\n";
    return failed == static_cast<int>(runs.size()) ? 1 : 0;
}
