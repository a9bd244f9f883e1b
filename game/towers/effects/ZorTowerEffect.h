// The effect templates of abilities, buffs and debuffs: one getter each, every instance from the
// object pool. The templates are made once per process; a scene without the catalogue object
// still gets them from the getters, it only misses the warm pools.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "game/towers/effects/TowerEffectKind.h"
#include "game/types/SceneSingleton.h"

namespace engine {
struct ObjectTemplate;
class GameObject;
}  // namespace engine

namespace Zorvat {

class ZorTowerEffect : public engine::Component, public Zorvat::SceneSingleton<ZorTowerEffect> {
  public:
    using Tpl = const engine::ObjectTemplate*;

    Tpl dmgAmpEffObj = nullptr;
    Tpl slowedEffObj = nullptr;
    Tpl trickery = nullptr;
    Tpl blacksmith = nullptr;
    Tpl well = nullptr;
    Tpl polar = nullptr;
    Tpl jinx = nullptr;
    Tpl Corrosion = nullptr;
    Tpl enchantment = nullptr;
    Tpl incantation = nullptr;
    Tpl windstorm = nullptr;
    Tpl novaBuff = nullptr;
    Tpl muck = nullptr;
    Tpl roots = nullptr;
    Tpl flame = nullptr;
    Tpl nova = nullptr;
    Tpl quake = nullptr;
    Tpl vapor = nullptr;
    Tpl Geyser = nullptr;
    Tpl GeyserExplode = nullptr;
    Tpl money = nullptr;
    Tpl life = nullptr;
    Tpl flooding = nullptr;
    Tpl hail = nullptr;
    Tpl flameThrower = nullptr;
    Tpl obliteration = nullptr;

    // Takes the catalogue's templates and warms one instance of most of them.
    void Awake() override;
    void OnDestroy() override;

    static Tpl GetEffDmgAmp();
    static Tpl GetEffSlowed();
    static Tpl GetEffTrickery();
    static Tpl GetEffBlacksmith();
    static Tpl GetEffWell();
    static Tpl GetEffPolar();
    static Tpl GetEffJinx();
    static Tpl GetEffCorrosion();
    static Tpl GetEffEnchantment();
    static Tpl GetEffIncantation();
    static Tpl GetEffWindstormBuff();
    static Tpl GetEffNovaBuff();
    static Tpl GetEffMuckBuff();
    static Tpl GetEffRootBuff();
    static Tpl GetEffFlame();
    static Tpl GetEffNova();
    static Tpl GetEffQuake();
    static Tpl GetEffVapor();
    static Tpl GetEffGeyser();
    static Tpl GetEffGeyserExplode();
    static Tpl GetEffMoney();
    static Tpl GetEffLife();
    static Tpl GetEffFlooding();
    static Tpl GetEffHail();
    static Tpl GetEffFlameThrower();
    static Tpl GetEffObliteration();

    // The template that shows `kind` (a plain effect of that look).
    static Tpl TemplateOf(TowerEffectKind kind);
    // The camera's viewing direction on the ground (the camera rig's `camDir`); effects are
    // placed along it so they show in front of what they mark.
    static glm::vec3 CamDir();
    // An effect of `tpl` from the pool at `pos`, upright, for `duration` seconds (-1: kept).
    static engine::GameObject* Spawn(Tpl tpl, const glm::vec3& pos, float duration,
                                     float radius = 0);
    // Effects of each kind in play now, for the snapshots.
    static int ActiveCount(TowerEffectKind kind);

  private:
    static const ZorTowerEffect& Catalogue();
    void RegisterTemplates();
};

}  // namespace Zorvat
