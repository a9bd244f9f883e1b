/*
 * Builds the effects shown for towers, buffs and debuffs, and hands out the templates they are
 * spawned from. Registration is lazy: Awake, TemplateOf or a getter called without a scene
 * instance goes through Catalogue(), which fills g_catalogue when needed. Awake copies those
 * pointers into the scene's component, and the getters read the copies from then on. Spawn turns a
 * template into a placed, timed object. Objects built here carry their kind in a TowerEffectView,
 * which is what ActiveCount goes by.
 */
#include "game/towers/effects/ZorTowerEffect.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/scene/CameraRig.h"
#include "game/scene/ObjectPoolManager.h"
#include "game/towers/effects/BuffEffectTracker.h"
#include "game/towers/effects/ParticleSystem.h"
#include "game/towers/effects/TowerEffectView.h"
#include "game/towers/effects/ZorFlameDebuffEffect.h"

namespace Zorvat {

namespace {

// Serves only as a holder of template pointers: Awake is not run on it here, so it does not
// register itself as the scene's instance.
ZorTowerEffect g_catalogue;

// Indexed by the enum's value, so the order must follow TowerEffectKind. The entries also become
// template names, and Catalogue() looks up "Eff_Flame" literally: with another name for Flame its
// check would fail and every call would register the whole set again.
const char* kNames[] = {"DmgAmp",       "Slowed",   "Trickery",  "Blacksmith",  "Well",
                        "Polar",        "Jinx",     "Corrosion", "Enchantment", "Incantation",
                        "Windstorm",    "NovaBuff", "MuckBuff",  "RootBuff",    "Flame",
                        "Nova",         "Quake",    "Vapor",     "Geyser",      "GeyserExplode",
                        "Money",        "Life",     "Flooding",  "Hail",        "FlameThrower",
                        "Obliteration", "Splash"};
// Catches a kind added without a name or the reverse, but not two entries in the wrong order.
static_assert(sizeof(kNames) / sizeof(kNames[0]) == static_cast<size_t>(TowerEffectKind::Count));

const engine::ObjectTemplate* RegisterEffect(TowerEffectKind kind) {
    const std::string name = std::string("Eff_") + TowerEffectKindName(kind);
    // The builder outlives this call, so it captures kind by value.
    return engine::Templates::Register(name, [kind](engine::GameObject& g) {
        g.AddComponent<ParticleSystem>();
        g.AddComponent<TowerEffectView>()->kind = kind;
        if (kind == TowerEffectKind::Flame) g.AddComponent<ZorFlameDebuffEffect>();
        // Buff effects stop once their tower is gone.
        if (kind == TowerEffectKind::Blacksmith || kind == TowerEffectKind::Well ||
            kind == TowerEffectKind::Trickery)
            g.AddComponent<BuffEffectTracker>();
    });
}

}  // namespace

// Count itself (27) and anything outside 0 to 26 give "?" instead of reading past the table.
const char* TowerEffectKindName(TowerEffectKind kind) {
    const int i = static_cast<int>(kind);
    return i >= 0 && i < static_cast<int>(TowerEffectKind::Count) ? kNames[i] : "?";
}

// Splash gets no template here. A new effect needs its field set here and copied in Awake as well;
// without the copy its getter returns null as soon as a scene instance exists.
void ZorTowerEffect::RegisterTemplates() {
    using K = TowerEffectKind;
    dmgAmpEffObj = RegisterEffect(K::DmgAmp);
    slowedEffObj = RegisterEffect(K::Slowed);
    trickery = RegisterEffect(K::Trickery);
    blacksmith = RegisterEffect(K::Blacksmith);
    well = RegisterEffect(K::Well);
    polar = RegisterEffect(K::Polar);
    jinx = RegisterEffect(K::Jinx);
    Corrosion = RegisterEffect(K::Corrosion);
    enchantment = RegisterEffect(K::Enchantment);
    incantation = RegisterEffect(K::Incantation);
    windstorm = RegisterEffect(K::WindstormBuff);
    novaBuff = RegisterEffect(K::NovaBuff);
    muck = RegisterEffect(K::MuckBuff);
    roots = RegisterEffect(K::RootBuff);
    flame = RegisterEffect(K::Flame);
    nova = RegisterEffect(K::Nova);
    quake = RegisterEffect(K::Quake);
    vapor = RegisterEffect(K::Vapor);
    Geyser = RegisterEffect(K::Geyser);
    GeyserExplode = RegisterEffect(K::GeyserExplode);
    money = RegisterEffect(K::Money);
    life = RegisterEffect(K::Life);
    flooding = RegisterEffect(K::Flooding);
    hail = RegisterEffect(K::Hail);
    flameThrower = RegisterEffect(K::FlameThrower);
    obliteration = RegisterEffect(K::Obliteration);
}

// The flame pointer is checked on behalf of the whole set, since RegisterTemplates fills all the
// fields in one go.
const ZorTowerEffect& ZorTowerEffect::Catalogue() {
    // Made once; again only when the template table was cleared meanwhile (tests).
    if (!g_catalogue.flame || engine::Templates::Get("Eff_Flame") != g_catalogue.flame)
        g_catalogue.RegisterTemplates();
    return g_catalogue;
}

void ZorTowerEffect::Awake() {
    RegisterInstance();
    // Has to come before the copies and the warming below, as this call may be the one that
    // registers the templates.
    const ZorTowerEffect& c = Catalogue();
    // Every template field, as the scene data would set them.
    dmgAmpEffObj = c.dmgAmpEffObj, slowedEffObj = c.slowedEffObj, trickery = c.trickery;
    blacksmith = c.blacksmith, well = c.well, polar = c.polar, jinx = c.jinx;
    Corrosion = c.Corrosion, enchantment = c.enchantment, incantation = c.incantation;
    windstorm = c.windstorm, novaBuff = c.novaBuff, muck = c.muck, roots = c.roots;
    flame = c.flame, nova = c.nova, quake = c.quake, vapor = c.vapor;
    Geyser = c.Geyser, GeyserExplode = c.GeyserExplode, money = c.money, life = c.life;
    flooding = c.flooding, hail = c.hail, flameThrower = c.flameThrower;
    obliteration = c.obliteration;
    for (Tpl t : {dmgAmpEffObj, slowedEffObj})
        if (t) ObjectPoolManager::New(t, 1);
    // Windstorm, novaBuff, muck, roots, flame, GeyserExplode and hail are in neither list, so none
    // of them is made ahead.
    for (Tpl t : {trickery, blacksmith, well, polar, jinx, Corrosion, incantation, enchantment,
                  nova, quake, vapor, Geyser, money, flooding, life, flameThrower, obliteration})
        ObjectPoolManager::New(t, 1);
}

void ZorTowerEffect::OnDestroy() {
    UnregisterInstance();
}

// The instance is tested on each call, so a getter works before the scene's component has woken
// too.
#define ZOR_EFFECT_GETTER(Getter, field)                       \
    ZorTowerEffect::Tpl ZorTowerEffect::Getter() {             \
        return instance ? instance->field : Catalogue().field; \
    }
ZOR_EFFECT_GETTER(GetEffDmgAmp, dmgAmpEffObj)
ZOR_EFFECT_GETTER(GetEffSlowed, slowedEffObj)
ZOR_EFFECT_GETTER(GetEffTrickery, trickery)
ZOR_EFFECT_GETTER(GetEffBlacksmith, blacksmith)
ZOR_EFFECT_GETTER(GetEffWell, well)
ZOR_EFFECT_GETTER(GetEffPolar, polar)
ZOR_EFFECT_GETTER(GetEffJinx, jinx)
ZOR_EFFECT_GETTER(GetEffCorrosion, Corrosion)
ZOR_EFFECT_GETTER(GetEffEnchantment, enchantment)
ZOR_EFFECT_GETTER(GetEffIncantation, incantation)
ZOR_EFFECT_GETTER(GetEffWindstormBuff, windstorm)
ZOR_EFFECT_GETTER(GetEffNovaBuff, novaBuff)
ZOR_EFFECT_GETTER(GetEffMuckBuff, muck)
ZOR_EFFECT_GETTER(GetEffRootBuff, roots)
ZOR_EFFECT_GETTER(GetEffFlame, flame)
ZOR_EFFECT_GETTER(GetEffNova, nova)
ZOR_EFFECT_GETTER(GetEffQuake, quake)
ZOR_EFFECT_GETTER(GetEffVapor, vapor)
ZOR_EFFECT_GETTER(GetEffGeyser, Geyser)
ZOR_EFFECT_GETTER(GetEffGeyserExplode, GeyserExplode)
ZOR_EFFECT_GETTER(GetEffMoney, money)
ZOR_EFFECT_GETTER(GetEffLife, life)
ZOR_EFFECT_GETTER(GetEffFlooding, flooding)
ZOR_EFFECT_GETTER(GetEffHail, hail)
ZOR_EFFECT_GETTER(GetEffFlameThrower, flameThrower)
ZOR_EFFECT_GETTER(GetEffObliteration, obliteration)
#undef ZOR_EFFECT_GETTER

ZorTowerEffect::Tpl ZorTowerEffect::TemplateOf(TowerEffectKind kind) {
    // Splash has a name but no template in this catalogue, and Count is not a real kind.
    if (kind == TowerEffectKind::Splash || kind == TowerEffectKind::Count) return nullptr;
    // Called for its side effect: the lookup by name below finds nothing until the templates are
    // registered.
    Catalogue();
    return engine::Templates::Get(std::string("Eff_") + TowerEffectKindName(kind));
}

// Without a camera rig the direction falls back to +z, so callers still get a unit vector to
// offset by.
glm::vec3 ZorTowerEffect::CamDir() {
    return CameraRig::instance ? CameraRig::instance->camDir : glm::vec3(0.f, 0.f, 1.f);
}

// The radius is in world units: callers pass a range divided by 64.5, so 300 game units become
// about 4.65. Zero or less leaves the view's own radius as it is. The result is null when the pool
// gives no object.
engine::GameObject* ZorTowerEffect::Spawn(Tpl tpl, const glm::vec3& pos, float duration,
                                          float radius) {
    engine::GameObject* obj =
        ObjectPoolManager::Spawn(tpl, pos, glm::quat(1.f, 0.f, 0.f, 0.f), duration);
    // Templates from elsewhere, such as the Earth splash, are spawned through here too, so the
    // view is looked up rather than assumed.
    if (obj && radius > 0)
        if (auto* view = obj->GetComponent<TowerEffectView>()) view->radius = radius;
    return obj;
}

// Goes through every pool and compares the view's kind, so the cost grows with all pooled objects
// in play, not just those of this kind.
int ZorTowerEffect::ActiveCount(TowerEffectKind kind) {
    int n = 0;
    if (!ObjectPoolManager::instance) return 0;
    for (const Pool& pool : ObjectPoolManager::instance->poolList)
        for (const auto& ref : pool.activeList) {
            // A reference can outlive its object, and a listed object can be inactive; neither
            // counts.
            engine::GameObject* obj = ref.Get();
            if (!obj || !obj->activeSelf()) continue;
            const auto* view = obj->GetComponent<TowerEffectView>();
            if (view && view->kind == kind) ++n;
        }
    return n;
}

}  // namespace Zorvat
