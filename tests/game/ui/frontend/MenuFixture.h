// The main menu scene headless, started as the program starts it: widgets are found by name
// under the menu's canvas, clicked and read.
#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/FrontEnd.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/log/Log.h"
#include "engine/random/Random.h"
#include "engine/storage/Store.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/core/MatchReset.h"
#include "game/meta/AchievementManager.h"
#include "game/meta/ZorLeaderBoard.h"
#include "game/ui/frontend/FrontEndSceneControl.h"
#include "game/ui/frontend/UIM_Play2.h"

class MenuFixture : public ::testing::Test {
  protected:
    static void ResetAll() {
        engine::Engine::Reset();
        engine::Log::Clear();
        engine::Store::UseMemory();
        engine::Random::InitState(7);
        Zorvat::ResetMatchStatics();
        Zorvat::ZorLeaderBoard::ResetState();
        Zorvat::AchievementManager::ResetState();
        ZORVAT_UI::UIM_Play2::ResetChoices();
    }
    void SetUp() override { ResetAll(); }
    void TearDown() override { ResetAll(); }

    // Opens the main menu as `zorvat` does with no options (a name already set unless told).
    void OpenMenu(bool nameSet = true) {
        if (nameSet) Zorvat::ZorLeaderBoard::SetName("Tester");
        Zorvat::App::Options o;
        o.noTutorials = true;  // the tips have tests of their own
        Zorvat::App::PrepareFrontEnd(o, 7);
        ASSERT_TRUE(engine::SceneManager::LoadSceneNow(ZORVAT_UI::kMainMenuScene));
        Frames(30);  // the menu's first frame, then the panel's fade
    }
    static void Frames(int n) { engine::Engine::StepHeadless(n); }

    static engine::GameObject* Canvas() {
        return engine::ui::Canvas::all.empty() ? nullptr
                                               : engine::ui::Canvas::all.front()->gameObject();
    }
    static engine::GameObject* W(const std::string& name) {
        return engine::ui::Find(Canvas(), name);
    }
    static engine::GameObject* W(const std::string& parent, const std::string& name) {
        return engine::ui::Find(W(parent), name);
    }
    // Clicks as the pointer does, then lets the panels fade.
    static bool Click(engine::GameObject* g, int frames = 20) {
        const bool took = engine::ui::Click(g);
        Frames(frames);
        return took;
    }
    static std::string Read(engine::GameObject* g) {
        if (auto* t = g ? g->GetComponent<engine::ui::Text>() : nullptr) return t->PlainText();
        return engine::ui::ReadText(g);
    }
    static bool Shown(engine::GameObject* g) { return engine::ui::IsShown(g); }
    static bool Logged(const std::string& line) {
        for (const auto& l : engine::Log::Lines())
            if (l.text == line) return true;
        return false;
    }
};
