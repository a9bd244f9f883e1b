// libFuzzer target: any bytes as commands to a running match, one JSON object a line as a
// replay's command records have them ("command", "args"). Each goes through the command layer
// as a player's would: an answer always says whether it was taken and, if not, why; nothing
// crashes, hangs or misbehaves, and the match stays within its bounds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/command/CommandQueue.h"
#include "engine/core/Engine.h"
#include "game/build/BuildManager.h"
#include "game/command/MatchCommands.h"
#include "game/content/MatchSession.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"

namespace {
using Json = nlohmann::json;
using Tessik::GameControl;
using Zorvat::MatchCommands;

constexpr int kInputsPerMatch = 64;  // then a fresh match, so no state piles up for ever
constexpr int kCommandsPerInput = 32;
constexpr int kFramesAfter = 3;

void FreshMatch() {
    static bool once = [] {
        // The fuzzer ends with exit(): the match goes first, as the game's own runs end theirs,
        // before the engine's static registries are destroyed under its scene.
        return std::atexit([] { engine::Engine::Reset(); }) == 0;
    }();
    (void)once;
    Zorvat::MatchChoice choice;  // Grove, Classic, Normal
    choice.seed = 7;
    if (!Zorvat::MatchSession::Start(choice)) __builtin_trap();
    MatchCommands::Install();
    MatchCommands::quitRequested = false;
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static int inputs = 0;
    if (inputs++ % kInputsPerMatch == 0 || !GameControl::instance || GameControl::IsGameOver() ||
        MatchCommands::quitRequested)
        FreshMatch();
    const std::string text(reinterpret_cast<const char*>(data), size);
    int applied = 0;
    for (size_t start = 0; start < text.size() && applied < kCommandsPerInput;) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const Json j = Json::parse(text.substr(start, end - start), nullptr, false);
        start = end + 1;
        if (!j.is_object()) continue;
        engine::Command c;
        if (auto name = j.find("command"); name != j.end() && name->is_string()) c.name = *name;
        if (auto args = j.find("args"); args != j.end()) c.args = *args;
        const Json answer = MatchCommands::Apply(c);
        const auto ok = answer.find("ok");
        if (ok == answer.end() || !ok->is_boolean()) __builtin_trap();
        if (!ok->get<bool>() && !answer.contains("reason")) __builtin_trap();  // a refusal says why
        ++applied;
    }
    engine::Engine::StepHeadless(kFramesAfter);
    if (Tessik::ResourceManager::GetResourceValue(0) < 0) __builtin_trap();
    return 0;
}
