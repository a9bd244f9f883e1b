#include "game/scene/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/time/Time.h"

namespace Zorvat {
using engine::Input;

void CameraRig::Awake() {
    RegisterInstance();
    engine::Camera::main = &camera;
    Apply();
}

void CameraRig::OnDestroy() {
    UnregisterInstance();
    if (engine::Camera::main == &camera) engine::Camera::main = nullptr;
}

void CameraRig::SetBounds(const MapCameraBounds& b) {
    bounds = b;
    focus = {b.startFocus.x, 0.f, b.startFocus.y};
    zoom = b.startZoom;
    yaw = b.startYaw;
    pitch = b.startPitch;
    Apply();
}

void CameraRig::Apply() {
    focus.x = std::clamp(focus.x, bounds.min.x, bounds.max.x);
    focus.z = std::clamp(focus.z, bounds.min.y, bounds.max.y);
    focus.y = 0.f;
    zoom = std::clamp(zoom, bounds.minZoom, bounds.maxZoom);
    yaw = std::fmod(yaw, 360.f);
    if (yaw < 0.f) yaw += 360.f;
    pitch = std::clamp(pitch, 10.f, 89.f);
    const float y = glm::radians(yaw), p = glm::radians(pitch);
    camDir = {std::sin(y), 0.f, std::cos(y)};
    camera.target = focus;
    camera.position = focus - camDir * (zoom * std::cos(p)) + glm::vec3(0, zoom * std::sin(p), 0);
}

void CameraRig::Update() {
    HandleDrag();
    HandleKeys(engine::Time::unscaledDeltaTime);
    if (const float wheel = Input::wheelDelta(); wheel != 0.f)
        zoom *= std::pow(1.f - wheelZoomStep, wheel);
    Apply();
}

void CameraRig::HandleDrag() {
    const glm::vec2 pointer = Input::pointerPosition();
    if (Input::GetPointerDown(0)) {
        if (pointerBlocked && pointerBlocked()) {
            pressed_ = dragging_ = false;
            return;
        }
        pressed_ = true;
        dragging_ = false;
        pressStart_ = pointer;
        const auto g = camera.ScreenToGround(pointer);
        hasGrab_ = g.has_value();
        if (g) grab_ = *g;
    }
    if (!pressed_) return;
    if (!dragging_ && glm::distance(pointer, pressStart_) > dragDeadZone) dragging_ = true;
    if (dragging_ && hasGrab_) {
        // Move the view so the ground point grabbed at the press stays under the pointer.
        if (const auto now = camera.ScreenToGround(pointer)) {
            focus += grab_ - *now;
            Apply();
        }
    }
    if (!Input::GetPointer(0)) pressed_ = false;
}

void CameraRig::HandleKeys(float dt) {
    const glm::vec3 right(-camDir.z, 0.f, camDir.x);
    glm::vec3 pan(0.f);
    if (Input::GetKey(SDLK_UP)) pan += camDir;
    if (Input::GetKey(SDLK_DOWN)) pan -= camDir;
    if (Input::GetKey(SDLK_RIGHT)) pan += right;
    if (Input::GetKey(SDLK_LEFT)) pan -= right;
    focus += pan * (keyPanSpeed * zoom * dt);

    if (Input::GetKey(SDLK_PLUS) || Input::GetKey(SDLK_EQUALS) || Input::GetKey(SDLK_KP_PLUS))
        zoom *= std::max(0.f, 1.f - keyZoomSpeed * dt);
    if (Input::GetKey(SDLK_MINUS) || Input::GetKey(SDLK_KP_MINUS)) zoom *= 1.f + keyZoomSpeed * dt;

    if (Input::GetKey(SDLK_q)) yaw -= turnSpeed * dt;
    if (Input::GetKey(SDLK_e)) yaw += turnSpeed * dt;
}

}  // namespace Zorvat
