// The whole-match benchmarks' match: the better bot plays Classic on Normal on Grove, seed 1,
// headless with 1/60 s frames, started by the program's own match session, to its end.
#pragma once
#include <algorithm>
#include <chrono>
#include <ctime>
#include <functional>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/time/Time.h"
#include "game/bot/BotPlayer.h"
#include "game/bot/BotStrategy.h"
#include "game/command/MatchCommands.h"
#include "game/content/MatchSession.h"
#include "game/core/GameControl.h"
#include "game/map/MapData.h"

namespace bench {

inline double ProcessSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

struct BotMatchTimes {
    double wallSeconds = 0, cpuSeconds = 0;
};

// Plays the match to its end (or six hours of game time) and appends each frame's wall time in
// microseconds to `frameMicros`. The times run from the bot's first frame to the end, `finish`
// included. The scene stays for the caller to read, then to reset.
inline BotMatchTimes PlayBotMatch(const Zorvat::MapData& map, std::vector<double>& frameMicros,
                                  const Zorvat::MatchHooks& hooks = {},
                                  const std::function<void()>& finish = {}) {
    using Clock = std::chrono::steady_clock;
    Zorvat::MatchChoice choice;
    choice.difficulty = 1;  // Normal
    choice.seed = 1;
    Zorvat::MatchSession::Start(choice, nullptr, hooks);
    Zorvat::MatchCommands::Install();
    Zorvat::BotPlayer bot(Zorvat::BotStrategy::Create(Zorvat::BotStrategy::Names().front()), map);
    bot.Attach();
    bool over = false;
    const int token = Tessik::GameControl::onGameOverE.Subscribe([&](bool) { over = true; });
    frameMicros.clear();
    frameMicros.reserve(200000);
    const auto start = Clock::now();
    const double cpuStart = ProcessSeconds();
    while (!over && !Tessik::GameControl::HasPlayerWon() && engine::Time::time < 6 * 3600.0) {
        const auto f0 = Clock::now();
        engine::Engine::Step(engine::Engine::kHeadlessFrame);
        frameMicros.push_back(std::chrono::duration<double, std::micro>(Clock::now() - f0).count());
    }
    if (finish) finish();
    BotMatchTimes t;
    t.wallSeconds = std::chrono::duration<double>(Clock::now() - start).count();
    t.cpuSeconds = ProcessSeconds() - cpuStart;
    Tessik::GameControl::onGameOverE.Unsubscribe(token);
    return t;
}

// The value at quantile `q` of the sorted `v` (0 when it is empty).
inline double Quantile(const std::vector<double>& v, double q) {
    if (v.empty()) return 0.0;
    return v[std::min(v.size() - 1, static_cast<size_t>(q * static_cast<double>(v.size())))];
}

}  // namespace bench
