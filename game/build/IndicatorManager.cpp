/*
 * Shows and hides tile markers and range circles by switching pooled objects on and off. Awake
 * fills both pools, and an object's active flag is the only record of whether it is in use, so
 * hiding one also frees it. The static functions work through the scene's instance and do nothing
 * without one. Markers are handed out singly by position, while circles are laid out afresh for a
 * whole list of towers after the previous ones are cleared.
 */
#include "game/build/IndicatorManager.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "game/build/BuildManager.h"
#include "game/build/IndicatorView.h"
#include "game/build/SelectionControl.h"
#include "game/towers/UnitTower.h"

namespace Zorvat {

// The lookup by name comes first, so repeated calls share one registration, and a template already
// registered under that name is used as it is.
const engine::ObjectTemplate* IndicatorManager::TileMarkerTemplate() {
    if (auto* t = engine::Templates::Get("TileIndicator")) return t;
    return engine::Templates::Register("TileIndicator", [](engine::GameObject& g) {
        auto* v = g.AddComponent<IndicatorView>();
        v->kind = IndicatorView::Kind::Tile;
        v->order = IndicatorView::kTileOrder;
    });
}

const engine::ObjectTemplate* IndicatorManager::RangeCircleTemplate() {
    if (auto* t = engine::Templates::Get("RangeIndicator")) return t;
    return engine::Templates::Register("RangeIndicator", [](engine::GameObject& g) {
        auto* v = g.AddComponent<IndicatorView>();
        v->kind = IndicatorView::Kind::Range;
        v->order = IndicatorView::kRangeOrder;
    });
}

// The new marker joins the pool inactive, which means free. IndicatorView takes its size from the
// x scale, so the grid size set here makes the marker fit one tile.
engine::GameObject* IndicatorManager::NewMarker() {
    engine::GameObject* g = engine::Instantiate(selectIndicator);
    const float grid = Tessik::BuildManager::_gridSize;
    g->name = "TileIndicator_BuildPoint";
    g->transform().SetLocalScale({grid, 1.f, grid});
    g->transform().SetRotation(glm::angleAxis(glm::radians(45.f), glm::vec3(0, 1, 0)));
    g->SetActive(false);
    selectIndicatorList.emplace_back(g);
    return g;
}

// No scale is set here, because it depends on the tower's range; ShowCircles sets it each time.
engine::GameObject* IndicatorManager::NewCircle() {
    engine::GameObject* g = engine::Instantiate(rangeIndicator);
    g->name = "RangeIndicator";
    g->SetActive(false);
    rangeIndicatorList.emplace_back(g);
    return g;
}

void IndicatorManager::Awake() {
    RegisterInstance();
    // Templates assigned beforehand are kept and only empty fields get the default. This has to
    // come before the pools are filled, since NewMarker and NewCircle instantiate these fields.
    if (!selectIndicator) selectIndicator = TileMarkerTemplate();
    if (!indicatorCursor) indicatorCursor = TileMarkerTemplate();
    if (!rangeIndicator) rangeIndicator = RangeCircleTemplate();
    for (int i = 0; i < kPoolSize; ++i) NewMarker();
    engine::GameObject* cursor = engine::Instantiate(indicatorCursor);
    cursor->name = "TileIndicator_Cursor";
    cursor->transform().SetLocalScale(glm::vec3(0.8f * Tessik::BuildManager::_gridSize));
    cursor->SetActive(false);
    // The cursor is held apart from selectIndicatorList, so ClearAllIndicator does not touch it
    // and ShowIndicator cannot hand it out.
    cursor_ = engine::Ref<engine::GameObject>(cursor);
    if (rangeIndicator) {
        NewCircle();  // the template copy
        for (int i = 0; i < kPoolSize; ++i) NewCircle();
    }
}

void IndicatorManager::Start() {
    // 50 world units towards the camera, so the circles draw in front of the map.
    if (engine::Camera::main) rangeIndOffset = -engine::Camera::main->forward() * 50.f;
}

void IndicatorManager::OnDestroy() {
    UnregisterInstance();
}

// Takes the first inactive marker and adds one to the pool when all are in use. It doesn't look
// for a marker already at `pos`: showing a position twice lights two markers, and each
// HideIndicator call removes one.
void IndicatorManager::ShowIndicator(const glm::vec3& pos) {
    if (!instance) return;
    engine::GameObject* free = nullptr;
    for (auto& m : instance->selectIndicatorList)
        if (m && !m->activeSelf()) {
            free = m.Get();
            break;
        }
    if (!free) free = instance->NewMarker();
    free->transform().SetPosition(pos);
    free->SetActive(true);
}

void IndicatorManager::ShowIndicators(const std::vector<glm::vec3>& list) {
    for (const glm::vec3& p : list) ShowIndicator(p);
}

void IndicatorManager::HideIndicator(const glm::vec3& pos) {
    if (!instance) return;
    for (auto& m : instance->selectIndicatorList) {
        if (!m || !m->activeSelf()) continue;
        const glm::vec3 d = m->transform().position() - pos;
        // The squared distance must be below 1e-10, so the marker has to lie within 0.00001 units
        // of `pos`. Callers must pass the very position that was shown.
        if (glm::dot(d, d) < 1e-10f) {
            m->SetActive(false);
            return;
        }
    }
}

void IndicatorManager::ClearAllIndicator() {
    if (!instance) return;
    for (auto& m : instance->selectIndicatorList)
        if (m) m->SetActive(false);
}

// Every tower gets the same range. Circles left from an earlier call are not switched off here, so
// callers run ClearRangeIndicator first.
void IndicatorManager::ShowCircles(const std::vector<UnitTower*>& towers, float range) {
    size_t k = 0;
    for (UnitTower* t : towers) {
        if (!t) continue;
        // The pool grows like the marker pool: every selected tower shows its circle.
        while (k + 1 >= rangeIndicatorList.size()) NewCircle();
        engine::GameObject* c = rangeIndicatorList[k + 1].Get();  // entry 0 is the template copy
        ++k;
        if (!c) continue;
        c->transform().SetPosition(t->transform()->position());
        // The scale is a diameter: a range of 4 gives a scale of 8, and the view draws half of
        // that as the radius.
        c->transform().SetLocalScale({2.f * range, 1.f, 2.f * range});
        c->SetActive(true);
    }
}

// The first tower's range is used for all circles, which suits a selection of similar towers. An
// empty list just clears the circles.
void IndicatorManager::SetRangeIndicator(const std::vector<UnitTower*>& towers) {
    ClearRangeIndicator();
    if (!instance || towers.empty() || !towers.front()) return;
    instance->ShowCircles(towers, towers.front()->GetRange());
}

// The circles stand around the selected towers but have the preview's range; the preview's own
// position is not used.
void IndicatorManager::PreviewRangeIndicator(UnitTower* previewTower) {
    ClearRangeIndicator();
    if (!instance || !previewTower) return;
    instance->ShowCircles(SelectionControl::GetSelectedTowerList(), previewTower->GetRange());
}

void IndicatorManager::ClearRangeIndicator() {
    if (!instance) return;
    for (auto& c : instance->rangeIndicatorList)
        if (c) c->SetActive(false);
}

int IndicatorManager::ShownIndicatorCount() {
    int n = 0;
    // Each test adds 0 or 1, and a reference whose object is gone adds 0.
    if (instance)
        for (auto& m : instance->selectIndicatorList) n += m && m->activeSelf();
    return n;
}

int IndicatorManager::ShownRangeCount() {
    int n = 0;
    if (instance)
        for (auto& c : instance->rangeIndicatorList) n += c && c->activeSelf();
    return n;
}

}  // namespace Zorvat
