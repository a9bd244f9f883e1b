// libFuzzer target: any bytes as a scenario script. Checking must end with a script or an
// error naming the step, never a crash, a hang or undefined behaviour.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/scenario/ScenarioScript.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto script = Zorvat::Scenario::ParseScript(text, &error);
    if (!script && error.empty()) __builtin_trap();  // a refusal always says why
    return 0;
}
