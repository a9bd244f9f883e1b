// A real map scene with the whole interface, headless: widgets are found by name under the
// canvas and clicked; map taps and keys arrive as SDL events at the start of a frame, as the
// window's would.
#pragma once
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/content/MatchSceneBuilder.h"
#include "game/content/MatchSession.h"
#include "game/map/MapData.h"
#include "game/ui/match/UIMainControl.h"
#include "tests/SdlEvents.h"
#include "tests/game/MatchFixture.h"

class UIFixture : public MatchFixture {
  protected:
    std::vector<SDL_Event> queued;

    // A window match as the program starts one, on `map` with the choice's settings.
    void BootInterface(Zorvat::MatchChoice choice = {}, int map = 0) {
        choice.mapIndex = map;
        choice.withInterface = true;
        choice.difficulty = static_cast<int>(Zorvat::_Difficulty::VeryHard);
        choice.seed = 12345;
        std::string error;
        ASSERT_TRUE(Zorvat::MatchSession::Start(choice, &error)) << error;
        engine::Engine::pollInput = [this] {
            for (const SDL_Event& e : queued) engine::Input::HandleEvent(e);
            queued.clear();
        };
        Frames(1);
        ASSERT_NE(ZORVAT_UI::UIMainControl::instance, nullptr);
    }
    void TearDown() override {
        engine::Engine::pollInput = nullptr;
        MatchFixture::TearDown();
    }

    static engine::GameObject* Canvas() { return ZORVAT_UI::UIMainControl::instance->gameObject(); }
    static engine::GameObject* W(const std::string& name) {
        return engine::ui::Find(Canvas(), name);
    }
    static engine::GameObject* W(const std::string& parent, const std::string& name) {
        return engine::ui::Find(W(parent), name);
    }
    // Clicks a widget as the pointer would, then runs a frame.
    static bool Click(engine::GameObject* g) {
        const bool took = engine::ui::Click(g);
        Frames(1);
        return took;
    }
    static std::string Read(engine::GameObject* g) {
        if (auto* t = g ? g->GetComponent<engine::ui::Text>() : nullptr) return t->PlainText();
        return engine::ui::ReadText(g);
    }
    static bool Shown(engine::GameObject* g) { return engine::ui::IsShown(g); }

    void Frame(std::vector<SDL_Event> events) {
        queued = std::move(events);
        Frames(1);
    }
    void PressAt(glm::vec2 p) {
        Frame({TestEvents::Motion(p), TestEvents::Button(SDL_MOUSEBUTTONDOWN, p)});
    }
    void ReleaseAt(glm::vec2 p) {
        Frame({TestEvents::Motion(p), TestEvents::Button(SDL_MOUSEBUTTONUP, p)});
    }
    // A quick tap at a screen point.
    void TapAt(glm::vec2 p) {
        PressAt(p);
        ReleaseAt(p);
    }
    void Key(SDL_Keycode k) {
        Frame({TestEvents::Key(SDL_KEYDOWN, k), TestEvents::Key(SDL_KEYUP, k)});
    }
    static glm::vec2 ScreenOf(const glm::vec3& world) {
        return engine::Camera::main->WorldToScreen(world);
    }
    // A tile centre of the map's platforms, on screen and clear of the interface.
    static glm::vec3 Tile(size_t i) {
        static const auto map = Zorvat::MapData::Load("grove", nullptr);
        return map->AllTileCenters().at(i);
    }
};
