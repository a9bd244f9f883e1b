/*
 * Turns wave type and ability numbers into display texts by bounds-checked lookups in constant
 * tables. An index outside a table yields an empty string, so callers can pass raw values and
 * simply show nothing.
 */
#include "game/ui/match/UIWaveTexts.h"

#include <array>

#include "game/types/ZorCreepSpecial.h"

namespace ZORVAT_UI {
namespace {
// Index 0 is Composite, so the six elements sit at 1 to 6, one higher than in the summon panel's
// zero-based element list. kTypeDesp must keep the same order.
constexpr std::array<const char*, 7> kTypeNames = {"Composite", "Water", "Fire",    "Nature",
                                                   "Earth",     "Light", "Darkness"};
// From Water on, the entries form a ring: each is strong against the next and weak against the
// previous, with Darkness leading back to Water.
constexpr std::array<const char*, 7> kTypeDesp = {
    "- Slightly stronger against Elements",
    "- Strong against Fire\n- Weak against Darkness",
    "- Strong against Nature\n- Weak against Water",
    "- Strong against Earth\n- Weak against Fire",
    "- Strong against Light\n- Weak against Nature",
    "- Strong against Darkness\n- Weak against Earth",
    "- Strong against Water\n- Weak against Light",
};
constexpr std::array<const char*, 11> kAbilityNames = {
    "",        "Healing",   "Fast",  "Undead", "Regen", "Mechanical",
    "Avenger", "TimeLapse", "Swarm", "Image",  "Bulky"};
}  // namespace

std::string UIWaveTexts::GetWaveType(int idx) {
    return idx >= 0 && idx < 7 ? kTypeNames[static_cast<size_t>(idx)] : "";
}

std::string UIWaveTexts::GetWaveTypeDesp(int idx) {
    return idx >= 0 && idx < 7 ? kTypeDesp[static_cast<size_t>(idx)] : "";
}

std::string UIWaveTexts::AbilityEnumName(int ability) {
    return ability > 0 && ability < 11 ? kAbilityNames[static_cast<size_t>(ability)] : "";
}

std::string UIWaveTexts::AbilityName(int ability) {
    // Only this value differs from its enumerator name, by the space; the rest fall through to the
    // table.
    if (ability == static_cast<int>(Zorvat::_ZorCreepSpecial::TimeLapse)) return "Time Lapse";
    return AbilityEnumName(ability);
}

std::string UIWaveTexts::GetCreepAbilityDesp(int ability) {
    // The range is narrower than that of the names: ability 8 has the name "Swarm" but an empty
    // description.
    if (ability < 1 || ability > 7) return "";
    return std::string(Zorvat::kZorCreepSpecialDescriptions[static_cast<size_t>(ability)]);
}

}  // namespace ZORVAT_UI
