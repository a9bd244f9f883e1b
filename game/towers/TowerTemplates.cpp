/*
 * Registers the object templates for towers and their special shots, and returns the tower ones
 * grouped by type and level. The special shots come first, because each tower's set-up function
 * keeps pointers to their templates. Each template is registered with a function that adds the
 * components and fills in the fields of the game object it is given. Buildable types lead the
 * result, so their chain index equals their build ID.
 */
#include "game/towers/TowerTemplates.h"

#include <algorithm>
#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "game/catalogue/TowerDefinitions.h"
#include "game/catalogue/ZorTowerSetup.h"
#include "game/combat/ShootObject.h"
#include "game/towers/ShootObjectView.h"
#include "game/towers/TowerView.h"
#include "game/towers/UnitTower.h"
#include "game/towers/ZorShootObjectManager.h"
#include "game/towers/effects/SCEffects_LightningChain.h"
#include "game/towers/effects/TowerAnimator.h"
#include "game/towers/effects/UnitTowerAnimation.h"
#include "game/towers/effects/ZORVAT_TowerSprite.h"
#include "game/towers/effects/ZorIceSO.h"

namespace Zorvat {
namespace {
using Assets::TowerDefinitions::_TowerType;
using Kind = ShootObject::_ShootObjectType;

// BuildIDType reads this by index and RegisterTowerTemplates starts its chains in the same order,
// so moving an entry changes both. Types absent here get disableInBuildManager set.
constexpr std::array<_TowerType, 9> kBuildOrder = {
    _TowerType::Arrow, _TowerType::Cannon,   _TowerType::Water,
    _TowerType::Fire,  _TowerType::Nature,   _TowerType::Earth,
    _TowerType::Light, _TowerType::Darkness, _TowerType::Periodic};

bool Buildable(_TowerType type) {
    return std::find(kBuildOrder.begin(), kBuildOrder.end(), type) != kBuildOrder.end();
}

// A shoot object of a kind with its fail-safe: long enough for the wave, line or storm to end.
const engine::ObjectTemplate* RegisterKind(const std::string& name, Kind kind, float failSafe,
                                           const engine::ObjectTemplate* hitEffect = nullptr) {
    // Captured by value, since the parameters are gone once this function returns and the set-up
    // may run later.
    return engine::Templates::Register(name, [kind, failSafe, hitEffect](engine::GameObject& g) {
        auto* so = g.AddComponent<ShootObject>();
        so->type = kind;
        so->failSafeDuration = failSafe;
        so->hitEffect = hitEffect;
        g.AddComponent<ShootObjectView>();
        // The kinds with a look of their own.
        if (kind == Kind::Ice) g.AddComponent<ZorIceSO>();
        if (kind == Kind::Electricity) g.AddComponent<SCEffects_LightningChain>();
    });
}

struct SpecialShots {
    const engine::ObjectTemplate *ice, *electricity, *windstorm, *roots, *poisonSuper;
};

// Each fail-safe exceeds the times given below: 2.5 s against 3 for ice, 900 / 300 = 3 s against 4
// for roots, and 5 s against 6 for the storm.
SpecialShots RegisterSpecialShots() {
    // The ice wave travels 900 game units in 2 s and fades for 0.5 s; the root line 900 units
    // at 300 a second; the storm lives 5 s.
    return {
        RegisterKind("SO_ice", Kind::Ice, 3.f),
        RegisterKind("SO_electricity", Kind::Electricity, 2.f),
        RegisterKind("SO_windstorm", Kind::WindStorm, 6.f),
        RegisterKind("SO_roots", Kind::Root, 4.f),
        RegisterKind("SO_poisonSuper", Kind::Projectile, 2.f,
                     engine::Templates::Register("SE_poisonSuper", [](engine::GameObject&) {}))};
}

const engine::ObjectTemplate* RegisterTower(_TowerType type, int level, const SpecialShots& shots) {
    std::string name = "Tower_";
    name.append(TowerTypeName(type));
    // Level 1 keeps the bare name and higher levels add a suffix such as _2, so the levels of a
    // type don't share a name.
    if (level > 1) name.append("_").append(std::to_string(level));
    return engine::Templates::Register(name, [type, level, shots](engine::GameObject& g) {
        auto* tower = g.AddComponent<UnitTower>();
        tower->type = type;
        tower->level = level;
        tower->disableInBuildManager = !Buildable(type);
        // Only the tower is passed in, so type and level must be set before this call. It also has
        // to precede the switch, whose default case reads damageType and aoeRadius.
        Assets::TowerDefinitions::ZorTowerSetup::GetTowerStats(*tower);
        switch (type) {
            case _TowerType::Ice:
                tower->shootObject = shots.ice;
                break;
            case _TowerType::Electricity:
                tower->shootObject = shots.electricity;
                break;
            case _TowerType::Windstorm:
                tower->shootObject = shots.windstorm;
                break;
            case _TowerType::Roots:
                tower->shootObject = shots.roots;
                break;
            case _TowerType::Poison:
                tower->poisonSuperShootObject = shots.poisonSuper;
                break;
            default:
                tower->shootObject =
                    ZorShootObjectManager::SetupShootObject(tower->damageType, tower->aoeRadius);
                break;
        }
        auto* collider = g.AddComponent<engine::SphereCollider>();
        collider->center = {0.f, 0.5f, 0.f};
        collider->radius = kTowerColliderRadius;
        g.AddComponent<TowerView>();
        // Construct and sale pulses through the animator; the pointer towards the target.
        g.AddComponent<TowerAnimator>();
        g.AddComponent<UnitTowerAnimation>();
        g.AddComponent<ZORVAT_TowerSprite>();
    });
}
}  // namespace

_TowerType BuildIDType(int buildID) {
    // ID 0 gives Arrow and 8 gives Periodic. Anything else makes at() throw std::out_of_range,
    // including negative IDs, which the cast turns into huge indices.
    return kBuildOrder.at(static_cast<size_t>(buildID));
}

std::vector<TowerChain> RegisterTowerTemplates() {
    const SpecialShots shots = RegisterSpecialShots();
    std::vector<_TowerType> order(kBuildOrder.begin(), kBuildOrder.end());
    const auto catalogue = Assets::TowerDefinitions::TowerDefinitions::GetTowers();
    for (const auto& entry : catalogue)
        if (!Buildable(entry->Type())) order.push_back(entry->Type());

    std::vector<TowerChain> out;
    for (const _TowerType type : order) {
        TowerChain chain{type, {}};
        for (const auto& entry : catalogue) {
            // The first entry of the type supplies all its levels, then the search stops. A type
            // without an entry still gets a chain, with no levels, so the chains after it keep
            // their index.
            if (entry->Type() != type) continue;
            const int levels = static_cast<int>(entry->LevelStats().size());
            for (int level = 1; level <= levels; ++level)
                chain.levels.push_back(RegisterTower(type, level, shots));
            break;
        }
        out.push_back(std::move(chain));
    }
    return out;
}

}  // namespace Zorvat
