// The shoot-object catalogue of a match: the shots of the composite, element and periodic
// towers, their splash effects, and the copies that carry those effects as hit effects. Every
// instance comes from the object pool.
#pragma once
#include <array>

#include "engine/core/Component.h"
#include "game/types/SceneSingleton.h"

namespace engine {
struct ObjectTemplate;
}

namespace Zorvat {

class ZorShootObjectManager : public engine::Component,
                              public Zorvat::SceneSingleton<ZorShootObjectManager> {
  public:
    // Indexed by damage type: 0 composite, 1..6 Water, Fire, Nature, Earth, Light, Darkness.
    using ByDamageType = std::array<const engine::ObjectTemplate*, 7>;

    // The composite shots of an element-upgraded basic tower (index 0: the plain composite).
    ByDamageType compositeSO{}, compositeSE{}, compositeSOSE{};
    const engine::ObjectTemplate* periodicSO = nullptr;
    const engine::ObjectTemplate* periodicSE = nullptr;
    const engine::ObjectTemplate* periodicSOSE = nullptr;
    // The element towers' shots (index 0 unused).
    ByDamageType elementSO{}, elementSE{}, elementSOSE{};

    void Awake() override;
    void OnDestroy() override;

    // The shot of an element or composite tower, with its splash effect when it has a splash.
    static const engine::ObjectTemplate* SetupShootObject(int damageType, float splash);
    static const engine::ObjectTemplate* GetPeriodicShootObject();
    // The shot of a basic tower upgraded with element `damageType`.
    static const engine::ObjectTemplate* GetElementalComposite(int damageType, float splash);
    static const engine::ObjectTemplate* GetEarthSplashEffect();

  private:
    // The catalogue's templates, registered once per process.
    static const ZorShootObjectManager& Catalogue();
    void RegisterTemplates();
};

}  // namespace Zorvat
