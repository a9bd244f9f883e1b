// The desktop keys of the match interface; each presses the panel button it stands for, so a
// key does exactly what a tap does (the buttons' tooltips name them): 1-9 build, U upgrade,
// S sell, Shift+1-6 combine, M summon panel, Space next wave, F fast-forward, W wave details,
// L all waves, P pause. Escape is the back key (UIInput).
#pragma once
#include "engine/core/Component.h"

namespace ZORVAT_UI {

class UIHotkeys : public engine::Component {
  public:
    void Update() override;
};

}  // namespace ZORVAT_UI
