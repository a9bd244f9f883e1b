// Desktop hotkeys of a match until the in-match interface exists: Space calls the next wave,
// P pauses and resumes.
#pragma once
#include "engine/core/Component.h"

namespace Zorvat::App {

class PlayKeys : public engine::Component {
public:
    void Update() override;
};

}  // namespace Zorvat::App
