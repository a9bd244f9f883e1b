// The marks a debuffed creep carries in the window: a small lettered badge per tower debuff
// above its HP bar, and the summoned boss's ring in its element colour.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/Color.h"

namespace engine {
class Renderer;
}

namespace Zorvat {

class UnitCreep;

struct DebuffMark {
    char letter;
    engine::Color color;
};

// The creep's debuffs in a fixed order: Root, Muck, Nova, WindStorm, Corrosion, Incantation,
// Polar, Jinx, Geyser, Burning, Napalm, Fire.
std::vector<DebuffMark> DebuffMarksOf(const UnitCreep& c);
// Badges in a row above the HP bar whose top left corner is `barTopLeft`.
void DrawDebuffMarks(engine::Renderer& r, const UnitCreep& c, glm::vec2 barTopLeft, float barWidth,
                     uint8_t alpha);
// The boss's ring around its sprite (screen centre and size in pixels).
void DrawBossRing(engine::Renderer& r, const UnitCreep& c, glm::vec2 centre, float px,
                  uint8_t alpha);

}  // namespace Zorvat
