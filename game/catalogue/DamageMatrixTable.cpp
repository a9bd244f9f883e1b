// Each element's armour takes double from the element before it in the cycle
// Water, Fire, Nature, Earth, Light, Darkness and half from the one after it.
#include "game/catalogue/DamageMatrixTable.h"

namespace Assets::TowerDefinitions {

const DamageMatrix& DamageMatrixTable() {
    // clang-format off
    static const DamageMatrix table = {{
        // Damage:  Composite Water Fire  Nature Earth Light Darkness     Armour
        {{          1,        0.9f, 0.9f, 0.9f,  0.9f, 0.9f, 0.9f}},  // Composite
        {{          1,        1,    0.5f, 1,     1,    1,    2   }},  // Water
        {{          1,        2,    1,    0.5f,  1,    1,    1   }},  // Fire
        {{          1,        1,    2,    1,     0.5f, 1,    1   }},  // Nature
        {{          1,        1,    1,    2,     1,    0.5f, 1   }},  // Earth
        {{          1,        1,    1,    1,     2,    1,    0.5f}},  // Light
        {{          1,        0.5f, 1,    1,     1,    2,    1   }},  // Darkness
    }};
    // clang-format on
    return table;
}

}  // namespace Assets::TowerDefinitions
