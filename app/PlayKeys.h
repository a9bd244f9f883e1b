// Desktop controls of a match until the in-match interface exists: a click selects a build
// tile or a tower (its range shows as a circle), keys 1 to 9 build the basic towers on the
// selected tiles, U upgrades and S sells the selected towers, Shift+1 to 6 combines them with an
// element (Light, Darkness, Water, Fire, Nature, Earth), Space calls the next wave, P pauses and
// resumes (each through the command queue). Selected tiles are outlined, and a status line shows
// lives, gold, wave and mana with the latest game message.
#pragma once
#include <string>

#include "engine/event/Event.h"
#include "engine/render/Drawable.h"

namespace Zorvat::App {

class PlayKeys : public engine::Drawable {
  public:
    PlayKeys() { order = 100; }
    void Awake() override;
    void OnDestroy() override;
    void Update() override;
    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

    // The status line as drawn, e.g. "Lives 10   Gold 250   Wave 0   Mana 0 + 1".
    static std::string StatusLine();
    const std::string& message() const { return message_; }

  private:
    engine::Event<std::string>::Token messageToken_ = 0;
    int answerToken_ = 0;
    std::string message_;
    double messageUntil_ = 0;  // real time, so messages fade while paused too
};

}  // namespace Zorvat::App
