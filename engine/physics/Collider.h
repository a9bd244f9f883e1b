// Base of the collision shapes. A collider takes part in queries while its object is active and
// it is enabled; the live ones are kept in registration order so every query is deterministic.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Shapes.h"

namespace engine {

class Collider : public Component {
  public:
    ~Collider() override;

    bool isTrigger = false;

    // The object's layer, as the queries see it.
    int layer() const;
    // Active, enabled, registered and not waiting for destruction.
    bool IsLive() const;

    virtual bool Overlaps(const Sphere& s) const = 0;
    virtual bool Overlaps(const Obb& box) const = 0;
    virtual bool Overlaps(const Collider& other) const = 0;
    // `hit.collider` is left to the caller.
    virtual bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    // Live colliders in the order they were enabled.
    static const std::vector<Collider*>& All() { return registry_; }

  protected:
    // Scale of the object in the world: the product of the local scales up the hierarchy.
    glm::vec3 WorldScale() const;
    glm::vec3 WorldPoint(const glm::vec3& local) const;

  private:
    void Register();
    void Unregister();

    bool registered_ = false;
    static inline std::vector<Collider*> registry_;
};

}  // namespace engine
