// Every player action is a command applied at the start of a frame through this one queue,
// stamped with the frame it was applied on. Recording a match is recording what the queue
// applied; a replay feeds the same commands back at the same frames.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/event/Event.h"

namespace engine {

struct Command {
    int64_t frame = 0;  // the frame it is (or was) applied on; 0: the next frame
    std::string name;   // what to do, e.g. "build"
    nlohmann::json args = nlohmann::json::object();
    std::string source = "player";  // who asked: "player", "script", "bot" or "replay"
    // Called with the answer once applied (a panel showing the outcome); not recorded.
    std::function<void(const nlohmann::json&)> onAnswer = nullptr;
};

class CommandQueue {
  public:
    // The game's interpreter: applies one command and returns its answer (JSON object).
    using Handler = std::function<nlohmann::json(const Command&)>;
    static inline Handler handler;
    // Raised after each command is applied, with the command (frame filled in) and its answer.
    static inline Event<const Command&, const nlohmann::json&> onAppliedE;
    // Called at the start of every frame before the due commands are applied: a computer
    // player thinks here, so its commands are applied on the frame it asked for them.
    static inline std::function<void()> beforeApply;

    // Queues a command for the start of the next frame (or of `c.frame` when it is later).
    static void Push(Command c);
    // Applies every command due on `frame`, in the order they were pushed. Called by the frame
    // loop; a command pushed while applying waits for the next frame.
    static void ApplyDue(int64_t frame);
    // Applies one command at once, outside the frame loop (tests, tools).
    static nlohmann::json ApplyNow(Command c, int64_t frame);
    static bool Empty() { return pending_.empty(); }
    static size_t PendingCount() { return pending_.size(); }
    static void Clear() { pending_.clear(); }

  private:
    static inline std::deque<Command> pending_;
};

}  // namespace engine
