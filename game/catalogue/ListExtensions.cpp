/*
 * Joins the numbers in the order given, so {3, 2} yields "3-2", not "2-3"; an empty list yields an
 * empty key.
 */
#include "game/catalogue/ListExtensions.h"

namespace Assets::TowerDefinitions {

std::string ListExtensions::ReturnString(const std::vector<int>& list) {
    std::string key;
    for (size_t i = 0; i < list.size(); ++i) {
        if (i > 0) key += '-';
        key += std::to_string(list[i]);
    }
    return key;
}

}  // namespace Assets::TowerDefinitions
