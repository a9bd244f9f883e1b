#include "engine/core/Transform.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"

namespace engine {

// The same arithmetic as walking the parents on every read, so cached values are bit for bit
// what a fresh walk gives.
void Transform::Refresh() const {
    if (!parent_) {
        worldPosition_ = localPosition_;
        worldRotation_ = localRotation_;
    } else {
        const glm::vec3 pp = parent_->position();
        const glm::quat pr = parent_->rotation();
        worldPosition_ = pp + pr * (parent_->localScale_ * localPosition_);
        worldRotation_ = pr * localRotation_;
    }
    dirty_ = false;
}

void Transform::MarkDirty() {
    // A clean node's children are clean too only if nothing above changed since; a node
    // already dirty has dirty children, so the walk stops there.
    if (dirty_) return;
    dirty_ = true;
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
    localPosition_ = p;
    MarkDirty();
}

void Transform::SetLocalRotation(const glm::quat& q) {
    localRotation_ = q;
    MarkDirty();
}

void Transform::SetLocalScale(const glm::vec3& s) {
    localScale_ = s;
    // Scale moves the children, not this node.
    for (Transform* c : children_) c->MarkDirty();
}

void Transform::SetPosition(const glm::vec3& p) {
    if (!parent_) {
        SetLocalPosition(p);
        return;
    }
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
        auto& sib = parent_->children_;
        sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
    }
    parent_ = parent;
    if (parent_) parent_->children_.push_back(this);
    MarkDirty();  // the world transform hangs on another parent now
    owner_->RefreshActiveInHierarchy();
    if (worldPositionStays) {
        SetPosition(wp);
        SetRotation(wr);
    }
}

Transform* Transform::Find(const std::string& name) const {
    for (Transform* c : children_)
        if (c->gameObject()->name == name) return c;
    return nullptr;
}

}  // namespace engine
