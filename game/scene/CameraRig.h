// The game's camera rig: owns the main camera and moves it over the map. Drag with the pointer
// (or arrow keys) to pan, wheel or +/- to zoom, Q/E to turn; always inside the map's camera
// bounds. The home view frames the whole map (its path and build tiles) at the screen's size;
// it is where a match starts, and it follows a resized window until the player moves the view.
// Runs on real time, so the view still moves while the game is paused.
#pragma once
#include <functional>
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Camera.h"
#include "game/map/MapData.h"
#include "game/types/SceneSingleton.h"

namespace Zorvat {

class CameraRig : public engine::Component, public Zorvat::SceneSingleton<CameraRig> {
  public:
    CameraRig() = default;
    explicit CameraRig(const MapCameraBounds& b) { SetBounds(b); }

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    // New bounds; the view goes to their start position.
    void SetBounds(const MapCameraBounds& b);
    // Puts the camera where focus, zoom, yaw and pitch say, after clamping them.
    void Apply();
    // The points the home view keeps on screen (the map's path and tiles).
    void SetFramePoints(std::vector<glm::vec3> points);
    // Goes to the home view: the map's start turn and pitch, near enough to show every frame
    // point inside the screen's margins (clear of the HUD's top bar).
    void FrameMap();
    // Whether the view is still where FrameMap put it.
    bool AtHome() const;

    // Horizontal forward direction of the camera, normalised. Other code reads this to face
    // things towards the viewer.
    glm::vec3 camDir{0.f, 0.f, 1.f};

    engine::Camera camera;
    MapCameraBounds bounds;
    glm::vec3 focus{0.f};  // ground point the camera looks at
    float zoom = 50.f;     // distance from the focus
    float yaw = 0.f;       // degrees; 0 looks along +z
    float pitch = 55.f;    // degrees below the horizon

    float dragDeadZone = 10.f;   // pixels a press may wander and still be a tap
    float keyPanSpeed = 0.8f;    // zoom distances per second
    float wheelZoomStep = 0.1f;  // share of the distance per wheel notch
    float keyZoomSpeed = 1.0f;   // share of the distance per second
    float turnSpeed = 90.f;      // degrees per second

    // True once the current press has moved past the dead zone, until the next press: a tap
    // handler reading it on the release frame can tell a drag from a tap.
    bool dragging() const { return dragging_; }

    // When set and true at a press (the pointer is over a panel), that press does not pan.
    static inline std::function<bool()> pointerBlocked;

  private:
    void HandleDrag();
    void ApplyUnclamped();
    void HandleKeys(float dt);

    bool pressed_ = false;
    bool dragging_ = false;
    glm::vec2 pressStart_{0.f};
    glm::vec3 grab_{0.f};  // ground point held under the pointer while dragging
    bool hasGrab_ = false;
    std::vector<glm::vec3> framePoints_;
    glm::vec2 framedFor_{0.f};  // the screen size the home view was made for
    glm::vec3 homeFocus_{0.f};
    float homeZoom_ = 0.f, homeYaw_ = 0.f;
};

}  // namespace Zorvat
