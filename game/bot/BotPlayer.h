// The computer player: at the start of every few frames its strategy looks at the board and
// queues commands, exactly as a person's clicks would be; it reads every answer. It is no
// scene object, so watching it changes nothing in the match.
#pragma once
#include <map>
#include <memory>
#include <string>

#include "game/bot/BotBoard.h"
#include "game/bot/BotStrategy.h"

namespace Zorvat {

class BotPlayer {
  public:
    static constexpr int kThinkEvery = 6;  // frames: ten looks a second at normal speed

    BotPlayer(std::unique_ptr<BotStrategy> strategy, const MapData& map);
    ~BotPlayer();
    BotPlayer(const BotPlayer&) = delete;
    BotPlayer& operator=(const BotPlayer&) = delete;

    // Installs it as the queue's thinker until it is destroyed.
    void Attach();
    void Tick();

    const BotStrategy& strategy() const { return *strategy_; }
    int commands = 0;         // commands asked
    int refusals = 0;         // of them refused
    int worstRefusalRun = 0;  // the most times one command was refused in a row

  private:
    std::unique_ptr<BotStrategy> strategy_;
    BotBoard board_;
    int token_ = 0;
    int frame_ = 0;
    std::map<std::string, int> refusalRuns_;
};

}  // namespace Zorvat
