#include "game/towers/TowerView.h"

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldBatch.h"
#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/towers/UnitTower.h"
#include "game/waves/CreepSpriteArt.h"

namespace Zorvat {
namespace {
constexpr uint8_t kSampleAlpha = 120;
constexpr float kTopHeight = 0.6f;

void Square(engine::WorldBatch& b, const glm::vec3& c, const glm::vec3& ax, const glm::vec3& az,
            float half, engine::Color col) {
    const glm::vec3 x = ax * half, z = az * half;
    b.Quad(c - x - z, c + x - z, c + x + z, c - x + z, col);
}
}  // namespace

engine::Color TowerView::BaseColor(int damageType, bool sample) {
    const engine::Color c = CreepSpriteArt::ElementColor(damageType);
    return sample ? c.WithAlpha(kSampleAlpha) : c;
}

float TowerView::BaseYaw() {
    const glm::vec3 pos = transform()->position();
    if (pos == yawFor_) return baseYaw_;
    yawFor_ = pos;
    const auto platforms = engine::Physics::OverlapSphere(
        pos, 0.1f, engine::LayerMask::Of(Tessik::GameControl::kLayerPlatform));
    // Off a platform the tower's own turn, less the 45 degrees it was built with.
    const glm::vec3 f = platforms.empty()
                            ? transform()->rotation() *
                                  glm::angleAxis(glm::radians(-45.f), glm::vec3(0, 1, 0)) *
                                  glm::vec3(0, 0, 1)
                            : platforms.front()->transform()->forward();
    baseYaw_ = std::atan2(f.x, f.z);
    return baseYaw_;
}

void TowerView::Draw(engine::Renderer& r, const engine::Camera& cam) {
    const UnitTower* tower = gameObject()->GetComponent<UnitTower>();
    if (!tower) return;
    const glm::vec3 pos = transform()->position();
    const glm::quat turn = glm::angleAxis(BaseYaw(), glm::vec3(0, 1, 0));
    const glm::vec3 ax = turn * glm::vec3(1, 0, 0), az = turn * glm::vec3(0, 0, 1);
    const float half = Tessik::BuildManager::_gridSize * 0.4f;
    const engine::Color body = BaseColor(tower->damageType, tower->isSampleTower);
    const glm::vec3 ground = pos + glm::vec3(0.f, 0.02f, 0.f);
    const glm::vec3 top = pos + glm::vec3(0.f, kTopHeight, 0.f);

    engine::WorldBatch b(cam);
    Square(b, ground, ax, az, half * 1.08f, body.Scaled(0.55f));
    Square(b, ground, ax, az, half, body);
    // The top: a smaller, lighter square held up over the base, with a dark knob.
    Square(b, top, ax, az, half * 0.45f, body.Lerp(engine::Color(255, 255, 255, body.a), 0.35f));
    b.BillboardDisc(top + glm::vec3(0.f, 0.1f, 0.f), half * 0.2f, body.Scaled(0.4f));
    b.Flush(r);
}

}  // namespace Zorvat
