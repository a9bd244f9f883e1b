// The damage-type matrix: the multiplier of damage of one type on armour of another.
#pragma once
#include <array>
#include <string_view>

namespace Assets::TowerDefinitions {

inline constexpr int kDamageTypeCount = 7;

// 0 Composite, then the six elements; the same numbers for damage and armour.
inline constexpr std::array<std::string_view, kDamageTypeCount> kDamageTypeNames = {
    "Composite", "Water", "Fire", "Nature", "Earth", "Light", "Darkness"};

using DamageMatrix = std::array<std::array<float, kDamageTypeCount>, kDamageTypeCount>;

// Rows by armour type, columns by damage type.
const DamageMatrix& DamageMatrixTable();

}  // namespace Assets::TowerDefinitions
