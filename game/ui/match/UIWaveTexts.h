// The texts the wave panels and the HUD show for wave elements and creep abilities.
#pragma once
#include <string>

namespace ZORVAT_UI {

struct UIWaveTexts {
    // Element name and what it means, by wave type index 0..6; empty for any other.
    static std::string GetWaveType(int idx);
    static std::string GetWaveTypeDesp(int idx);
    // The enumerator name of a _ZorCreepSpecial value ("TimeLapse"); empty for None or unknown.
    static std::string AbilityEnumName(int ability);
    // The name the wave panels show: "Time Lapse" for TimeLapse, else the enumerator name.
    static std::string AbilityName(int ability);
    // The creep ability's description for 1..7, else empty.
    static std::string GetCreepAbilityDesp(int ability);
};

}  // namespace ZORVAT_UI
