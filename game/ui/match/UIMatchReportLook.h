// The report screen's colours, shared by its layout and its filling.
#pragma once
#include "engine/render/Color.h"

namespace ZORVAT_UI::ReportLook {

inline constexpr engine::Color kLives{240, 90, 90};
inline constexpr engine::Color kGold{250, 205, 70};
inline constexpr engine::Color kWorth{90, 200, 235};
// Kill points, a clear's base points, its multipliers, the final bonus.
inline constexpr engine::Color kScoreParts[] = {
    {110, 150, 230}, {90, 210, 120}, {250, 205, 70}, {225, 120, 225}};
inline constexpr engine::Color kDamage{235, 140, 70};
inline constexpr engine::Color kKills{150, 200, 110};

}  // namespace ZORVAT_UI::ReportLook
