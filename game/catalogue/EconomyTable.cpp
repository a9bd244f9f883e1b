#include "game/catalogue/EconomyTable.h"

namespace Assets::TowerDefinitions {

const std::vector<EconomyRow>& EconomyTable() {
    // Adding an element to an Arrow or Cannon (125, value 200) is priced by the tower itself.
    // clang-format off
    static const std::vector<EconomyRow> table = {
        // elements level  cost  value  combine  construction (s)
        {0,        1,     75,   75,    0,       1},
        {1,        1,     175,  175,   425,     1},
        {1,        2,     575,  750,   425,     1},
        {1,        3,     2250, 3000,  425,     1},
        {1,        4,     6000, 9000,  425,     3},
        {2,        1,     425,  600,   900,     2},
        {2,        2,     1150, 1750,  900,     2},
        {2,        3,     3000, 4750,  900,     2},
        {3,        1,     900,  1500,  0,       3},
        {3,        2,     3500, 5000,  0,       3},
        {6,        1,     9000, 9000,  0,       6},
    };
    // clang-format on
    return table;
}

const EconomyRow* FindEconomyRow(int elementCount, int level) {
    for (const EconomyRow& row : EconomyTable())
        if (row.elementCount == elementCount && row.level == level) return &row;
    return nullptr;
}

}  // namespace Assets::TowerDefinitions
