#include "game/bot/TowerModel.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>

#include "game/catalogue/IElementTower.h"
#include "game/catalogue/TowerUtility.h"
#include "game/core/ZorLogic.h"

namespace Zorvat {
namespace {
using Type = TowerModel::Type;
using Assets::TowerDefinitions::TowerUtility;
constexpr float kGameUnitsPerMetre = 64.5f;

// The catalogue entry of a type, looked up once per type: the card never changes in a match.
// A table by type, since the planner reads the cards thousands of times a think.
const Assets::TowerDefinitions::IElementTower& Entry(Type type) {
    using Card = std::shared_ptr<Assets::TowerDefinitions::IElementTower>;
    static std::array<Card, Assets::TowerDefinitions::kTowerTypeCount> entries;
    const auto index = static_cast<size_t>(type);
    if (index >= entries.size()) {
        static std::map<Type, Card> others;  // never for the game's own types
        auto& entry = others[type];
        if (!entry) entry = TowerUtility::GetTowerByType(type);
        return *entry;
    }
    auto& entry = entries[index];
    if (!entry) entry = TowerUtility::GetTowerByType(type);
    return *entry;
}

const Assets::TowerDefinitions::LevelStat* Level(Type type, int level) {
    const auto& stats = Entry(type).LevelStats();
    for (const auto& s : stats)
        if (s.Level == level) return &s;
    return nullptr;
}

// How much more than its card's damage per second a tower deals to a wave walking in file:
// what its ability text promises, weighed roughly (splash hits the creeps behind the
// target, a burn keeps hurting, a streak grows on the same creep).
float MechanicFactor(Type type) {
    switch (type) {
        case Type::Arrow:
            return 1.f;
        case Type::Cannon:
            return 1.2f;
        case Type::Water:
            return 2.0f;
        case Type::Fire:
            return 4.5f;
        case Type::Nature:
            return 1.4f;
        case Type::Earth:
            return 7.0f;
        case Type::Light:
            return 1.4f;
        case Type::Darkness:
            return 1.15f;
        case Type::Periodic:
            return 3.0f;
        case Type::Vapor:
            return 4.0f;
        case Type::Geyser:
            return 2.2f;
        case Type::Ice:
            return 3.0f;
        case Type::Poison:
            return 3.0f;
        case Type::Flame:
            return 3.0f;
        case Type::Electricity:
            return 3.0f;
        case Type::Magic:
            return 1.3f;
        case Type::Mushroom:
            return 3.5f;
        case Type::Life:
            return 1.f;
        case Type::Disease:
            return 1.8f;
        case Type::Atom:
            return 3.0f;
        case Type::Gunpowder:
            return 10.0f;
        case Type::Impulse:
            return 1.3f;
        case Type::Haste:
            return 2.6f;
        case Type::Ephemeral:
            return 0.55f;
        case Type::Tidal:
            return 3.0f;
        case Type::Polar:
            return 1.5f;
        case Type::Muck:
            return 3.0f;
        case Type::Hail:
            return 1.7f;
        case Type::Quake:
            return 2.5f;
        case Type::Nova:
            return 1.f;
        case Type::Jinx:
            return 1.3f;
        case Type::Money:
            return 1.f;
        case Type::FlameThrower:
            return 3.5f;
        case Type::Runic:
            return 3.0f;
        case Type::Incantation:
            return 2.5f;
        case Type::Obliteration:
            return 4.0f;
        case Type::Laser:
            return 0.65f;
        default:
            return 1.f;
    }
}

// Towers whose card shows no hit damage but a damage over time in an area.
float AreaDps(Type type, float abilityDamage) {
    switch (type) {
        case Type::Windstorm:
            return abilityDamage * 3.f;
        case Type::Corrosion:
            return abilityDamage * 4.f;
        case Type::Flooding:
            return abilityDamage * 6.f;
        case Type::Roots:
            return abilityDamage * 4.f;
        default:
            return 0.f;
    }
}
}  // namespace

float TowerModel::Dps(Type type, int level) {
    const auto* s = Level(type, level);
    if (!s) return 0.f;
    const auto& e = Entry(type);
    if (s->Damage <= 0.f) return AreaDps(type, s->AbilityDamage);
    return s->Damage / std::max(e.CoolDown(), 0.05f) * MechanicFactor(type);
}

float TowerModel::Shot(Type type, int level) {
    const auto* s = Level(type, level);
    // Darkness passes a kill's excess damage on: count half of it as kept.
    const float keep = type == Type::Darkness ? 0.5f : 1.f;
    return s ? s->Damage * keep : 0.f;
}

int TowerModel::DamageType(Type type) {
    return Entry(type).DamageType();
}
float TowerModel::Range(Type type) {
    // Magic's reach shrinks with every shot down to its minimum, where it stays while it
    // keeps firing: count it a little above the minimum.
    if (type == Type::Magic) return (Entry(type).MinRange() + 150.f) / kGameUnitsPerMetre;
    return Entry(type).Range() / kGameUnitsPerMetre;
}
float TowerModel::MinRange(Type type) {
    // The catalogue's minimum range is where Magic's shrinking reach stops, not a blind zone.
    (void)type;
    return 0.f;
}
int TowerModel::MaxLevel(Type type) {
    int top = 0;
    for (const auto& s : Entry(type).LevelStats()) top = std::max(top, s.Level);
    return top;
}
std::vector<int> TowerModel::Elements(Type type) {
    return Entry(type).ElementList();
}
int TowerModel::Cost(Type type, int level) {
    return TowerUtility::GetCost(level, type);
}
int TowerModel::Value(Type type, int level) {
    return TowerUtility::GetSellValue(level, type);
}
bool TowerModel::IsSupport(Type type) {
    return type == Type::Well || type == Type::Blacksmith || type == Type::Trickery;
}
bool TowerModel::Buffable(Type type) {
    return !IsSupport(type) && type != Type::Arrow && type != Type::Cannon;
}
float TowerModel::BuffFactor(Type type, int level) {
    const auto* s = Level(type, level);
    if (!s) return 1.f;
    if (type == Type::Blacksmith) return 1.f + s->BuffMultiplier;
    if (type == Type::Well) return 1.f / std::max(0.2f, 1.f - s->BuffMultiplier);
    return 1.f;
}
Type TowerModel::Combined(std::vector<int> elements) {
    return ZorLogic::GetTowerType(elements);
}

}  // namespace Zorvat
