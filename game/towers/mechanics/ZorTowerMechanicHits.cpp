// The on-hit mechanics: Fire burn, Flame debuff, Flooding, Quake, Jinx, the Runic burst and the
// Earth aftershock.
#include "engine/random/Random.h"
#include "game/combat/AttackInstance.h"
#include "game/combat/CombatLog.h"
#include "game/towers/UnitTower.h"
#include "game/towers/ZorShootObjectManager.h"
#include "game/towers/effects/ZorTowerEffect.h"
#include "game/towers/mechanics/Mechanics.h"
#include "game/towers/mechanics/ZorTowerMechanicManager.h"
#include "game/waves/CreepPatch.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {

constexpr int kFireTicks = 3;
constexpr int kFloodTicks = 4;
constexpr float kQuakeChance = 0.5f;
constexpr float kShownFor = 1;  // seconds of the one-off effects
constexpr double kAftershockDelay = 0.5;

using Mechanics::CreepsAround;

engine::Routine FireBurn(TowerSnapshot src, engine::Ref<UnitCreep> creep) {
    if (UnitCreep* c = creep.Get()) c->FireTowerHit();
    const std::string label = src.Label("Fire-Blaze (lvl");
    for (int i = 0; i < kFireTicks; ++i) {
        co_await engine::Seconds(1.0);
        // A dead creep still takes the tick; a creep handed out again is another creep.
        src.Deal(creep.Get(), src.abilityDamage, label);
    }
}

engine::Routine Flood(TowerSnapshot src, glm::vec3 point) {
    const std::string label = src.Label("Flooding-effect (lvl");
    for (int i = 0; i < kFloodTicks; ++i) {
        co_await engine::Seconds(1.0);
        for (UnitCreep* c : CreepsAround(point, src.abilityRange))
            src.Deal(c, src.abilityDamage, label);
    }
}

engine::Routine Aftershock(TowerSnapshot src, glm::vec3 point) {
    co_await engine::Seconds(kAftershockDelay);
    // The splash view does not take itself back, so the pool does, once it has played.
    ZorTowerEffect::Spawn(ZorShootObjectManager::GetEarthSplashEffect(), point, kShownFor,
                          src.abilityRange / 64.5f);
    // The raw damage: no Avenger factor, no buff.
    const float dmg = src.damage * src.abilityEffectMultiplier;
    const std::string label = src.Label("Earth-Aftershock (lvl");
    for (UnitCreep* c : CreepsAround(point, src.abilityRange)) src.Deal(c, dmg, label);
}

// The attacks of one Runic burst. Each is not a main target, so it never starts another burst,
// and takes half its computed damage. While no object has gone since the burst began (the tower
// and the creeps found are all still there) and nothing asks for the combat log, an attack is
// computed and landed directly, as building, processing and applying an instance would do.
// Its damage on a creep of the patch is computed once and kept until anything but HP may have
// changed: a kill, a creep that moved, came or went, a listener to the damage, an attack that
// took the instance's way. (A Runic tower has no damage function of its own: the same attack
// on the same creep computes the same damage.)
class RunicBurst {
  public:
    RunicBurst(UnitTower& tower, size_t patchSize)
        : tower_(tower),
          ref_(&tower),
          quiet_(engine::ObjectRegistry::Changes()),
          stamp_(CreepGrid::Now()),
          kept_(patchSize) {}

    // An attack on `d`, the creep at `kept` in the patch (or CreepPatch::kNotKept).
    void Attack(UnitCreep& d, uint32_t kept) {
        if (!Quiet() || d.dead || d.IsInvincible() || CombatLog::On()) {
            ++epoch_;
            AttackInstance inst;
            inst.srcUnit = &tower_;
            inst.tgtUnit = &d;
            inst.isMainTarget = false;
            inst.impactPoint = d.transform()->position();
            inst.Process();
            inst.damage *= 0.5f;
            d.ApplyEffect(inst);
            return;
        }
        if (const CreepGrid::Stamp now = CreepGrid::Now(); !(now == stamp_)) {
            stamp_ = now;
            ++epoch_;
        }
        if (Unit::onDamagedE.HasSubscribers()) ++epoch_;
        float computed = 0;
        if (kept != CreepPatch::kNotKept && kept_[kept].epoch == epoch_) {
            computed = kept_[kept].damage;
        } else {
            computed = AttackInstance::Compute(tower_, tower_, &d, &d, nullptr, false).damage;
            if (kept != CreepPatch::kNotKept) kept_[kept] = {computed, epoch_};
        }
        const bool destroy = computed >= d.HP;
        const float damage = computed * 0.5f;
        d.DamageHP(damage);
        // The damage may have taken objects away, the tower among them.
        UnitTower* tower = Quiet() ? &tower_ : ref_.Get();
        bool killed = false;
        if (destroy && d.HP <= 0) {
            ++epoch_;
            killed = d.Dead(tower);
        }
        if (!Quiet()) tower = ref_.Get();
        if (!tower) return;
        tower->stats.damageDealt += std::max(damage, 0.0f);
        if (killed) tower->stats.kills += 1;
    }

