// The tower abilities that act over time: the support routine of the support towers, the
// Blacksmith and Well buffs a tower receives, and the Avenger debuff.
#include "game/towers/UnitTowerAbilities.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/catalogue/CatalogueQueries.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/BuffEffectTracker.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"

namespace Zorvat {

namespace {

using Assets::TowerDefinitions::_TowerType;
using M = ZorTowerMechanicManager;

// Waited once, before the first run of a support rule; the cooldowns below separate the later
// runs.
constexpr double kSupportFirstWait = 0.15;
constexpr float kSlowSupportCD = 15.f;    // Blacksmith, Well
constexpr float kFastSupportCD = 1.f;     // Polar, Incantation
constexpr float kStrikeSupportCD = 1.5f;  // Nova, Vapor
constexpr double kAvengerStackSeconds = 10.0;
constexpr double kAvengerFactor = 0.9;

}  // namespace

UnitTower& UnitTowerAbilities::Self() {
    // The cast is unchecked and holds only because the object is a UnitTower. Deriving another
    // class from UnitTowerAbilities would break every method that goes through Self.
    return static_cast<UnitTower&>(*this);
}

const UnitTower& UnitTowerAbilities::Self() const {
    return static_cast<const UnitTower&>(*this);
}

void UnitTowerAbilities::PlayAbilitySound() {
    Assets::TowerDefinitions::CatalogueQueries::PlayTowerSound(Self().AbilitySound);
}

void UnitTowerAbilities::ShowOnTower(const engine::ObjectTemplate* effect, float seconds) {
    // Not carried by the tower: once the tower is sold or gone the effect stops emitting and
    // stays out its time (the tracker), instead of vanishing with it.
    UnitTower& self = Self();
    // Both the spawned object and its tracker may be absent; the effect is then missing or simply
    // not tied to the tower.
    if (engine::GameObject* g = ZorTowerEffect::Spawn(effect, transform()->position(), seconds))
        if (auto* tracker = g->GetComponent<BuffEffectTracker>()) tracker->TrackTower(&self);
}

void UnitTowerAbilities::StartAbilityRoutines() {
    // Six types share AbilitySupportRoutine and differ only in their rule and cooldown; the next
    // five have a routine of their own. Types not listed start nothing here, so a new type with a
    // timed ability needs a case.
    switch (Self().type) {
        case _TowerType::Blacksmith:
            StartRoutine(AbilitySupportRoutine(kSlowSupportCD, M::ProcessBlackSmithTarget));
            break;
        case _TowerType::Well:
            StartRoutine(AbilitySupportRoutine(kSlowSupportCD, M::ProcessWellTarget));
            break;
        case _TowerType::Polar:
            StartRoutine(AbilitySupportRoutine(kFastSupportCD, M::ProcessPolarTarget));
            break;
        case _TowerType::Incantation:
            StartRoutine(AbilitySupportRoutine(kFastSupportCD, M::ProcessIncantationTarget));
            break;
        case _TowerType::Nova:
            StartRoutine(AbilitySupportRoutine(kStrikeSupportCD, M::ProcessNovaTarget));
            // The support routine of Nova and Vapor holds back until target is set, so the scan is
            // started with it; InitTower starts one only for towers with useStandardTurretRoutine.
            StartRoutine(ScanForTargetRoutine());
            break;
        case _TowerType::Vapor:
            StartRoutine(AbilitySupportRoutine(kStrikeSupportCD, M::ProcessVaporTarget));
            StartRoutine(ScanForTargetRoutine());
            break;
        case _TowerType::Ephemeral:
            StartRoutine(EphemeralRoutine());
            break;
        case _TowerType::Runic:
            StartRoutine(RunicRoutine());
            break;
        case _TowerType::Magic:
            StartRoutine(MagicRoutine());
            break;
        case _TowerType::Tidal:
            StartRoutine(TidalRoutine());
            break;
        case _TowerType::Trickery:
            StartRoutine(TrickeryRoutine());
            break;
        default:
            break;
    }
}

engine::Routine UnitTowerAbilities::AbilitySupportRoutine(float cooldown, TargetRule rule) {
    co_await engine::Seconds(kSupportFirstWait);
    // Nova and Vapor strike only while a creep is within their attack range.
    const bool needsTarget = Self().type == _TowerType::Nova || Self().type == _TowerType::Vapor;
    // The state is checked only when a cooldown has run out. A stun from second 5 to 8 of a 15
    // second wait delays nothing, while one that lasts until second 18 puts the next run off until
    // then.
    while (true) {
        UnitTower& self = Self();
        if (self.dead || self.IsInConstruction() || self.stunned ||
            (needsTarget && !self.target.Get())) {
            // Gives the frame back while the tower is blocked; without this wait the loop would
            // spin forever. Trying again each frame lets the rule run as soon as the tower is
            // free, with no new cooldown first.
            co_await engine::NextFrame();
            continue;
        }
        // An empty rule is skipped, since calling an empty std::function throws. The range is
        // passed in raw game units, not the world units GetRange returns.
        if (rule) rule(&self, self.transform()->position(), self.abilityRange);
        co_await engine::Seconds(cooldown);
    }
}

void UnitTowerAbilities::ApplyBlackSmithBuff(UnitTower* source) {
    if (!source) return;
    // Level and multiplier are read now and passed by value, so the running buff does not need its
    // source, which may be sold in the meantime.
    StartRoutine(BuffRoutine(false, static_cast<float>(source->level), source->buffMultiplier));
}

void UnitTowerAbilities::ApplyWellBuff(UnitTower* source) {
    if (!source) return;
    StartRoutine(BuffRoutine(true, static_cast<float>(source->level), source->buffMultiplier));
}

engine::Routine UnitTowerAbilities::BuffRoutine(bool well, float sourceLevel,
                                                float sourceMultiplier) {
    ShowOnTower(well ? ZorTowerEffect::GetEffWell() : ZorTowerEffect::GetEffBlacksmith(),
                kBuffDuration);
    // These refer to members of the tower, not to locals, so they stay valid over the wait below,
    // and one routine can serve both kinds of buff.
    float& buff = well ? wellBuff : blacksmithBuff;
    float& multiplier = well ? wellBuffMultiplier : blacksmithBuffMultiplier;
    // The newest buff replaces the one carried, even a stronger one: a level 1 source after a
    // level 3 source leaves 1 here. Blacksmith and Well buffs use separate fields and do not
    // disturb each other.
    buff = sourceLevel;
    multiplier = sourceMultiplier;
    co_await engine::Seconds(kBuffDuration);
    // Only the buff this routine set ends here.
    if (buff == sourceLevel) {
        buff = 0;
        multiplier = 0;
    }
}

void UnitTowerAbilities::ApplyAvengerDebuff() {
    // Each call adds one stack and starts one routine that takes one stack away, so stacks run out
    // separately. The count goes up first because the routine works out the factor from it.
    avengerDebuffStack += 1;
    StartRoutine(AvengerDebuffRoutine());
}

engine::Routine UnitTowerAbilities::AvengerDebuffRoutine() {
    UpdateAvengerDebuff();
    co_await engine::Seconds(kAvengerStackSeconds);
    // Hits at seconds 0 and 4 give a factor of 0.9, then 0.81 from second 4, 0.9 again from second
    // 10 and 1 from second 14. The floor keeps the count from going negative.
    avengerDebuffStack = std::max(avengerDebuffStack - 1, 0);
    UpdateAvengerDebuff();
}

void UnitTowerAbilities::UpdateAvengerDebuff() {
    // Worked out afresh from the count instead of multiplying and dividing the old factor, so no
    // rounding error builds up and the factor returns to exactly 1 with the last stack. Three
    // stacks give 0.729, which GetDamage applies.
    avengerDebuff = avengerDebuffStack > 0
                        ? static_cast<float>(std::pow(kAvengerFactor, avengerDebuffStack))
                        : 1.f;
}

}  // namespace Zorvat
