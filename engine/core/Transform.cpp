#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

// The same arithmetic as walking the parents on every read (parent position + parent rotation
// * (parent scale * local position)), so cached values are bit for bit what a fresh walk gives.
void Transform::RefreshPosition() const {
    if (!parent_) {
        worldPosition_ = localPosition_;
    } else {
        if (offsetDirty_) {
            offset_ = parent_->rotation() * (parent_->localScale_ * localPosition_);
            offsetDirty_ = false;
        }
        worldPosition_ = parent_->position() + offset_;
    }
    positionDirty_ = false;
    Unsettle();
}

void Transform::RefreshRotation() const {
    worldRotation_ = parent_ ? parent_->rotation() * localRotation_ : localRotation_;
    rotationDirty_ = false;
}

bool Transform::MarkDescendants(bool turned) {
    if (!turned && movedBelow_) return false;
    bool watched = false;
    for (Transform* c : children_) {
        c->positionDirty_ = true;
        if (c->watched_) {
            ++watchedMoves_;
            watched = true;
        }
        if (turned) c->rotationDirty_ = c->offsetDirty_ = true;
        if (!c->children_.empty() && c->MarkDescendants(turned)) watched = true;
    }
    movedBelow_ = !watched;
    return watched;
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = q;
    rotationDirty_ = true;
    MarkDescendants(true);
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    // Scale moves the children (their offsets change), not this node.
    for (Transform* c : children_) c->offsetDirty_ = true;
    MarkDescendants(false);
}

void Transform::SetPositionUnderParent(const glm::vec3& p) {
    glm::vec3 rel = glm::inverse(parent_->rotation()) * (p - parent_->position());
    const glm::vec3 s = parent_->localScale_;
    SetLocalPosition(
        {s.x != 0 ? rel.x / s.x : 0.f, s.y != 0 ? rel.y / s.y : 0.f, s.z != 0 ? rel.z / s.z : 0.f});
}

void Transform::SetRotation(const glm::quat& q) {
    SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const {
    return glm::degrees(glm::eulerAngles(rotation()));
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(glm::quat(glm::radians(degrees)));
}

void Transform::LookAt(const glm::vec3& target) {
    glm::vec3 d = target - position();
    if (glm::dot(d, d) < 1e-12f) return;
    d = glm::normalize(d);
    glm::vec3 up(0, 1, 0);
    if (std::abs(glm::dot(d, up)) > 0.9999f) up = glm::vec3(0, 0, 1);
    // quatLookAt looks down -z; our forward is +z.
    SetRotation(glm::quatLookAt(-d, up));
}

void Transform::Rotate(const glm::vec3& eulerDegrees) {
    SetLocalRotation(localRotation_ * glm::quat(glm::radians(eulerDegrees)));
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == parent_ || parent == this) return;
    const glm::vec3 wp = position();
    const glm::quat wr = rotation();
    if (parent_) {
        // A node is among its parent's children once: taken out where it is found.
        auto& sib = parent_->children_;
        if (const auto at = std::find(sib.begin(), sib.end(), this); at != sib.end()) sib.erase(at);
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    // The new parent and its ancestors now hold this node's subtree, marked or not.
    Unsettle();
    // The world transform hangs on another parent now.
    positionDirty_ = rotationDirty_ = offsetDirty_ = true;
    if (watched_) ++watchedMoves_;
    MarkDescendants(true);
    owner_->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
    }
}

void Transform::SetAsLastSibling() {
    if (!parent_) return;
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    sib.push_back(this);
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children_)
        if (c->gameObject()->name == name) return c;
    return nullptr;
}

}  // namespace engine
