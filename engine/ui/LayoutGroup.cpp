/*
 * Writes anchors, pivots and positions into the children that RectTransform::Layout hands over.
 * Those children compute their rectangles from these fields straight afterwards, so placement has
 * to come first. A grid overwrites each child's size as well, while rows and columns read the
 * sizes the children already have.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

namespace engine::ui {

void LayoutGroup::Arrange(const RectTransform& parent, RectTransform* const* kids, size_t n) {
    thread_local std::vector<RectTransform*> items;
    items.clear();
    for (size_t i = 0; i < n; ++i)
        if (kids[i]->gameObject()->activeSelf() && !kids[i]->gameObject()->IsDestroyed())
            items.push_back(kids[i]);
    std::stable_sort(items.begin(), items.end(),
                     [](const RectTransform* a, const RectTransform* b) {
                         return a->layoutOrder < b->layoutOrder;
                     });
    const glm::vec2 box = parent.localRect.size;
    if (kind == Kind::Grid) {
        const int cols = std::max(columns, 1);
        for (size_t i = 0; i < items.size(); ++i) {
            RectTransform* c = items[i];
            // Items fill a row before starting the next: with 3 columns, item 4 lands in column 1,
            // row 1.
            const int col = static_cast<int>(i) % cols, row = static_cast<int>(i) / cols;
            c->anchorMin = c->anchorMax = c->pivot = glm::vec2(0.f);
            c->sizeDelta = cellSize;
            c->anchoredPosition =
                padding + glm::vec2(col * (cellSize.x + spacing), row * (cellSize.y + spacing));
        }
        return;
    }
    const int axis = kind == Kind::Row ? 0 : 1;
    float total = 0.f;
    for (size_t i = 0; i < items.size(); ++i)
        total += items[i]->sizeDelta[axis] + (i > 0 ? spacing : 0.f);
    float at = padding[axis];
    // Centring ignores padding. Two children of 50 with spacing 6 total 106, so in a box of 200
    // they start at 47. A total larger than the box gives a negative start and spills equally at
    // both ends.
    if (centre) at = (box[axis] - total) * 0.5f;
    for (RectTransform* c : items) {
        c->anchorMin = c->anchorMax = c->pivot = glm::vec2(0.f);
        glm::vec2 p;
        p[axis] = at;
        p[1 - axis] = centre ? (box[1 - axis] - c->sizeDelta[1 - axis]) * 0.5f : padding[1 - axis];
        c->anchoredPosition = p;
        at += c->sizeDelta[axis] + spacing;
    }
}

}  // namespace engine::ui
