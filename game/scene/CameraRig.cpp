#include "game/scene/CameraRig.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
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
    ApplyUnclamped();
}

void CameraRig::SetFramePoints(std::vector<glm::vec3> points) {
    // Each point with a border around it, so the tiles' edges and the spawn ring show whole.
    constexpr float kBorder = 1.6f;
    framePoints_.clear();
    for (const glm::vec3& p : points)
        for (const glm::vec3 d :
             {glm::vec3(0.f), glm::vec3(kBorder, 0.f, 0.f), glm::vec3(-kBorder, 0.f, 0.f),
              glm::vec3(0.f, 0.f, kBorder), glm::vec3(0.f, 0.f, -kBorder)})
            framePoints_.push_back(p + d);
    FrameMap();
}

void CameraRig::FrameMap() {
    const engine::Renderer& r = engine::Renderer::current();
    camera.viewport = {static_cast<float>(r.width()), static_cast<float>(r.height())};
    framedFor_ = camera.viewport;
    yaw = bounds.startYaw;
    pitch = bounds.startPitch;
    if (framePoints_.empty() || camera.viewport.x < 1.f || camera.viewport.y < 1.f) {
        focus = {bounds.startFocus.x, 0.f, bounds.startFocus.y};
        zoom = bounds.startZoom;
    } else {
        const glm::vec2 size = camera.viewport;
        // Margins: the HUD's top bar, a little at the sides and the bottom.
        const glm::vec2 lo(size.x * 0.02f, size.y * 0.13f), hi(size.x * 0.98f, size.y * 0.97f);
        auto box = [&](glm::vec2* a, glm::vec2* b) {
            *a = glm::vec2(1e9f);
            *b = glm::vec2(-1e9f);
            const glm::mat4 vp = camera.ViewProjection();
            for (const glm::vec3& p : framePoints_) {
                const glm::vec2 s = engine::Camera::ToScreen(vp, camera.viewport, p);
                *a = glm::min(*a, s);
                *b = glm::max(*b, s);
            }
        };
        // Whether every point shows within the margins: the answer of the box above, found
        // sooner by stopping at the first point outside, tried first the next time (during the
        // halving it is nearly always the same point).
        size_t lastOutside = 0;
        auto fits = [&] {
            const glm::mat4 vp = camera.ViewProjection();
            auto outside = [&](size_t i) {
                const glm::vec2 s = engine::Camera::ToScreen(vp, camera.viewport, framePoints_[i]);
                return s.x < lo.x || s.y < lo.y || s.x > hi.x || s.y > hi.y;
            };
            if (outside(lastOutside)) return false;
            for (size_t i = 0; i < framePoints_.size(); ++i)
                if (i != lastOutside && outside(i)) {
                    lastOutside = i;
                    return false;
                }
            return true;
        };
        glm::vec3 mid(0.f);
        for (const glm::vec3& p : framePoints_) mid += p;
        focus = mid / static_cast<float>(framePoints_.size());
        focus.y = 0.f;
        // Nearest distance that still fits, found by halving; then the picture is centred in
        // the margins, and fitted once more.
        const float far = std::max(bounds.maxZoom, bounds.startZoom) * 3.f;
        for (int round = 0; round < 3; ++round) {
            float nearZ = 1.f, farZ = far, tried = -1.f;
            for (int i = 0; i < 30; ++i) {
                zoom = 0.5f * (nearZ + farZ);
                // The same distance as the last trial: the same answer, and so on to the end.
                if (zoom == tried) break;
                tried = zoom;
                ApplyUnclamped();
                (fits() ? farZ : nearZ) = zoom;
            }
            zoom = farZ;
            ApplyUnclamped();
            glm::vec2 a, b;
            box(&a, &b);
            const glm::vec2 off = (a + b) * 0.5f - (lo + hi) * 0.5f;
            const auto from = camera.ScreenToGround((lo + hi) * 0.5f);
            const auto to = camera.ScreenToGround((lo + hi) * 0.5f + off);
            if (from && to) focus += *to - *from;
            focus.y = 0.f;
        }
        // The home view is always allowed, whatever the map's zoom and pan limits say.
        bounds.maxZoom = std::max(bounds.maxZoom, zoom);
        bounds.minZoom = std::min(bounds.minZoom, zoom);
        bounds.min = glm::min(bounds.min, glm::vec2(focus.x, focus.z));
        bounds.max = glm::max(bounds.max, glm::vec2(focus.x, focus.z));
    }
    Apply();
    homeFocus_ = focus;
    homeZoom_ = zoom;
    homeYaw_ = yaw;
}

bool CameraRig::AtHome() const {
    return focus == homeFocus_ && zoom == homeZoom_ && yaw == homeYaw_;
}

void CameraRig::ApplyUnclamped() {
    const float y = glm::radians(yaw), p = glm::radians(pitch);
    camDir = {std::sin(y), 0.f, std::cos(y)};
    camera.target = focus;
    camera.position = focus - camDir * (zoom * std::cos(p)) + glm::vec3(0, zoom * std::sin(p), 0);
}

void CameraRig::Update() {
    // A window resized while the view is at home keeps the whole map in it.
    const engine::Renderer& r = engine::Renderer::current();
    const glm::vec2 screen(static_cast<float>(r.width()), static_cast<float>(r.height()));
    if (screen != framedFor_ && AtHome()) FrameMap();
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
