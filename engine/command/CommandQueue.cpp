/*
 * Holds commands until they are due, then passes each to the handler, the subscribers and its own
 * callback, in that order.
 */
#include "engine/command/CommandQueue.h"

#include "engine/log/Log.h"

namespace engine {

void CommandQueue::Push(Command c) {
    pending_.push_back(std::move(c));
}

nlohmann::json CommandQueue::ApplyNow(Command c, int64_t frame) {
    c.frame = frame;
    nlohmann::json answer = handler ? handler(c) : nlohmann::json{{"error", "no command handler"}};
    if (onAppliedE.HasSubscribers()) onAppliedE.Raise(c, answer);
    if (c.onAnswer) c.onAnswer(answer);
    return answer;
}

void CommandQueue::ApplyDue(int64_t frame) {
    // Runs before the empty check because the hook may itself push commands due on this frame.
    if (beforeApply) beforeApply();
    if (pending_.empty()) return;
    // Take the due commands out first: a handler may push new ones for later frames.
    std::deque<Command> due;
    for (auto it = pending_.begin(); it != pending_.end();) {
        // On frame 10 a command stamped 0 or 10 is taken, while one stamped 12 stays queued.
        if (it->frame <= frame) {
            due.push_back(std::move(*it));
            it = pending_.erase(it);
        } else {
            ++it;
        }
    }
    for (Command& c : due) ApplyNow(std::move(c), frame);
}

}  // namespace engine
