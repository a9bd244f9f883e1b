/*
 * Links a strategy to the command queue in both directions. Tick, run from the queue's beforeApply
 * hook, lets the strategy think and pushes its commands marked "bot". The onAppliedE handler picks
 * out answers by that mark, counts the refusals and hands each answer back to the strategy.
 */
#include "game/bot/BotPlayer.h"

#include "engine/command/CommandQueue.h"
#include "engine/log/Log.h"
#include "game/core/GameControl.h"

namespace Zorvat {

BotPlayer::BotPlayer(std::unique_ptr<BotStrategy> strategy, const MapData& map)
    : strategy_(std::move(strategy)), board_(map) {
    token_ = engine::CommandQueue::onAppliedE.Subscribe(
        [this](const engine::Command& c, const nlohmann::json& answer) {
            if (c.source != "bot") return;
            // Runs are counted per command: the same ask refused again and again.
            const std::string key = c.name + c.args.dump();
            if (answer.value("ok", false)) {
                // A success ends the run but leaves the peak: two refusals, a success and one more
                // refusal keep worstRefusalRun at 2.
                refusalRuns_.erase(key);
            } else {
                ++refusals;
                engine::Log::Info("bot: " + c.name + " " + c.args.dump() +
                                  " refused: " + answer.value("reason", "?"));
                worstRefusalRun = std::max(worstRefusalRun, ++refusalRuns_[key]);
            }
            strategy_->OnAnswer(c, answer);
        });
}

BotPlayer::~BotPlayer() {
    engine::CommandQueue::onAppliedE.Unsubscribe(token_);
    engine::CommandQueue::beforeApply = nullptr;
}

void BotPlayer::Attach() {
    engine::CommandQueue::beforeApply = [this] { Tick(); };
}

void BotPlayer::Tick() {
    // Frames outside play count too, so thinking resumes on the next multiple of six.
    if (++frame_ % kThinkEvery != 0) return;
    if (!Tessik::GameControl::instance || Tessik::GameControl::IsGameOver() ||
        Tessik::GameControl::GetGameState() != Tessik::_GameState::Play)
        return;
    std::vector<engine::Command> wanted;
    strategy_->Think(board_, wanted);
    for (engine::Command& c : wanted) {
        c.source = "bot";
        ++commands;
        engine::CommandQueue::Push(std::move(c));
    }
}

}  // namespace Zorvat
