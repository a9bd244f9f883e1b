// What the bot knows of a match: what a player sees. The map (path and build tiles), the
// towers on it, the catalogue's numbers, gold, lives, mana and elements. Nothing hidden.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <unordered_map>
#include <vector>

#include "game/map/MapCoverage.h"
#include "game/map/MapData.h"

namespace Zorvat {

class UnitTower;

class BotBoard {
  public:
    explicit BotBoard(const MapData& map);

    const std::vector<glm::vec3>& Tiles() const { return tiles_; }
    // Tiles with no tower on them, in map order.
    std::vector<glm::vec3> FreeTiles() const;
    // How much of a lap lies within `range` world units of `point` (metres of path).
    float Coverage(const glm::vec3& point, float range);

    static int Gold();
    static int Lives();
    static int Mana();
    static int Wave();             // 1-based number of the latest wave called, 0 before the first
    static bool WaveInProgress();  // creeps on the map, or a wave still spawning
    static std::vector<UnitTower*> Towers();  // towers on the map, not sold, not clones

  private:
    std::vector<glm::vec3> tiles_;
    MapCoverage coverage_;
    std::unordered_map<uint64_t, float> cache_;  // by tile and range, see Coverage
};

}  // namespace Zorvat
