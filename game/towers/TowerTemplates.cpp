#include "game/towers/TowerTemplates.h"

#include <array>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/SphereCollider.h"
#include "game/catalogue/ZorTowerSetup.h"
#include "game/towers/TowerView.h"
#include "game/towers/UnitTower.h"

namespace Zorvat {
namespace {
using Assets::TowerDefinitions::_TowerType;

constexpr std::array<_TowerType, 9> kBuildOrder = {
    _TowerType::Arrow, _TowerType::Cannon,   _TowerType::Water,
    _TowerType::Fire,  _TowerType::Nature,   _TowerType::Earth,
    _TowerType::Light, _TowerType::Darkness, _TowerType::Periodic};
}  // namespace

_TowerType BuildIDType(int buildID) {
    return kBuildOrder.at(static_cast<size_t>(buildID));
}

std::vector<const engine::ObjectTemplate*> RegisterTowerTemplates() {
    std::vector<const engine::ObjectTemplate*> out;
    for (const _TowerType type : kBuildOrder) {
        const std::string name = "Tower_" + std::string(TowerTypeName(type));
        out.push_back(engine::Templates::Register(name, [type](engine::GameObject& g) {
            auto* tower = g.AddComponent<UnitTower>();
            tower->type = type;
            tower->level = 1;
            Assets::TowerDefinitions::ZorTowerSetup::GetTowerStats(*tower);
            auto* collider = g.AddComponent<engine::SphereCollider>();
            collider->center = {0.f, 0.5f, 0.f};
            collider->radius = kTowerColliderRadius;
            g.AddComponent<TowerView>();
        }));
    }
    return out;
}

}  // namespace Zorvat
