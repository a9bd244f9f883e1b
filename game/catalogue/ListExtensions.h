// The text key of an element combination: "2-3" for Fire and Nature.
#pragma once
#include <string>
#include <vector>

namespace Assets::TowerDefinitions {

struct ListExtensions {
    static std::string ReturnString(const std::vector<int>& list);
};

}  // namespace Assets::TowerDefinitions
