// Four pointer callbacks on a widget's object: enter and exit with the object, down and up with
// the object and the pointer id.
#pragma once
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/ui/PointerHandler.h"

namespace ZORVAT_UI {

class UIItemCallback : public engine::ui::PointerHandler {
  public:
    using ObjCB = std::function<void(engine::GameObject*)>;
    using PointerCB = std::function<void(engine::GameObject*, int)>;
    ObjCB enterCB, exitCB;
    PointerCB downCB, upCB;

    void SetEnterCallback(ObjCB cb) { enterCB = std::move(cb); }
    void SetExitCallback(ObjCB cb) { exitCB = std::move(cb); }
    void SetDownCallback(PointerCB cb) { downCB = std::move(cb); }
    void SetUpCallback(PointerCB cb) { upCB = std::move(cb); }

    void OnPointerEnter(const engine::ui::PointerEvent&) override {
        if (enterCB) enterCB(gameObject());
    }
    void OnPointerExit(const engine::ui::PointerEvent&) override {
        if (exitCB) exitCB(gameObject());
    }
    void OnPointerDown(const engine::ui::PointerEvent& e) override {
        if (downCB) downCB(gameObject(), e.pointerId);
    }
    void OnPointerUp(const engine::ui::PointerEvent& e) override {
        if (upCB) upCB(gameObject(), e.pointerId);
    }
};

}  // namespace ZORVAT_UI
