// The colour-blind marks: with the setting on, whatever shows an element by its colour (a
// creep's armour, a tower's elements) also shows its letter, so no element is told by colour
// alone.
#pragma once
#include <glm/glm.hpp>
#include <string>
#include <vector>

namespace engine {
class Renderer;
}

namespace Zorvat {

struct ColourBlindMarks {
    static inline bool on = false;  // the setting "colorBlindMarks", read at each scene's start

    // "C" Composite (no element), "W" Water, "F" Fire, "N" Nature, "E" Earth, "L" Light,
    // "D" Darkness, by damage type 0..6; "" for anything else.
    static const char* Letter(int damageType);
    // The letters of a list of damage types, in its order, without repeats.
    static std::string Letters(const std::vector<int>& damageTypes);
    // Draws `letters` centred at a screen point, white on a dark outline, `px` pixels high.
    static void Draw(engine::Renderer& r, glm::vec2 centre, float px, const std::string& letters,
                     uint8_t alpha = 255);
};

}  // namespace Zorvat
