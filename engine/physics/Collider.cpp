#include "engine/physics/Collider.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace engine {

// Also covers an object freed without its destroy hooks, so the registry never dangles.
Collider::~Collider() {
    Unregister();
}

int Collider::layer() const {
    return gameObject() ? gameObject()->layer : 0;
}

// Destroy takes effect at the end of the frame; until then the object is only marked, and a
// marked object must already be invisible to queries.
bool Collider::IsLive() const {
    return registered_ && isActiveAndEnabled();
}

void Collider::OnEnable() {
    Register();
}
void Collider::OnDisable() {
    Unregister();
}
void Collider::OnDestroy() {
    Unregister();
}

void Collider::Register() {
    if (registered_) return;
    registered_ = true;
    registry_.push_back(this);
}

void Collider::Unregister() {
    if (!registered_) return;
    registered_ = false;
    registry_.erase(std::remove(registry_.begin(), registry_.end(), this), registry_.end());
}

glm::vec3 Collider::WorldScale() const {
    glm::vec3 s(1.f);
    for (const Transform* t = transform(); t; t = t->parent()) s *= t->localScale;
    return s;
}

glm::vec3 Collider::WorldPoint(const glm::vec3& local) const {
    return transform()->position() + transform()->rotation() * (local * WorldScale());
}

}  // namespace engine
