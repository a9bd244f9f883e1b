// What a pooled effect object shows; its view draws it by this kind.
#pragma once

namespace Zorvat {

enum class TowerEffectKind : int {
    DmgAmp,
    Slowed,
    Trickery,
    Blacksmith,
    Well,
    Polar,
    Jinx,
    Corrosion,
    Enchantment,
    Incantation,
    WindstormBuff,
    NovaBuff,
    MuckBuff,
    RootBuff,
    Flame,
    Nova,
    Quake,
    Vapor,
    Geyser,
    GeyserExplode,
    Money,
    Life,
    Flooding,
    Hail,
    FlameThrower,
    Obliteration,
    Splash,  // the splash effects of the shoot-object catalogue
    Count,
};

// The name of a kind as the snapshots print it.
const char* TowerEffectKindName(TowerEffectKind kind);

}  // namespace Zorvat
