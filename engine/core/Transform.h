// Position, rotation and scale of a scene object, relative to its parent.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace engine {

class GameObject;

class Transform {
  public:
    explicit Transform(GameObject* owner) : owner_(owner) {}
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject* gameObject() const { return owner_; }
    Transform* parent() const { return parent_; }
    const std::vector<Transform*>& children() const { return children_; }

    // Read here, written through the setters below, which keep the cached world transform of
    // this node and its children in step.
    const glm::vec3& localPosition = localPosition_;
    const glm::quat& localRotation = localRotation_;
    const glm::vec3& localScale = localScale_;
    void SetLocalPosition(const glm::vec3& p) {
        localPosition_ = p;
        positionDirty_ = offsetDirty_ = true;
        if (watched_) ++watchedMoves_;
        if (!children_.empty()) MarkDescendants(false);
    }
    void SetLocalRotation(const glm::quat& q);
    void SetLocalScale(const glm::vec3& s);

    // World position and rotation, cached until this node or a parent changes.
    glm::vec3 position() const {
        if (positionDirty_) RefreshPosition();
        return worldPosition_;
    }
    glm::quat rotation() const {
        if (rotationDirty_) RefreshRotation();
        return worldRotation_;
    }
    void SetPosition(const glm::vec3& p) {
        if (parent_)
            SetPositionUnderParent(p);
        else
            SetLocalPosition(p);
    }
    void SetRotation(const glm::quat& q);
    glm::vec3 eulerAngles() const;  // degrees
    void SetEulerAngles(const glm::vec3& degrees);

    glm::vec3 forward() const { return rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 right() const { return rotation() * glm::vec3(1, 0, 0); }
    glm::vec3 up() const { return rotation() * glm::vec3(0, 1, 0); }
    void LookAt(const glm::vec3& target);
    void Rotate(const glm::vec3& eulerDegrees);  // in local space

    // Keeps the world position and rotation by default, as the object pool expects.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    // Moves this to the end of its parent's children: drawn over its siblings.
    void SetAsLastSibling();
    Transform* Find(const std::string& name) const;  // direct child by name

    // Watched nodes count their world moves in one counter, so that what is worked out from
    // their positions (a count of neighbours) can be kept until one of them moves.
    void SetWatched(bool on) {
        watched_ = on;
        if (on) Unsettle();
    }
    static uint64_t WatchedMoves() { return watchedMoves_; }

  private:
    friend class GameObject;
    friend class Scene;
    void RefreshPosition() const;
    void SetPositionUnderParent(const glm::vec3& p);
    void RefreshRotation() const;
    // Every node under this one: moved, and when `turned` also turned. Returns whether one of
    // them is watched.
    bool MarkDescendants(bool turned);
    // This node's ancestors may no longer all hold movedBelow_.
    void Unsettle() const {
        for (const Transform* a = parent_; a && a->movedBelow_; a = a->parent_)
            a->movedBelow_ = false;
    }

    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.f};
    glm::quat localRotation_{1.f, 0.f, 0.f, 0.f};
    glm::vec3 localScale_{1.f};
    // World position = parent's world position + offset_, the offset being the parent's world
    // rotation applied to its scale times the local position: a parent that only moves leaves
    // the offset as it is. The identity below is right for a fresh root.
    mutable glm::vec3 worldPosition_{0.f};
    mutable glm::quat worldRotation_{1.f, 0.f, 0.f, 0.f};
    mutable glm::vec3 offset_{0.f};
    mutable bool positionDirty_ = false;
    mutable bool rotationDirty_ = false;
    mutable bool offsetDirty_ = true;
    bool watched_ = false;
    // Every node under this one is marked moved and none is watched: marking them again would
    // change nothing. A node whose children nobody reads (nothing draws them) moves without
    // visiting them.
    mutable bool movedBelow_ = false;
    static inline uint64_t watchedMoves_ = 0;
};

}  // namespace engine
