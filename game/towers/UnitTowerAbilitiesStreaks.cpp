// The abilities that grow while a tower keeps firing and fall back when it stops: Haste, Light,
// Atom, Ephemeral, Magic and Tidal, and the Runic burst mode.
#include <algorithm>
#include <cmath>

#include "engine/time/Time.h"
#include "game/towers/UnitTower.h"
#include "game/towers/UnitTowerAbilities.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::_TowerType;

// With 15 stacks the cooldown is multiplied by 0.92^15, about 0.29, which is the fastest a Haste
// streak gets.
constexpr int kHasteCap = 15;
constexpr double kHasteFactor = 0.92;
constexpr double kHasteIdle = 4.0;
constexpr int kAtomCap = 13;
constexpr double kRunicActive = 3.0;
constexpr double kRunicCooldown = 6.0;
constexpr double kRunicFlash = 0.2;
constexpr engine::Color kRunicRed{255, 77, 77, 255};  // (1, 0.3, 0.3)
constexpr double kStreakIdle = 2.0;  // Ephemeral, Magic, Tidal reset after this long unfired
// The Ephemeral factor moves in tenths: 1, 0.9, ..., 0.3.
constexpr int kEphemeralFloorTenths = 3;
constexpr float kEphemeralStep = 1.f;
constexpr float kEphemeralHold = 2.f;
constexpr float kMagicStep = 75.f;
constexpr float kMagicFloor = -900.f;
constexpr float kTidalStep = 10.f;

uint8_t Channel(float v) {
    return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f);
}

// Colour channels only: the sale fade-out owns the alpha.
void Tint(TowerSpriteRenderer& sp, engine::Color c) {
    sp.color = {c.r, c.g, c.b, sp.color.a};
}

// Measured from lastShootTime, which UnitTower::Shoot stamps. The comparison is strict, so a pause
// of exactly `seconds` still counts as firing.
bool IdleFor(const UnitTower& t, double seconds) {
    return engine::Time::time - t.lastShootTime > seconds;
}

}  // namespace

void UnitTowerAbilities::IncreaseHasteCounter() {
    if (Self().type != _TowerType::Haste) return;
    // Stamped before the cap check: a tower already at 15 stacks must keep renewing its streak, or
    // CheckHasteCounter would drop it after four seconds of steady fire.
    lastHasteIncreaseTime = static_cast<float>(engine::Time::time);
    if (hasteCounter == kHasteCap) return;
    hasteCounter += 1;
    UpdateHasteCD();
}

void UnitTowerAbilities::CheckHasteCounter() {
    if (hasteCounter > 0 && engine::Time::time - lastHasteIncreaseTime >= kHasteIdle) {
        hasteCounter = 0;
        // hasteCD is a stored value, so it has to be put back together with the counter.
        hasteCD = Self().cooldown;
    }
}

void UnitTowerAbilities::UpdateHasteCD() {
    // Computed from the base cooldown each time and not from the previous hasteCD, so steps do not
    // compound rounding. A cooldown of 1 s with 5 stacks gives about 0.66 s.
    hasteCD = Self().cooldown * static_cast<float>(std::pow(kHasteFactor, hasteCounter));
}

void UnitTowerAbilities::IncreaseLight() {
    lightCounter += 1;
}

void UnitTowerAbilities::ResetLight() {
    // A reset streak starts at one, not zero.
    lightCounter = 1;
}

void UnitTowerAbilities::IncreaseAtom() {
    if (dead) return;
    AtomCounter = std::min(AtomCounter + 1, kAtomCap);
    // Yellower with each stack: the blue channel is gone at four.
    Tint(spRenderer, {255, 255, Channel(1.f - 0.25f * static_cast<float>(AtomCounter)), 255});
}

void UnitTowerAbilities::ResetAtom() {
    if (dead) return;
    // Integer halving keeps part of the streak: 13 stacks become 6, and a single stack becomes 0.
    AtomCounter = AtomCounter / 2;
    Tint(spRenderer, {255, 255, 255, 255});
}

