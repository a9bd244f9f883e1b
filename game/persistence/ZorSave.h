// The saved match in the key-value store. So far: whether one exists and clearing it; saving
// and resuming come with the match-save rules.
#pragma once
#include "engine/event/Event.h"

namespace Zorvat {

class ZorSave {
public:
    static inline engine::Event<> onLoadE;
    static bool SaveExist();
    static void ClearSave();
    // Resumes the saved match; returns false when there is none.
    static bool Load();
};

}  // namespace Zorvat
