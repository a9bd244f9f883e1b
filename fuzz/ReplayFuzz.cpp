// libFuzzer target: any bytes as a replay file. Reading must end with a replay or an error
// naming the line, never a crash, a hang or undefined behaviour; every command of a replay it
// accepts fits the command table, and its frames never go backwards.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/bot/Replay.h"
#include "game/command/MatchCommands.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto replay = Zorvat::App::ParseReplay(text, "fuzz.zr", &error);
    if (!replay) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    int64_t last = 0;
    for (const engine::Command& c : replay->commands) {
        const Zorvat::CommandRow* row = Zorvat::MatchCommands::Find(c.name);
        if (!row || Zorvat::CheckArgs(*row, c.args) || c.frame < last) __builtin_trap();
        last = c.frame;
    }
    for (const Zorvat::App::WaveCheck& w : replay->waves)
        if (w.frame > replay->frames) __builtin_trap();
    return 0;
}
