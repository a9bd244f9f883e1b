// The build manager's questions about the map: towers in range, tile centres, free tiles, and
// its lists.
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/random/Random.h"
#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/core/Rounding.h"
#include "game/towers/UnitTower.h"

namespace Tessik {

namespace {
constexpr float kGameUnitsPerWorldUnit = 64.5f;
constexpr int kNearestRings = 10;
const glm::vec3 kNoBuildPoint{0.f, 99999.f, 0.f};

glm::vec3 WorldScale(const engine::Transform& t) {
    glm::vec3 s = t.localScale;
    for (const engine::Transform* p = t.parent(); p; p = p->parent()) s *= p->localScale;
    return s;
}

// Degrees about the vertical axis; 0 looks along +z, 90 along +x.
float YawOf(const glm::vec3& dir) {
    return glm::degrees(std::atan2(dir.x, dir.z));
}

float SignOrOne(float v) {
    return v < 0.f ? -1.f : 1.f;
}

// -1 for an even tile count, 0 for an odd one.
float ParityOffset(float worldSize, float grid) {
    return static_cast<float>(Zorvat::RoundHalfToEven(worldSize / grid) % 2) - 1.f;
}

std::vector<UnitTower*> Live(const std::vector<engine::Ref<UnitTower>>& list) {
    std::vector<UnitTower*> out;
    for (const auto& r : list)
        if (UnitTower* t = r.Get()) out.push_back(t);
    return out;
}
}  // namespace

std::vector<UnitTower*> BuildManager::GetTowerWithinRange(const glm::vec3& pos, float range,
                                                          float rangeMin) {
    std::vector<UnitTower*> out;
    if (!instance) return out;
    const float maxDist = range / kGameUnitsPerWorldUnit;
    const float minDist = rangeMin / kGameUnitsPerWorldUnit;
    for (const auto& ref : instance->allTowerList) {
        UnitTower* tower = ref.Get();
        if (!tower) continue;
        const float dist = glm::distance(pos, tower->transform()->position());
        if (dist > maxDist) continue;
        if (rangeMin > 0 && dist < minDist) continue;
        out.push_back(tower);
    }
    return out;
}

glm::vec3 BuildManager::GetTilePos(const engine::Transform* platformT, const glm::vec3& hitPos) {
    if (!platformT) return hitPos;
    const float g = _gridSize;
    const glm::vec3 scale = WorldScale(*platformT);
    const float mx = ParityOffset(scale.x, g), mz = ParityOffset(scale.z, g);

    // The hit point in the platform's frame. Distance and direction are both taken across the
    // ground, so a hit on the platform's top face lands in the same tile as its footprint.
    const glm::vec3 origin = platformT->position();
    const glm::vec3 toHit = hitPos - origin;
    const float d = glm::length(glm::vec2(toHit.x, toHit.z));
    float delta = YawOf(toHit) - YawOf(platformT->forward());
    delta = std::fmod(std::fmod(delta, 360.f) + 360.f, 360.f);
    const float dx = d * std::sin(glm::radians(delta));
    const float dz = d * std::cos(glm::radians(delta));
    const float sx = SignOrOne(dx), sz = SignOrOne(dz);

    const int ix = Zorvat::RoundHalfToEven((dx + mx * sx * g / 2.f) / g);
    const int iz = Zorvat::RoundHalfToEven((dz + mz * sz * g / 2.f) / g);
    const glm::quat rot = platformT->rotation();
    // Tiles sit on the centre for an odd count and half a tile off it for an even one.
    return origin + rot * glm::vec3(static_cast<float>(ix) * g, 0.f, static_cast<float>(iz) * g) +
           rot * glm::vec3(-mx * sx * g / 2.f, 0.f, -mz * sz * g / 2.f);
}

glm::vec3 BuildManager::GetNearestBuildPoint(const glm::vec3& origin) {
    uint32_t mask = engine::LayerMask::Of({GameControl::kLayerPlatform, GameControl::kLayerTower});
    float g = _gridSize;
    if (instance) {
        if (!instance->initPlatform) {
            instance->maskPlatformTower = mask;
            instance->initPlatform = true;
        }
        mask = instance->maskPlatformTower;
        g = instance->gridSize;
    }
    // The search runs in the frame of the tiles under `origin`, so that every point it tries is
    // a tile centre; off a platform, in the frame of a tower standing there (turned 45 degrees).
    glm::quat frame = glm::angleAxis(glm::radians(45.f), glm::vec3(0.f, 1.f, 0.f));
    engine::RaycastHit under;
    if (engine::Physics::Raycast(origin + glm::vec3(0.f, 5.f, 0.f), glm::vec3(0.f, -1.f, 0.f),
                                 under, 10.f, engine::LayerMask::Of(GameControl::kLayerPlatform)))
        frame = under.collider->transform()->rotation();
    const auto isFree = [&](const glm::vec3& p) {
        engine::RaycastHit hit;
        return engine::Physics::Raycast(p + glm::vec3(0.f, 5.f, 0.f), glm::vec3(0.f, -1.f, 0.f),
                                        hit, 10.f, mask) &&
               hit.collider->layer() == GameControl::kLayerPlatform;
    };
    for (int i = 1; i <= kNearestRings; ++i) {
        const float r = g * static_cast<float>(i);
        std::vector<glm::vec3> ring;
        for (int k = 0; k <= 2 * i; ++k) {
            const float z = r - g * static_cast<float>(k);
            ring.push_back({-r, 0.f, z});
            ring.push_back({r, 0.f, z});
        }
        for (int k = 1; k <= 2 * i - 1; ++k) {
            const float x = g * static_cast<float>(k - i);
            ring.push_back({x, 0.f, r});
            ring.push_back({x, 0.f, -r});
        }
        std::vector<glm::vec3> free;
        for (const glm::vec3& offset : ring) {
            const glm::vec3 p = origin + frame * offset;
            if (isFree(p)) free.push_back(p);
        }
        if (!free.empty())
            return free[static_cast<size_t>(
                engine::Random::Range(0, static_cast<int>(free.size())))];
    }
    return kNoBuildPoint;
}

std::vector<UnitTower*> BuildManager::GetTowerListDB() {
    return instance ? Live(instance->towerListDB) : std::vector<UnitTower*>{};
}

std::vector<UnitTower*> BuildManager::GetTowerList() {
    return instance ? Live(instance->towerList) : std::vector<UnitTower*>{};
}

int BuildManager::GetTowerListCount() {
    return instance ? static_cast<int>(instance->towerList.size()) : 0;
}

}  // namespace Tessik
