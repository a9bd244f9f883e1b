// Prices by family (element count) and level.
#pragma once
#include <vector>

namespace Assets::TowerDefinitions {

struct EconomyRow {
    int elementCount;  // 0 Arrow and Cannon, 1 single, 2 dual, 3 triple, 6 Periodic
    int level;
    int cost;         // building the tower, or raising it to this level
    int value;        // total gold put into a tower of this level
    int combineCost;  // adding one more element to a tower of this family
    float constructionTime;
};

const std::vector<EconomyRow>& EconomyTable();

// The row of that family and level, or nothing.
const EconomyRow* FindEconomyRow(int elementCount, int level);

}  // namespace Assets::TowerDefinitions
