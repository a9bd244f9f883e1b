// A floating text on the map (the bounty of a killed creep): a world position moved by a small
// random amount, the text and an optional colour. Making one raises onTextOverlayE.
#pragma once
#include <glm/glm.hpp>
#include <string>

#include "engine/event/Event.h"
#include "engine/render/Color.h"

namespace ZORVAT_UI {

class TextOverlay {
  public:
    using TextOverlayHandler = engine::Event<TextOverlay>::Handler;
    static inline engine::Event<TextOverlay> onTextOverlayE;

    glm::vec3 pos{0.f};
    std::string msg;
    engine::Color color;
    bool useColor = false;

    TextOverlay(glm::vec3 p, std::string m);
    TextOverlay(glm::vec3 p, std::string m, engine::Color c);

  private:
    void Raise();
};

}  // namespace ZORVAT_UI
