// A bare match with a build manager, a selection control and platforms laid out by the test;
// touches come straight down from above, as a top-down camera would cast them.
#pragma once
#include <glm/gtc/quaternion.hpp>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "game/build/BuildManager.h"
#include "game/build/PlatformTD.h"
#include "game/build/SelectionControl.h"
#include "game/command/MatchCommands.h"
#include "game/core/ZorLogic.h"
#include "game/map/MapData.h"
#include "game/towers/UnitTower.h"
#include "tests/game/MatchFixture.h"

class BuildFixture : public MatchFixture {
  protected:
    // A platform as the match scene makes one: a box of its tiles under the build manager.
    static engine::GameObject* MakePlatform(const Zorvat::MapPlatform& p,
                                            engine::Transform* parent = nullptr) {
        auto* go = engine::GameObject::Create("Platform", parent);
        go->layer = Tessik::GameControl::kLayerPlatform;
        go->transform().SetPosition(p.centre);
        go->transform().SetRotation(glm::angleAxis(glm::radians(p.yaw), glm::vec3(0, 1, 0)));
        go->transform().SetLocalScale({p.columns * 1.5f, 1.f, p.rows * 1.5f});
        go->AddComponent<engine::BoxCollider>()->size = {1.f, 0.2f, 1.f};
        go->AddComponent<Tessik::PlatformTD>();
        return go;
    }

    void BootBuild(std::vector<Zorvat::MapPlatform> platforms, float gridSize = 1.5f) {
        sceneExtras = [this, platforms, gridSize] {
            auto* bm = engine::GameObject::Create("BuildManager");
            manager = bm->AddComponent<Tessik::BuildManager>();
            manager->autoSearchForPlatform = true;
            manager->gridSize = gridSize;
            for (const auto& p : platforms) MakePlatform(p, &bm->transform());
            engine::GameObject::Create("SelectionControl")
                ->AddComponent<Zorvat::SelectionControl>();
            manager->Init();
            for (const auto& p : manager->buildPlatforms) p->Init();
        };
        Boot();
    }

    static Zorvat::CursorDownInfo Tap(const glm::vec3& ground) {
        return Zorvat::SelectionControl::OnCursorDownRay(ground + glm::vec3(0, 50, 0),
                                                         glm::vec3(0, -1, 0));
    }
    static void SetGold(int gold) { Tessik::ResourceManager::SetResourceVal({gold}); }
    static std::vector<glm::vec3> Points() { return Zorvat::SelectionControl::GetBuildPointList(); }

    // Builds type `id` on the picked points through the build command, as the build panel
    // does; the selection follows its answer. Returns the refusal, or "". Every element is
    // owned: these tests are about gold, points and the selection, not the buttons' rule.
    static std::string BuildOnPicked(int id) {
        for (int e = 0; e < 6; ++e)
            if (Zorvat::ZorLogic::GetPlayerElementProgress(e) < 1) Zorvat::ZorLogic::GainElement(e);
        std::vector<std::pair<float, float>> points;
        for (const glm::vec3& p : Points()) points.emplace_back(p.x, p.z);
        Zorvat::MatchCommands::Install();
        return engine::CommandQueue::ApplyNow(Zorvat::MatchCommands::Build(id, points), 1)
            .value("reason", "");
    }

    Tessik::BuildManager* manager = nullptr;
};
