/*
 * Resolves anchors, pivot and size into rectangles, walking the widget tree from the top down.
 * Layout computes a node's own rectangle first, because a layout group then places the children
 * inside it, and only after that do the children lay themselves out. The results stay in the node
 * until the next pass.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

void RectTransform::SetAnchor(glm::vec2 anchorAndPivot, glm::vec2 position, glm::vec2 size) {
    anchorMin = anchorMax = pivot = anchorAndPivot;
    anchoredPosition = position;
    sizeDelta = size;
}

// Equal insets of 4 in a parent 100 wide give a size delta of -8, so a width of 92. Uneven insets
// move the centre by half their difference.
void RectTransform::Stretch(glm::vec2 insetMin, glm::vec2 insetMax) {
    anchorMin = glm::vec2(0.f);
    anchorMax = glm::vec2(1.f);
    pivot = glm::vec2(0.5f);
    sizeDelta = -(insetMin + insetMax);
    anchoredPosition = (insetMin - insetMax) * 0.5f;
}

RectTransform* RectTransform::Parent() const {
    Transform* p = gameObject()->transform().parent();
    return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

void RectTransform::Children(std::vector<RectTransform*>& out) const {
    for (Transform* c : gameObject()->transform().children())
        if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) out.push_back(rt);
}

void RectTransform::Layout(const Rect& parentLocal, glm::vec2 offset, glm::vec2 scale) {
    const glm::vec2 a0 = parentLocal.min + anchorMin * parentLocal.size;
    const glm::vec2 a1 = parentLocal.min + anchorMax * parentLocal.size;
    // Insets larger than the parent end in an empty rectangle, not a negative size.
    const glm::vec2 size = glm::max(a1 - a0 + sizeDelta, glm::vec2(0.f));
    const glm::vec2 pivotPoint = a0 + (a1 - a0) * pivot + anchoredPosition;
    localRect = {pivotPoint - pivot * size, size};

    // Own scale about the pivot: p -> pivot + (p - pivot) * s, then the parent's mapping.
    const glm::vec2 s(transform()->localScale.x, transform()->localScale.y);
    const glm::vec2 nodeScale = scale * s;
    // Keeps the pivot point fixed under the node's own scale: with pivot 50, scale 2 and an
    // identity parent the offset is -50, and 50 still maps to 50.
    const glm::vec2 nodeOffset = offset + scale * (pivotPoint - pivotPoint * s);
    worldScale = nodeScale;
    worldRect = {nodeOffset + localRect.min * nodeScale, localRect.size * nodeScale};

    thread_local std::vector<RectTransform*> kids;
    // The recursion shares one vector as a stack: each level appends its children after `mark` and
    // cuts back to it at the end. Deeper calls may reallocate it, so entries are read by index.
    const size_t mark = kids.size();
    Children(kids);
    if (layout) layout->Arrange(*this, kids.data() + mark, kids.size() - mark);
    for (size_t i = mark; i < kids.size(); ++i) {
        RectTransform* c = kids[i];
        if (c->gameObject()->activeSelf() && !c->gameObject()->IsDestroyed())
            c->Layout(localRect, nodeOffset, nodeScale);
    }
    kids.resize(mark);
}

}  // namespace engine::ui
