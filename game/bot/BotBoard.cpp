/*
 * Gives the bot its view of a match. Build tiles and path coverage are taken from the map once, at
 * construction, while towers, gold, lives, mana and waves are asked of the game's managers on
 * every call. Coverage results are kept for the board's lifetime, so a board serves one map.
 */
#include "game/bot/BotBoard.h"

#include <cmath>

#include "engine/core/Transform.h"
#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"

namespace Zorvat {

BotBoard::BotBoard(const MapData& map) : tiles_(map.AllTileCenters()), coverage_(map) {}

std::vector<glm::vec3> BotBoard::FreeTiles() const {
    std::vector<glm::vec3> free;
    const auto towers = Tessik::BuildManager::GetAllTowerList();
    for (const glm::vec3& t : tiles_) {
        bool taken = false;
        for (const UnitTower* u : towers) {
            const glm::vec3 p = u->transform()->position();
            // Height is ignored, and 5 cm of slack absorbs float error. Every listed tower blocks
            // its tile, even those Towers() leaves out.
            if (std::abs(p.x - t.x) < 0.05f && std::abs(p.z - t.z) < 0.05f) taken = true;
        }
        if (!taken) free.push_back(t);
    }
    return free;
}

float BotBoard::Coverage(const glm::vec3& point, float range) {
    // Cached per tile (to a centimetre) and range (to a centimetre).
    const int tile = static_cast<int>(std::lround(point.x * 100.f)) * 100003 +
                     static_cast<int>(std::lround(point.z * 100.f));
    const int reach = static_cast<int>(std::lround(range * 100.f));
    // Tile in the high half, range in the low: a range of 3.25 is stored as 325. Height is not in
    // the key, so points that differ only in y share the first result.
    const uint64_t key =
        (static_cast<uint64_t>(static_cast<uint32_t>(tile)) << 32) | static_cast<uint32_t>(reach);
    auto [it, added] = cache_.try_emplace(key, 0.f);
    if (added) it->second = coverage_.Within(point, range);
    return it->second;
}

int BotBoard::Gold() {
    return Tessik::ResourceManager::GetResourceValue(0);
}
int BotBoard::Lives() {
    return Tessik::GameControl::GetPlayerLife();
}
int BotBoard::Mana() {
    return Tessik::GameControl::GetMana();
}
int BotBoard::Wave() {
    // The first wave's id 0 becomes 1.
    return SpawnManager::GetCurrentWaveID() + 1;
}

// False while there is no spawn manager.
bool BotBoard::WaveInProgress() {
    return SpawnManager::instance &&
           (SpawnManager::instance->spawning || SpawnManager::instance->activeUnitCount > 0);
}

std::vector<UnitTower*> BotBoard::Towers() {
    std::vector<UnitTower*> out;
    for (UnitTower* t : Tessik::BuildManager::GetAllTowerList())
        if (!t->sold && !t->dead && !t->isClone) out.push_back(t);
    return out;
}

}  // namespace Zorvat