// Alternates a 3 s burst with a 6 s cooldown, published through runicOnCD. The target is checked
// only when a burst starts, so a burst runs its full time even if the target is lost, and a ready
// tower without a target polls each frame.
engine::Routine UnitTowerAbilities::RunicRoutine() {
    StartRoutine(RunicFlashRoutine());
    while (true) {
        if (target.Get() && !IsInConstruction()) {
            runicOnCD = false;
            PlayAbilitySound();
            co_await engine::Seconds(kRunicActive);
            runicOnCD = true;
            co_await engine::Seconds(kRunicCooldown);
        } else {
            co_await engine::NextFrame();
        }
    }
}

engine::Routine UnitTowerAbilities::RunicFlashRoutine() {
    while (!dead) {
        // Tested only between full flashes, so each red phase is followed by white and the tower
        // does not stay red. A flash begun just before the burst ends runs on for up to about 0.4
        // s.
        if (runicOnCD) {
            co_await engine::NextFrame();
            continue;
        }
        Tint(spRenderer, kRunicRed);
        co_await engine::Seconds(kRunicFlash);
        Tint(spRenderer, {255, 255, 255, 255});
        co_await engine::Seconds(kRunicFlash);
    }
}

// While the tower fires, the factor drops by 0.1 about once a second, from 1 to 0.3 in seven
// steps, stays there for about two seconds and then jumps back to 1. More than two seconds without
// a shot restores it at once.
engine::Routine UnitTowerAbilities::EphemeralRoutine() {
    while (true) {
        if (!IsInConstruction()) {
            const float dt = engine::Time::deltaTime;
            if (IdleFor(Self(), kStreakIdle)) {
                ephemeralDmgMultiplier = 1;
                ephemeralTimer = 0;
            } else {
                ephemeralTimer += dt;
                if (ephemeralTimer > kEphemeralStep) {
                    ephemeralTimer = 0;
                    // Counted in tenths, so ten steps of 0.1 land on the floor exactly.
                    const int tenths = static_cast<int>(std::lround(ephemeralDmgMultiplier * 10));
                    ephemeralDmgMultiplier =
                        static_cast<float>(std::max(tenths - 1, kEphemeralFloorTenths)) / 10.f;
                }
                // Both sides are 3 / 10.f at the floor, so they compare equal exactly and the hold
                // timer can run. Above the floor that timer is cleared, which also readies it for
                // the next cycle.
                if (ephemeralDmgMultiplier > kEphemeralFloorTenths / 10.f) {
                    ephemeralMaxTimer = 0;
                } else {
                    ephemeralMaxTimer += dt;
                    if (ephemeralMaxTimer > kEphemeralHold) {
                        ephemeralDmgMultiplier = 1;
                        ephemeralTimer = 0;
                    }
                }
            }
            // The tower fades as its damage falls.
            rendEphemeral.color = {255, 255, 255, Channel(ephemeralDmgMultiplier)};
        }
        co_await engine::NextFrame();
    }
}

void UnitTowerAbilities::MagicActivate() {
    const UnitTower& self = Self();
    const float x = magicRangeExtension - kMagicStep;
    // With range 300 and minRange 100 the extension goes -75, -150, and then, as 300 - 225 is not
    // above 100, straight to -900. Further shots leave it there until MagicRoutine resets it.
    magicRangeExtension = self.range + x > self.minRange ? x : kMagicFloor;
    // The selected tower's range circle is drawn from GetRange() each frame, so it follows.
}

engine::Routine UnitTowerAbilities::MagicRoutine() {
    while (true) {
        if (!IsInConstruction() && IdleFor(Self(), kStreakIdle)) magicRangeExtension = 0;
        co_await engine::NextFrame();
    }
}

void UnitTowerAbilities::TidalActivate() {
    const UnitTower& self = Self();
    const float a = tidalAOEReduction + kTidalStep;
    // The reduction stops at the splash radius, and damage is added only while some radius is
    // left. With aoeRadius 35 the shots give 10, 20, 30, then 35, and only the first three add
    // abilityDamage.
    tidalAOEReduction = std::min(a, self.aoeRadius);
    if (self.aoeRadius > a) tidalDmgAddition += self.abilityDamage;
}

engine::Routine UnitTowerAbilities::TidalRoutine() {
    while (true) {
        // Both values belong to one streak and are cleared together; otherwise bonus damage would
        // outlast the lost radius.
        if (!IsInConstruction() && IdleFor(Self(), kStreakIdle)) {
            tidalAOEReduction = 0;
            tidalDmgAddition = 0;
        }
        co_await engine::NextFrame();
    }
}

}  // namespace Zorvat
