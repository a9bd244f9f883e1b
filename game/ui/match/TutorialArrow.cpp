/*
 * Places tutorial pointers next to target widgets and animates them. PointAt stores a target,
 * Follow turns the target's laid-out rectangle into a rest position in the parent's units, and
 * Update repeats that and adds the bob. Keeping the rest position apart from the animated one
 * stops the bob from accumulating from frame to frame.
 */
#include "game/ui/match/TutorialArrow.h"

#include <cmath>

#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Widgets.h"
#include "game/ui/art/UIIconArt.h"

namespace ZORVAT_UI {

// Ranges from 0 to -0.5 and repeats about every 1.05 seconds (pi / 3): 0 at t = 0, -0.5 at t = pi
// / 6.
float TutorialArrow::Bob(double t) {
    return static_cast<float>(-0.5 * std::abs(std::sin(3.0 * t)));
}

std::vector<engine::Ref<engine::GameObject>> TutorialArrow::CreatePointers(engine::GameObject* root,
                                                                           int count) {
    std::vector<engine::Ref<engine::GameObject>> out;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* a = engine::ui::CreateWidget("Pointer" + std::to_string(i + 1), root);
        engine::ui::RectOf(a)->SetAnchor({0.f, 0.f}, {-99999.f, -99999.f}, {34.f, 40.f});
        auto* img = a->AddComponent<engine::ui::Image>();
        img->sprite = UIIconArt::Symbol("pointer");
        img->raycastTarget = false;
        a->AddComponent<TutorialArrow>();
        out.push_back(engine::Ref<engine::GameObject>(a));
    }
    return out;
}

void TutorialArrow::PointAll(const std::vector<engine::Ref<engine::GameObject>>& pointers,
                             const std::vector<engine::GameObject*>& targets) {
    // Pointers whose object is gone are skipped, and surplus targets are ignored.
    for (size_t i = 0; i < pointers.size(); ++i)
        if (engine::GameObject* arrow = pointers[i].Get())
            if (auto* a = arrow->GetComponent<TutorialArrow>())
                a->PointAt(i < targets.size() ? targets[i] : nullptr);
}

void TutorialArrow::PointAt(engine::GameObject* widget) {
    target = engine::Ref<engine::GameObject>(widget);
    // Set before Follow, which without a target just copies the rest position to the arrow.
    if (!widget) restPosition = {-99999.f, -99999.f};
    Follow();
}

// Beside the target's rectangle as the last layout left it, in the parent's units.
void TutorialArrow::Follow() {
    engine::ui::RectTransform* rt = engine::ui::RectOf(gameObject());
    engine::GameObject* g = target.Get();
    engine::ui::RectTransform* to = g ? engine::ui::RectOf(g) : nullptr;
    engine::ui::RectTransform* parent = rt ? rt->Parent() : nullptr;
    // An inactive target leaves the rest position unchanged, so the arrow stays where it last
    // pointed.
    if (!rt || !to || !parent || !g->activeInHierarchy()) {
        if (rt) rt->anchoredPosition = restPosition;
        return;
    }
    // The lower bound prevents a division by zero when the parent is scaled to nothing.
    const glm::vec2 scale = glm::max(parent->worldScale, glm::vec2(1e-4f));
    const engine::ui::Rect r = to->worldRect;
    // Y grows downwards, so a target whose centre is less than 200 parent units below the parent's
    // top has the arrow placed beneath it, pointing up.
    pointsUp = (r.centre().y - parent->worldRect.min.y) / scale.y < 200.f;
    const glm::vec2 tip =
        pointsUp ? glm::vec2(r.centre().x, r.max().y) : glm::vec2(r.centre().x, r.min.y);
    const glm::vec2 local = (tip - parent->worldRect.min) / scale;
    rt->anchorMin = rt->anchorMax = glm::vec2(0.f);
    // The pivot is the edge facing the target, so the rest position describes the arrow's tip
    // whatever its height.
    rt->pivot = pointsUp ? glm::vec2(0.5f, 0.f) : glm::vec2(0.5f, 1.f);
    // Half its height away, so the deepest dip just reaches the target.
    const float gap = 0.5f * rt->sizeDelta.y + 2.f;
    restPosition = local + glm::vec2(0.f, pointsUp ? gap : -gap);
    if (auto* img = gameObject()->GetComponent<engine::ui::Image>())
        img->sprite = UIIconArt::Symbol(pointsUp ? "pointerup" : "pointer");
}

void TutorialArrow::Update() {
    engine::ui::RectTransform* rt = engine::ui::RectOf(gameObject());
    if (!rt) return;
    // The target may move or be laid out again, so the rest position is refreshed before the bob
    // is applied.
    if (target) Follow();
    // The bob moves away from the target and back; the interface's y grows downwards.
    const float dip = Bob(engine::Time::realtime) * rt->sizeDelta.y;
    // Bob is never positive, so either sign brings the tip nearer the target: at height 40 the gap
    // of 22 shrinks by up to 20, leaving 2.
    rt->anchoredPosition = restPosition + glm::vec2(0.f, pointsUp ? dip : -dip);
}

}  // namespace ZORVAT_UI
