// Local and online leaderboards. So far only the two calls of the match controller, which
// record nothing until the high-score list exists.
#pragma once

namespace Zorvat {

class ZorLeaderBoard {
public:
    static void LoadLocalList();
    static void GameOver();
    static inline int loadCount = 0;      // times the local list was loaded (start-up check)
    static inline int gameOverCount = 0;  // end sequences that reached the leaderboard
};

}  // namespace Zorvat
