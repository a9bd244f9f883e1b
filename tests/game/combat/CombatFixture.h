// Shared fixture for the combat tests: units on fresh engine objects in a Grove match started
// as the program starts one (so its damage-type matrix is the match's), the engine log cleared,
// developer mode off.
#pragma once
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "game/combat/Unit.h"
#include "game/content/MatchSession.h"
#include "game/core/MatchReset.h"
#include "game/core/ZorMode.h"

namespace combat_test {

class CombatFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        Zorvat::MatchChoice c;
        c.seed = 4242;
        ASSERT_TRUE(Zorvat::MatchSession::Start(c));
        engine::Log::Clear();
    }
    void TearDown() override {
        engine::Engine::Reset();
        engine::Log::Clear();
        Zorvat::ResetMatchStatics();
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
