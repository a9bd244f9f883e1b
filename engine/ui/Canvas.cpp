/*
 * Runs a widget tree: Update lays it out and then routes the pointer, and Draw lays it out again
 * before painting. Hit testing and drawing walk the tree in the same order, parent first, so the
 * last widget hit is the one painted on top. Pointer positions come in screen pixels and are
 * divided by Scale() to get canvas units. The hovered and pressed objects are remembered between
 * frames, and a static list of canvases serves the pointer queries that span them all.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"

namespace engine::ui {

void Canvas::Awake() {
    root_ = gameObject()->GetComponent<RectTransform>();
    if (!root_) root_ = gameObject()->AddComponent<RectTransform>();
    all.push_back(this);
}

void Canvas::OnDestroy() {
    std::erase(all, this);
}

float Canvas::Scale() const {
    const Renderer& r = Renderer::current();
    if (scaler.scaleMode == CanvasScaler::ScaleMode::ConstantPixelSize)
        return std::max(scaler.scaleFactor, 0.01f);
    // The smaller ratio wins, so the reference area fits both ways: with 1280 x 720, a 1920 x 720
    // screen gives min(1.5, 1) = 1. The lower limits on reference and result keep this division
    // and those by Scale() finite.
    const glm::vec2 ref = glm::max(scaler.referenceResolution, glm::vec2(1.f));
    return std::max(std::min(r.width() / ref.x, r.height() / ref.y), 0.01f);
}

glm::vec2 Canvas::Size() const {
    const Renderer& r = Renderer::current();
    return glm::vec2(static_cast<float>(r.width()), static_cast<float>(r.height())) / Scale();
}

void Canvas::LayoutNow() {
    // The root is pinned to the screen corner on every layout, so values set on it elsewhere do
    // not last.
    root_->anchorMin = root_->anchorMax = root_->pivot = glm::vec2(0.f);
    root_->anchoredPosition = glm::vec2(0.f);
    root_->sizeDelta = Size();
    root_->Layout(Rect{{0.f, 0.f}, Size()}, glm::vec2(0.f), glm::vec2(1.f));
}

void Canvas::Update() {
    LayoutNow();
    HandlePointer();
}

void Canvas::HitNode(RectTransform& rt, glm::vec2 p, RectTransform*& best) {
    GameObject* g = rt.gameObject();
    if (!g->activeSelf() || g->IsDestroyed()) return;
    if (rt.group && !rt.group->blocksRaycasts) return;
    // A later match overwrites an earlier one, so children win over their parent. They are tested
    // even when the point misses the parent, as they may reach outside it.
    for (Graphic* gr : rt.graphics)
        if (gr->enabled() && gr->raycastTarget && rt.worldRect.Contains(p)) best = &rt;
    // One list serves all levels of the recursion: each call works on the part after its mark and
    // cuts it off again. Index it rather than hold iterators, because deeper calls may make it
    // reallocate.
    thread_local std::vector<RectTransform*> kids;
    const size_t mark = kids.size();
    rt.Children(kids);
    for (size_t i = mark; i < kids.size(); ++i) HitNode(*kids[i], p, best);
    kids.resize(mark);
}

RectTransform* Canvas::HitTest(glm::vec2 canvasPoint) {
    RectTransform* best = nullptr;
    if (gameObject()->activeInHierarchy()) HitNode(*root_, canvasPoint, best);
    return best;
}

bool Canvas::IsPointerOverUI(glm::vec2 screenPoint) {
    // Each canvas has its own scale, so the point is converted for each one.
    for (Canvas* c : all)
        if (c->isActiveAndEnabled() && c->HitTest(screenPoint / c->Scale())) return true;
    return false;
}

GameObject* Canvas::HandlerObject(RectTransform* hit) {
    // A disabled handler still ends the search; Dispatch then skips it, and the event does not
    // move on to a parent.
    for (Transform* t = hit ? &hit->gameObject()->transform() : nullptr; t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (dynamic_cast<PointerHandler*>(c.get())) return t->gameObject();
    return nullptr;
}

bool Canvas::PointerTakenThisFrame() {
    return takenFrame == Time::frameCount;
}

void Canvas::HandlePointer() {
    const PointerEvent ev{Input::pointerPosition() / Scale(), -1};
    RectTransform* hit = HitTest(ev.position);
    // Stamped before any handler runs, and also for a hit on a widget without handlers.
    if (hit && (Input::GetPointerDown(0) || Input::GetPointerUp(0))) takenFrame = Time::frameCount;
    GameObject* over = HandlerObject(hit);
    if (over != hovered_.Get()) {
        Dispatch(hovered_.Get(), [&](PointerHandler& h) { h.OnPointerExit(ev); });
        hovered_ = Ref<GameObject>(over);
        hoverSince_ = Time::realtime;
        Dispatch(over, [&](PointerHandler& h) { h.OnPointerEnter(ev); });
    }
    if (Input::GetPointerDown(0)) {
        // Drags go to the object pressed here, even after the pointer has left it.
        pressed_ = Ref<GameObject>(over);
        Dispatch(over, [&](PointerHandler& h) { h.OnPointerDown(ev); });
    } else if (Input::GetPointer(0) && pressed_.Get()) {
        Dispatch(pressed_.Get(), [&](PointerHandler& h) { h.OnDrag(ev); });
    }
    // Tested apart from the press, so a press and release within one frame still make a click. The
    // release goes to the pressed object wherever the pointer is now; the click also needs the
    // pointer over that same object.
    if (Input::GetPointerUp(0)) {
        GameObject* was = pressed_.Get();
        pressed_ = Ref<GameObject>();
        Dispatch(was, [&](PointerHandler& h) { h.OnPointerUp(ev); });
        if (was && was == over) Dispatch(was, [&](PointerHandler& h) { h.OnPointerClick(ev); });
    }
}

void Canvas::DrawNode(DrawContext& ctx, RectTransform& rt) {
    GameObject* g = rt.gameObject();
    if (!g->activeSelf() || g->IsDestroyed()) return;
    // Saved and restored so that a group fades only its own subtree. Nested groups multiply: 0.5
    // inside 0.5 draws at 0.25.
    const float outer = ctx.alpha;
    if (rt.group) ctx.alpha *= std::clamp(rt.group->alpha, 0.f, 1.f);
    if (ctx.alpha > 0.002f) {
        const glm::vec2 screen = Size();
        const Rect& w = rt.worldRect;
        // Only the widget's own graphics are skipped off screen; its children may still be in
        // view.
        const bool visible =
            w.max().x >= 0 && w.max().y >= 0 && w.min.x <= screen.x && w.min.y <= screen.y;
        if (visible)
            for (Graphic* gr : rt.graphics)
                if (gr->enabled()) gr->Draw(ctx, rt);
        thread_local std::vector<RectTransform*> kids;
        const size_t mark = kids.size();
        rt.Children(kids);
        for (size_t i = mark; i < kids.size(); ++i) DrawNode(ctx, *kids[i]);
        kids.resize(mark);
    }
    ctx.alpha = outer;
}

long Canvas::DrawTree(Renderer& r) {
    LayoutNow();
    DrawContext ctx;
    ctx.renderer = &r;
    ctx.scale = Scale();
    ctx.batch = &batch_;
    batch_.clear();
    DrawNode(ctx, *root_);
    // Shapes still waiting in the batch must be drawn before the tooltip, which belongs on top.
    ctx.Flush();
    DrawTooltip(r);
    return ctx.drawCalls;
}

void Canvas::Draw(Renderer& r, const Camera&) {
    DrawTree(r);
}

void Canvas::DrawTooltip(Renderer& r) {
    GameObject* g = hovered_.Get();
    if (!g || Time::realtime - hoverSince_ < tooltipDelay || Input::GetPointer(0)) return;
    const Button* b = g->GetComponent<Button>();
    if (!b || b->tooltip.empty() || !g->activeInHierarchy()) return;
    const float s = Scale();
    // Rounded to whole pixels and at least 10: a scale of 1.5 gives 22.5 + 0.5, so 23.
    const int px = std::max(10, static_cast<int>(15.f * s + 0.5f));
    const glm::vec2 size = FontMetrics::Measure(b->tooltip, px) + glm::vec2(16.f * s, 8.f * s);
    const glm::vec2 screen(static_cast<float>(r.width()), static_cast<float>(r.height()));
    glm::vec2 at = Input::pointerPosition() + glm::vec2(14.f, 20.f) * s;
    // Past the right edge the box slides left; past the bottom it moves above the pointer. The
    // last clamp keeps its top left corner on screen.
    if (at.x + size.x > screen.x) at.x = screen.x - size.x - 2.f;
    if (at.y + size.y > screen.y) at.y = Input::pointerPosition().y - size.y - 8.f * s;
    at = glm::max(at, glm::vec2(0.f));
    std::vector<Vertex> v;
    Image::AppendRounded(v, at, size, 5.f * s, Color{20, 22, 30, 235});
    r.DrawTriangles(v);
    r.DrawText(b->tooltip, at + glm::vec2(8.f, 4.f) * s, static_cast<float>(px),
               Color{255, 240, 200});
}

}  // namespace engine::ui
