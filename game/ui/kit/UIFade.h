// Fading a canvas group in or out in real time, so panels still fade while the game is paused.
// The fades run as routines of a host component (the match's interface controller); without
// an active host they happen at once.
#pragma once
#include <cstdint>
#include <unordered_map>

#include "engine/core/Ref.h"
#include "engine/routine/Routine.h"

namespace engine {
class Component;
class GameObject;
namespace ui {
class CanvasGroup;
}
}  // namespace engine

namespace ZORVAT_UI {

class UIFade {
  public:
    // Fades `group` out; `obj` (when given) is deactivated at the end.
    static void Out(engine::ui::CanvasGroup* group, float duration, engine::GameObject* obj);
    // Activates `obj` (when given) and fades `group` in.
    static void In(engine::ui::CanvasGroup* group, float duration, engine::GameObject* obj);

    static void SetHost(engine::Component* host);
    // Only the current host gives the fades up; they all end with it.
    static void ReleaseHost(engine::Component* host);

  private:
    static engine::Routine FadeRoutine(engine::Ref<engine::ui::CanvasGroup> group, float duration,
                                       engine::Ref<engine::GameObject> obj, bool in);

    static inline engine::Component* host_ = nullptr;
    static inline std::unordered_map<const engine::ui::CanvasGroup*, uint64_t> fadeInSerial_;
};

}  // namespace ZORVAT_UI
