// libFuzzer target: any bytes as a replay upload to the leaderboard server. Decompressing and
// reading the header must end with a replay's build or a refusal, never a crash, a hang or
// undefined behaviour, and never more than the limit once uncompressed. The first byte picks
// the input: a gzip body as sent, or (compressed here) a replay text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/net/Gzip.h"
#include "tools/leaderboard-server/ReplayRoutes.h"
#include "tools/leaderboard-server/Verifier.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) return 0;
    std::string body(reinterpret_cast<const char*>(data) + 1, size - 1);
    if (data[0] & 1) body = engine::Gzip(body);
    constexpr size_t kLimit = 1 << 20;
    std::string error;
    const auto text = Leaderboard::Gunzip(body, kLimit, &error);
    if (!text) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return 0;
    }
    if (text->size() > kLimit) __builtin_trap();
    (void)Leaderboard::ReplayBuildOf(*text);
    return 0;
}
