// The benchmarks' match: Grove, Classic Very Hard (the game's defaults), seed 1, started by the
// program's own match session, first frame stepped.
#pragma once
#include "game/content/MatchSession.h"

namespace bench {

// `keepStore`: the match uses the store the benchmark has opened; else one in memory.
inline void StartGrove(bool withInterface = false, bool saveLoad = false, bool keepStore = false) {
    Zorvat::MatchChoice c;
    c.difficulty = static_cast<int>(Zorvat::_Difficulty::VeryHard);
    c.withInterface = withInterface;
    c.saveLoad = saveLoad;
    Zorvat::MatchHooks hooks;
    if (keepStore) hooks.openStore = [] {};
    Zorvat::MatchSession::Start(c, nullptr, hooks);
}

}  // namespace bench
