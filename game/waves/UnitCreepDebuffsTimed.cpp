// The debuffs with a story of their own: the Polar bite given back, the Jinx curse, the delayed
// Geyser explosions, the Fire tint, the Flame burning and the FlameThrower napalm.
#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/random/Random.h"
#include "game/catalogue/CatalogueQueries.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/UnitTower.h"
#include "game/towers/effects/ZorFlameDebuffEffect.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/waves/CreepSpriteAnimation.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {
using Assets::TowerDefinitions::CatalogueQueries;

constexpr double kPolarDuration = 15;
constexpr double kJinxInterval = 2.5;
constexpr int kJinxTicks = 3;
constexpr double kGeyserDelay = 1.5;
constexpr float kGeyserChance = 0.5f;
constexpr float kGeyserExplodeShown = 1.f;
constexpr double kFireTint = 3;
constexpr float kEffectOffset = 2;  // world units back along the viewing direction

const engine::Color kRed(255, 0, 0, 255);
const engine::Color kWhite(255, 255, 255, 255);
}  // namespace

// --- Polar ---

void UnitCreep::ApplyPolarBuff(UnitTower* tower) {
    if (!tower) return;
    StartRoutine(PolarRoutine(TowerSnapshot::Of(tower)));
}

engine::Routine UnitCreep::PolarRoutine(TowerSnapshot src) {
    ClearPolarBuff(src.tower.Get());
    polarBuff = src.level;
    currentPolarBuffValue = HP * src.abilityMultiplier;
    HP -= currentPolarBuffValue;
    // Zero damage through the typed path: the log line, and death at 0 HP or below.
    ApplyDamage(0, 0, "polar debuff", nullptr);
    if (!polarBuffEff) polarBuffEff = AttachEffect(ZorTowerEffect::GetEffPolar());
    co_await engine::Seconds(kPolarDuration);
    if (polarBuff == src.level) ClearPolarBuff(src.tower.Get());
}

void UnitCreep::ClearPolarBuff(UnitTower* /*tower*/) {
    if (polarBuff <= 0) return;
    HP += currentPolarBuffValue;  // no cap at full HP
    ApplyDamage(0, 0, "restore polar debuff", nullptr);
    polarBuff = 0;
    currentPolarBuffValue = 0;
    polarBuffEff = ClearEffect(polarBuffEff);
}

// --- Jinx ---

void UnitCreep::ApplyJinxDebuff(UnitTower* tower) {
    if (!tower || jinxed) return;
    StartRoutine(JinxRoutine(TowerSnapshot::Of(tower)));
}

engine::Routine UnitCreep::JinxRoutine(TowerSnapshot src) {
    jinxed = true;
    if (!jinxedEff) jinxedEff = AttachEffect(ZorTowerEffect::GetEffJinx());
    const float startHP = HP;
    const std::string label = src.Label("Jinx-effect (lvl");
    for (int i = 0; i < kJinxTicks; ++i) {
        co_await engine::Seconds(kJinxInterval);
        // Everything lost since the curse began, the curse's own ticks included.
        const float lost = std::max(startHP - HP, 0.f);
        ApplyDamage(lost * src.abilityMultiplier, 0, label, nullptr);
    }
    jinxed = false;
    jinxedEff = ClearEffect(jinxedEff);
}

// --- Geyser ---

void UnitCreep::ApplyGeyserBuff(UnitTower* tower) {
    if (!tower) return;
    StartRoutine(GeyserRoutine(TowerSnapshot::Of(tower)));
}