  private:
    bool Quiet() const { return engine::ObjectRegistry::Changes() == quiet_; }

    struct Kept {
        float damage = 0;
        uint64_t epoch = ~0ull;
    };
    UnitTower& tower_;
    engine::Ref<UnitTower> ref_;
    uint64_t quiet_;
    CreepGrid::Stamp stamp_;
    uint64_t epoch_ = 0;
    std::vector<Kept> kept_;
};

}  // namespace

void ZorTowerMechanicManager::FireTowerHit(UnitTower* tower, const glm::vec3&, UnitCreep* creep) {
    if (!tower || !creep) return;
    Mechanics::Runner(tower)->StartRoutine(
        FireBurn(TowerSnapshot::Of(tower), engine::Ref<UnitCreep>(creep)));
}

void ZorTowerMechanicManager::FlameTowerHit(UnitTower* tower, const glm::vec3&, UnitCreep* creep) {
    if (tower && creep) creep->FlameTowerDebuff(tower);
}

void ZorTowerMechanicManager::FloodingTowerHit(UnitTower* tower, const glm::vec3& point) {
    if (!tower) return;
    ZorTowerEffect::Spawn(ZorTowerEffect::GetEffFlooding(), point, -1, tower->abilityRange / 64.5f);
    Mechanics::Runner(tower)->StartRoutine(Flood(TowerSnapshot::Of(tower), point));
}

void ZorTowerMechanicManager::QuakeTowerHit(UnitTower* tower, const glm::vec3&) {
    if (!tower) return;
    // One roll per creep hit: a splash rolls once for each creep it hits.
    if (engine::Random::value() > kQuakeChance) return;
    const TowerSnapshot src = TowerSnapshot::Of(tower);
    src.PlayAbilitySound();
    const glm::vec3 at = tower->transform()->position();
    const std::string label = src.Label("Quake-effect (lvl");
    for (UnitCreep* c : CreepsAround(at, tower->abilityRange))
        src.Deal(c, tower->abilityDamage, label);
    ZorTowerEffect::Spawn(ZorTowerEffect::GetEffQuake(), Mechanics::TowardsViewer(at), kShownFor,
                          tower->abilityRange / 64.5f);
}

void ZorTowerMechanicManager::JinxTowerHit(UnitTower* tower, const glm::vec3& point) {
    if (!tower) return;
    const std::vector<UnitCreep*> creeps = CreepsAround(point, tower->abilityRange);
    for (UnitCreep* c : creeps) c->ApplyJinxDebuff(tower);
    if (!creeps.empty()) TowerSnapshot::Of(tower).PlayAbilitySound();
}

void ZorTowerMechanicManager::RunicTowerHit(UnitTower* tower, const glm::vec3& point, UnitCreep*) {
    if (!tower) return;
    TowerSnapshot::Of(tower).PlayAbilitySound();
    const std::vector<UnitCreep*> firstRing = CreepsAround(point, tower->aoeRadius);
    std::vector<engine::Ref<UnitCreep>> ring(firstRing.begin(), firstRing.end());
    // Every creep a ring creep's query can find lies within both radii of the point.
    CreepPatch patch;
    patch.Gather(point, SpawnManager::SearchRadius(tower->aoeRadius) +
                            SpawnManager::SearchRadius(tower->abilityRange) + 1.f);
    std::vector<UnitCreep*> around;
    std::vector<uint32_t> kept;
    RunicBurst burst(*tower, patch.size());
    for (const engine::Ref<UnitCreep>& ref : ring) {
        UnitCreep* c = ref.Get();
        if (!c) continue;
        around.clear();
        kept.clear();
        patch.Query(c->transform()->position(), SpawnManager::SearchRadius(tower->abilityRange),
                    around, &kept);
        for (size_t i = 0; i < around.size(); ++i) burst.Attack(*around[i], kept[i]);
    }
}

void ZorTowerMechanicManager::EarthTowerHit(UnitTower* tower, const glm::vec3& point, UnitCreep*) {
    if (!tower) return;
    Mechanics::Runner(tower)->StartRoutine(Aftershock(TowerSnapshot::Of(tower), point));
}

}  // namespace Zorvat
