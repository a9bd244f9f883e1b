// A computer player's way of playing. Every few frames it looks at the board and asks for
// commands, which go through the same queue as a person's; it reads the answers.
#pragma once
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/command/CommandQueue.h"

namespace Zorvat {

class BotBoard;

class BotStrategy {
  public:
    virtual ~BotStrategy() = default;
    virtual std::string Name() const = 0;
    // Appends the commands it wants applied next frame.
    virtual void Think(BotBoard& board, std::vector<engine::Command>& out) = 0;
    // The game's answer to one of its commands.
    virtual void OnAnswer(const engine::Command& c, const nlohmann::json& answer) = 0;

    // None for an unknown name.
    static std::unique_ptr<BotStrategy> Create(const std::string& name);
    // The strategies' names, the best first.
    static const std::vector<std::string>& Names();
};

}  // namespace Zorvat
