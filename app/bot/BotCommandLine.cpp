/*
 * Turns the parsed options into a bot match, a recording or a replay and runs it, headless or in a
 * window. RunBotCommandLine answers the strategy list first, then refuses combinations that cannot
 * work with status 2, and last copies the rest into BotMatchOptions, whose run gives the exit
 * status.
 */
#include "app/bot/BotCommandLine.h"

#include <iostream>

#include "app/bot/BotMatch.h"
#include "app/bot/Replay.h"
#include "game/bot/BotStrategy.h"
#include "game/core/WaveDump.h"

namespace Zorvat::App {

bool WantsBotMatch(const Options& o) {
    // A recording is a match of its own kind too: a person's in the window, a bot's headless.
    // --report asks for one too: it is refused there without a bot or a replay.
    return !o.bot.empty() || !o.replay.empty() || !o.record.empty() || !o.report.empty();
}

int RunBotCommandLine(const Options& o) {
    if (o.bot == "list") {
        for (const std::string& name : BotStrategy::Names()) std::cout << name << "\n";
        return 0;
    }
    if (!o.bot.empty() && !o.replay.empty()) {
        std::cerr << "zorvat: --bot and --replay cannot go together: a replay plays its own "
                     "commands\n";
        return 2;
    }
    if (!o.report.empty() && o.bot.empty() && o.replay.empty()) {
        std::cerr << "zorvat: --report needs a --bot or a --replay match\n";
        return 2;
    }
    if (o.headless && o.bot.empty() && o.replay.empty()) {
        std::cerr << "zorvat: --record headless needs a --bot to play (or the window, where you "
                     "play)\n";
        return 2;
    }
    BotMatchOptions b;
    b.bot = o.bot;
    b.record = o.record;
    b.report = o.report;
    b.replay = o.replay;
    // Checked for a replay as well, although its match takes the map and the other choices from
    // the replay file.
    const auto map = MapIndexByName(o.map);
    if (!map || !o.mapFile.empty()) {
        std::cerr << "zorvat: --bot, --record and --replay play the five maps only: grove, lava, "
                     "ruins, spiral, ice\n";
        return 2;
    }
    b.choice.mapIndex = *map;
    // A mode or difficulty name that does not parse falls back to Classic or VeryHard here,
    // without a message.
    b.choice.mode = ParseGameMode(o.mode).value_or(_GameMode::Classic);
    b.choice.difficulty =
        static_cast<int>(ParseDifficulty(o.difficulty).value_or(_Difficulty::VeryHard));
    b.choice.chaos = o.chaos;
    b.choice.random = o.random;
    b.choice.rush = o.rush;
    b.choice.seed = o.seed;
    // A given --frames wins. Otherwise a screenshot run stops after 30 frames, and a run without
    // one gets 0, which means no limit.
    b.windowFrames = o.frames > 0 ? o.frames : (o.screenshot.empty() ? 0 : 30);
    b.screenshot = o.screenshot;
    b.untilWave = o.untilWave;
    return o.headless ? RunBotMatch(b, std::cout, std::cerr)
                      : RunBotMatchInWindow(b, std::cout, std::cerr);
}

}  // namespace Zorvat::App