engine::Routine UnitCreep::GeyserRoutine(TowerSnapshot src) {
    if (engine::Random::value() <= kGeyserChance) {
        GeyserTowerList.push_back(src);
        if (!GeyserEff)
            GeyserEff = AttachEffect(ZorTowerEffect::GetEffGeyser(),
                                     -kEffectOffset * ZorTowerEffect::CamDir());
        co_await engine::Seconds(kGeyserDelay);
        // Gone from the list when the creep's death set it off already.
        auto it = std::find_if(GeyserTowerList.begin(), GeyserTowerList.end(),
                               [&src](const TowerSnapshot& s) { return s.serial == src.serial; });
        if (it != GeyserTowerList.end()) {
            GeyserExplode(src);
            // The explosion may have killed this creep and emptied the list meanwhile.
            it = std::find_if(GeyserTowerList.begin(), GeyserTowerList.end(),
                              [&src](const TowerSnapshot& s) { return s.serial == src.serial; });
            if (it != GeyserTowerList.end()) GeyserTowerList.erase(it);
            CatalogueQueries::PlayTowerSound(src.abilitySound);
        }
    }
    if (GeyserTowerList.empty()) GeyserEff = ClearEffect(GeyserEff);
}

void UnitCreep::GeyserExplode(const TowerSnapshot& src) {
    const glm::vec3 at = thisT->position();
    ZorTowerEffect::Spawn(ZorTowerEffect::GetEffGeyserExplode(),
                          at - kEffectOffset * ZorTowerEffect::CamDir(), kGeyserExplodeShown,
                          src.abilityRange / 64.5f);
    const std::string label = src.Label("Geyser-effect (lvl");
    for (UnitCreep* c : SpawnManager::GetCreepWithinRange(at, src.abilityRange, 0, false))
        c->ApplyDamage(src.abilityDamage, src.damageType, label, nullptr);
}

void UnitCreep::ActivateGeyserDebuff() {
    // Taken first: an explosion can kill a neighbour, never this creep again (it is dead).
    const std::vector<TowerSnapshot> pending = std::move(GeyserTowerList);
    GeyserTowerList.clear();
    for (const TowerSnapshot& src : pending) GeyserExplode(src);
    GeyserEff = ClearEffect(GeyserEff);
}

// --- Fire tint ---

void UnitCreep::FireTowerHit() {
    StartRoutine(FireTintRoutine());
}

engine::Routine UnitCreep::FireTintRoutine() {
    fireTowerHit += 1;
    if (spAnim) spAnim->SetTint(kRed);
    co_await engine::Seconds(kFireTint);
    // A death meanwhile set the count to 0; it never goes below.
    if (fireTowerHit <= 0) co_return;
    fireTowerHit -= 1;
    if (fireTowerHit == 0 && spAnim) spAnim->SetTint(kWhite);
}

// --- Flame ---

void UnitCreep::FlameTowerDebuff(UnitTower* tower) {
    if (!tower) return;
    ZorFlameDebuffEffect* eff = flameEffect.Get();
    if (!eff) {
        engine::GameObject* obj =
            ZorTowerEffect::Spawn(ZorTowerEffect::GetEffFlame(), thisT->position(), -1);
        eff = obj ? obj->GetComponent<ZorFlameDebuffEffect>() : nullptr;
        if (!eff) return;
        eff->Init(this);
        flameEffect = eff;
    }
    eff->AddTower(tower);
}

void UnitCreep::RemoveFlameBuff() {
    flameEffect = nullptr;
}

// --- FlameThrower ---

void UnitCreep::ApplyFlameThrowerBuff(UnitTower* tower) {
    if (!tower) return;
    if (!flameThrowerEff) flameThrowerEff = AttachEffect(ZorTowerEffect::GetEffFlameThrower());
    FlameThrowerTowers.push_back(TowerSnapshot::Of(tower));
    flameThrowerBuffList.push_back(1);
}

void UnitCreep::OnDeadTriggerFlameThrower(const TowerSnapshot& src) {
    const int stacks = static_cast<int>(flameThrowerBuffList.size());
    if (stacks < 1) return;
    CatalogueQueries::PlayTowerSound(src.abilitySound);
    const std::string label = src.Label("FlameThrower-Death-effect (lvl");
    for (UnitCreep* c :
         SpawnManager::GetCreepWithinRange(thisT->position(), src.abilityRange, 0, false))
        c->ApplyDamage(stacks * src.abilityDamage, src.damageType, label, nullptr);
}

void UnitCreep::ClearFlameThrowerEffect() {
    if (spAnim) spAnim->SetTint(kWhite);
    flameThrowerEff = ClearEffect(flameThrowerEff);
}

}  // namespace Zorvat
