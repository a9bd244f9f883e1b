#include "tools/leaderboard-server/ListReply.h"

namespace Leaderboard {

std::string FormatList(const std::vector<ListRow>& rows) {
    std::string out;
    for (const ListRow& r : rows) {
        // Names were cleaned when stored, so they hold no ":" and no line break.
        out += r.name + ":" + std::to_string(r.score) + ":" + std::to_string(r.wave) + ":" +
               std::to_string(r.duration) + ":" + std::to_string(r.difficulty) + ":" +
               std::to_string(r.map) + "\n";
    }
    return out;
}

}  // namespace Leaderboard
