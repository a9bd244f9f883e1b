/*
 * Builds the templates for tower shots and splash effects and picks one by damage type and splash.
 * A single file-level table holds them; the static getters reach it through Catalogue(), which
 * registers the templates on first use, so they need no scene instance. Awake copies that table
 * into the scene's component and fills the pools from it. A shot with a splash is a separate
 * template that carries its effect, so choosing the template also chooses what appears on impact.
 */
#include "game/towers/ZorShootObjectManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/combat/ShootObject.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/ShootObjectView.h"
#include "game/towers/ShotImpactView.h"
#include "game/waves/CreepSpriteArt.h"

namespace Zorvat {

namespace {

constexpr int kPreFill = 5;
// The index is the damage type, and the suffix completes the template name: type 4 gives
// "SOSE_elementE", type 0 plain "SO_composite".
constexpr const char* kElementSuffix[7] = {"", "W", "F", "N", "E", "L", "D"};

// A homing projectile; `hitEffect` is shown where it lands.
const engine::ObjectTemplate* RegisterShot(const std::string& name,
                                           const engine::ObjectTemplate* hitEffect) {
    // The effect pointer is captured by value, so the effect has to be registered before the shot
    // that shows it.
    return engine::Templates::Register(name, [hitEffect](engine::GameObject& g) {
        auto* so = g.AddComponent<ShootObject>();
        so->type = ShootObject::_ShootObjectType::Projectile;
        so->hitEffect = hitEffect;
        g.AddComponent<ShootObjectView>();
    });
}

// A splash effect: a spreading ring in the colour of its element (damage type).
const engine::ObjectTemplate* RegisterEffect(const std::string& name, int damageType) {
    // Looked up once at registration; spawned effects reuse the captured colour.
    const engine::Color colour = CreepSpriteArt::ElementColor(damageType);
    return engine::Templates::Register(
        name, [colour](engine::GameObject& g) { g.AddComponent<ShotImpactView>(colour); });
}

// Serves purely as a table of templates; the scene's own component copies from it in Awake.
ZorShootObjectManager g_catalogue;

}  // namespace

void ZorShootObjectManager::RegisterTemplates() {
    for (int e = 0; e < 7; ++e) {
        const std::string s = kElementSuffix[e];
        compositeSE[e] = RegisterEffect("SE_composite" + s, e);
        compositeSO[e] = RegisterShot("SO_composite" + s, nullptr);
        compositeSOSE[e] = RegisterShot("SOSE_composite" + s, compositeSE[e]);
        // Leaves slot 0 of the element arrays null, which is why Awake tests each pointer before
        // filling a pool.
        if (e == 0) continue;
        elementSE[e] = RegisterEffect("SE_element" + s, e);
        elementSO[e] = RegisterShot("SO_element" + s, nullptr);
        elementSOSE[e] = RegisterShot("SOSE_element" + s, elementSE[e]);
    }
    // The periodic set has to stay last: Catalogue() takes periodicSOSE as the sign that the whole
    // table is registered.
    periodicSE = RegisterEffect("SE_periodic", 0);
    periodicSO = RegisterShot("SO_periodic", nullptr);
    periodicSOSE = RegisterShot("SOSE_periodic", periodicSE);
}

const ZorShootObjectManager& ZorShootObjectManager::Catalogue() {
    // Registered once; again only if the template table was cleared meanwhile.
    if (!g_catalogue.periodicSOSE ||
        engine::Templates::Get("SOSE_periodic") != g_catalogue.periodicSOSE)
        g_catalogue.RegisterTemplates();
    return g_catalogue;
}

void ZorShootObjectManager::Awake() {
    RegisterInstance();
    const ZorShootObjectManager& c = Catalogue();
    // Plain pointer copies: the component and the table refer to the same templates, so both share
    // the same pools.
    compositeSO = c.compositeSO;
    compositeSE = c.compositeSE;
    compositeSOSE = c.compositeSOSE;
    elementSO = c.elementSO;
    elementSE = c.elementSE;
    elementSOSE = c.elementSOSE;
    periodicSO = c.periodicSO;
    periodicSE = c.periodicSE;
    periodicSOSE = c.periodicSOSE;
    // Warm pools, so the first shots of the match create nothing.
    for (const ByDamageType* group :
         {&compositeSO, &compositeSE, &compositeSOSE, &elementSO, &elementSE, &elementSOSE})
        for (const engine::ObjectTemplate* tpl : *group)
            if (tpl) ObjectPoolManager::New(tpl, kPreFill);
    // These three are set by RegisterTemplates without exception, so no null test is needed here.
    for (const engine::ObjectTemplate* tpl : {periodicSO, periodicSE, periodicSOSE})
        ObjectPoolManager::New(tpl, kPreFill);
}

void ZorShootObjectManager::OnDestroy() {
    UnregisterInstance();
}

const engine::ObjectTemplate* ZorShootObjectManager::SetupShootObject(int damageType,
                                                                      float splash) {
    const ZorShootObjectManager& c = Catalogue();
    // Type 0 has no element entry and is served from the composite arrays.
    if (damageType == 0) return splash > 0 ? c.compositeSOSE[0] : c.compositeSO[0];
    // An unknown type gets the plain composite shot, without an effect even when splash is
    // positive: (9, 30) gives "SO_composite", while (4, 30) gives "SOSE_elementE".
    if (damageType < 1 || damageType > 6) return c.compositeSO[0];
    return splash > 0 ? c.elementSOSE[damageType] : c.elementSO[damageType];
}

const engine::ObjectTemplate* ZorShootObjectManager::GetPeriodicShootObject() {
    return Catalogue().periodicSOSE;
}

const engine::ObjectTemplate* ZorShootObjectManager::GetElementalComposite(int damageType,
                                                                           float splash) {
    const ZorShootObjectManager& c = Catalogue();
    // Type 0 falls back as well, whatever the splash, unlike in SetupShootObject. An upgrade to
    // type 2 with no splash radius gives "SO_compositeF".
    if (damageType < 1 || damageType > 6) return c.compositeSO[0];
    return splash > 0 ? c.compositeSOSE[damageType] : c.compositeSO[damageType];
}

const engine::ObjectTemplate* ZorShootObjectManager::GetEarthSplashEffect() {
    return Catalogue().elementSE[4];
}

}  // namespace Zorvat
