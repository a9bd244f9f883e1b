// Moves its object in a straight line towards a destination at a fixed speed, once per frame in
// game time. The game hands it one waypoint at a time, so no navigation mesh is involved.
#pragma once
#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class NavAgent : public Component {
  public:
    float speed = 3.5f;            // world units per second
    float angularSpeed = 120.f;    // degrees per second; 0 never turns
    float stoppingDistance = 0.f;  // arrives this far short of the destination
    bool updateRotation = true;    // turn the object to face where it moves (about the up axis)
    bool isStopped = false;        // keeps the path but does not move
    // Kept for the game's set-up; the agent moves at full speed at once and does not steer
    // around other agents.
    float acceleration = 8.f;
    float radius = 0.5f;
    int avoidancePriority = 50;

    // Starts a path to `target` (replacing any other).
    void SetDestination(const glm::vec3& target);
    // Drops the path: the agent stands still until the next destination.
    void ResetPath();
    // Moves the object to `pos` at once and drops the path.
    void Warp(const glm::vec3& pos);

    const glm::vec3& destination() const { return destination_; }
    bool hasPath() const { return hasPath_; }
    // Straight-line distance left to the destination; 0 without a path or once arrived.
    float remainingDistance() const;
    // World units per second while moving; zero once arrived, stopped or paused.
    const glm::vec3& velocity() const { return velocity_; }

    void Update() override;
    void OnDisable() override;

  private:
    // Only for an agent that turns (updateRotation, angularSpeed above 0).
    void FaceTowards(const glm::vec3& direction, float dt);

    glm::vec3 destination_{0.f};
    glm::vec3 velocity_{0.f};
    bool hasPath_ = false;
};

}  // namespace engine
