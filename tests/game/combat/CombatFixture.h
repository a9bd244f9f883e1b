// Shared fixture for the combat tests: units on fresh engine objects, the damage-type matrix
// loaded, the engine log cleared, developer mode off.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/catalogue/DamageTable.h"
#include "game/combat/Unit.h"
#include "game/core/MatchReset.h"
#include "game/core/ZorMode.h"

namespace combat_test {

class CombatFixture : public ::testing::Test {
  protected:
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    static void ResetAll() {
        engine::Engine::Reset();
        engine::Log::Clear();
        engine::Random::InitState(4242);
        Zorvat::ResetMatchStatics();
        Assets::TowerDefinitions::DamageTable::LoadTemplate();
    }

    // A unit component of kind T on a new active object at `pos` (world units).
    template <typename T = Zorvat::Unit>
    static T* Make(const std::string& name, glm::vec3 pos = {}) {
        auto* unit = engine::GameObject::Create(name)->AddComponent<T>();
        unit->unitName = name;
        unit->transform()->SetPosition(pos);
        return unit;
    }

    static std::vector<std::string> InfoLines() {
        std::vector<std::string> out;
        for (const auto& l : engine::Log::Lines())
            if (l.level == engine::LogLevel::Info) out.push_back(l.text);
        return out;
    }
    static std::vector<std::string> WarningLines() {
        std::vector<std::string> out;
        for (const auto& l : engine::Log::Lines())
            if (l.level == engine::LogLevel::Warning) out.push_back(l.text);
        return out;
    }

    static constexpr const char* kGrey = "<color=#808080ff>";
    static constexpr const char* kRed = "<color=#c80000ff>";
    static constexpr const char* kEnd = "</color>";
};

}  // namespace combat_test
