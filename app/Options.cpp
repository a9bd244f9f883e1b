/*
 * Declares every command-line option, binds it to a field of Options and parses the arguments into
 * it. Rules about a single value or a pair of options are attached to the options themselves, so
 * breaking one ends in the same parse error as a misspelt option. What depends on the finished
 * parse comes afterwards: the clash of --headless with --screenshot, and the two flags that tell
 * whether a seed was given and whether a match was named.
 */
#include "app/Options.h"

#include <CLI/CLI.hpp>
#include <iostream>

namespace Zorvat::App {

// An empty result means the program should stop with exitCode: 0 after the help text, 2 after a
// mistake. Otherwise exitCode is 0 and the options are ready for Run.
std::optional<Options> ParseOptions(int argc, char** argv, int& exitCode) {
    Options o;
    CLI::App app{"Zorvat: an elemental tower-defence game", "zorvat"};
    app.add_flag("--headless", o.headless, "Run without a window (no display needed)");
    app.add_flag("--mute", o.mute, "No sound this run (the sound settings are left as they are)");
    // Run reads a negative count as "not given" and picks its own default, so a negative number is
    // refused here.
    app.add_option("--frames", o.frames, "Number of frames to run, then exit")
        ->check(CLI::NonNegativeNumber);
    app.add_option("--screenshot", o.screenshot,
                   "Render in the window, write the last frame as a PNG, exit (needs the "
                   "window: not with --headless)");
    // The pointer is kept so that --map-file can exclude this option; giving both is a parse
    // error.
    auto* mapOpt = app.add_option("--map", o.map, "Map to open: grove, lava, ruins, spiral, ice")
                       ->check(CLI::IsMember({"grove", "lava", "ruins", "spiral", "ice"}));
    app.add_option("--map-file", o.mapFile, "Open a map file of your own (docs/maps.md)")
        ->excludes(mapOpt);
    app.add_option("--data-dir", o.dataDir, "Folder of the saved data (default: XDG data dir)");
    app.add_flag("--memory-store", o.memoryStore, "Keep saved data in memory only");
    app.add_flag("--no-tutorials", o.noTutorials,
                 "No tutorial pop-ups this run, whatever the settings say");
    app.add_flag("--resume", o.resume, "Play the saved match on (saved after every cleared wave)");
    auto* seedOpt = app.add_option("--seed", o.seed, "Seed of the random generator");
    app.add_option("--dump", o.dump,
                   "Print game data as JSON: catalogue, waves, matrix or coverage (of --map)")
        ->check(CLI::IsMember({"catalogue", "waves", "matrix", "coverage"}));
    // The names are matched exactly, capitals included: "classic" is refused.
    app.add_option("--mode", o.mode,
                   "Mode of the match (--bot) or of --dump waves: Classic or Express")
        ->check(CLI::IsMember({"Classic", "Express"}));
    app.add_option("--difficulty", o.difficulty,
                   "Difficulty of the match (--bot) or of --dump waves: Easy, Normal, Hard, "
                   "VeryHard, Insane")
        ->check(CLI::IsMember({"Easy", "Normal", "Hard", "VeryHard", "Insane"}));
    app.add_flag("--chaos", o.chaos, "The Chaos modifier: waves shuffled (--bot, --dump waves)");
    app.add_flag("--random", o.random, "The Random modifier (--bot)");
    app.add_flag("--rush", o.rush, "The Rush modifier (--bot)");
    app.add_option("--bot", o.bot, "A computer player plays the match: a strategy name, or list");
    app.add_option("--record", o.record, "Write every command of the match to a replay FILE");
    app.add_option("--report", o.report,
                   "Write the match report (waves, towers, leaks, score) as JSON to FILE at the "
                   "end of a --bot or --replay match");
    app.add_option("--replay", o.replay, "Play a replay FILE back, checking it wave by wave");
    app.add_option("--until-wave", o.untilWave, "Stop a bot match after N cleared waves")
        ->check(CLI::PositiveNumber);
    app.add_option("--scenario", o.scenario,
                   "Run a scenario script (JSON); headless with --headless, else in the window");
    // Zero is accepted and counts as a timer; a match with any value from zero up is not recorded
    // by MatchRecorder.
    app.add_option("--autostart", o.autoStart, "Start the first wave by itself after SECONDS")
        ->check(CLI::NonNegativeNumber);
    app.add_flag("--build-info", o.buildInfo,
                 "Print the version and the build id as JSON (replays name both)");
    app.add_flag("-v,--verbose", o.verbose, "Echo the engine log to stderr");
    app.add_flag("--no-vsync", o.noVsync,
                 "The window draws as fast as it can, without vsync or frame cap (measurements)");
    app.add_option("--frame-log", o.frameLog,
                   "Write one line per frame to FILE: frame, sim us, ui us, draw us, interval us");
    auto* leaderboardOpt =
        app.add_option("--leaderboard", o.leaderboard,
                       "Leaderboard server address (http://host:port or https://host)")
            ->check([](const std::string& url) {
                // A check returns an empty string to accept the value and a message to refuse it.
                // Only the start of the address is tested here.
                return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0
                           ? std::string()
                           : std::string("must start with http:// or https://");
            });
    app.add_flag("--offline", o.offline, "Submit and fetch no leaderboard results this run")
        ->excludes(leaderboardOpt);
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp& e) {
        // Asking for help also arrives as an exception. Its type derives from ParseError, so it
        // has to be caught first, or help would be reported as an error with status 2.
        std::cout << app.help();
        exitCode = 0;
        return std::nullopt;
    } catch (const CLI::ParseError& e) {
        std::cerr << "zorvat: " << e.what() << "\n\n" << app.help();
        exitCode = 2;
        return std::nullopt;
    }
    // A headless run draws nothing, so it would have no picture to write.
    if (o.headless && !o.screenshot.empty()) {
        std::cerr << "zorvat: --screenshot needs the window (a headless run draws nothing): "
                     "drop --headless, or use Xvfb where there is no screen\n";
        exitCode = 2;
        return std::nullopt;
    }
    // Asks whether the option was present, not what its value is, so a --seed equal to the default
    // still counts. Run replaces the seed with one from the clock only when none was given.
    o.seedGiven = seedOpt->count() > 0;
    // Any of these makes Run skip the main menu and go to a match. --seed and --screenshot are
    // left out, so on their own they still open the menu. Each name must be spelt as registered
    // above, because get_option throws for an unknown one, and this loop is outside the try block.
    for (const char* name :
         {"--map", "--map-file", "--mode", "--difficulty", "--chaos", "--random", "--rush",
          "--resume", "--scenario", "--bot", "--replay", "--record", "--autostart"})
        if (app.get_option(name)->count() > 0) o.matchNamed = true;
    exitCode = 0;
    return o;
}

}  // namespace Zorvat::App
