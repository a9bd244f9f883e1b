/*
 * Draws health bars, build progress bars and floating texts on the canvas over the map. Events
 * subscribed in OnEnable reach static handlers, which take the first inactive widget of a pool or
 * build one, activate it and start a routine. The routine updates the widget frame by frame and
 * deactivates it at the end, which hands it back. A widget's active flag is thus the pool's only
 * record of use, and the pools never shrink, so an index held by a routine stays valid. Create
 * must seed each pool before Start, since new health bars are cloned from the first.
 */
#include "game/ui/match/UIOverlay.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "game/towers/UnitTower.h"
#include "game/ui/kit/UI.h"
#include "game/ui/match/UIMainControl.h"
#include "game/waves/CreepView.h"
#include "game/waves/UnitCreep.h"

namespace ZORVAT_UI {

using engine::ui::RectOf;

namespace {
// Centred on its parent and display only: it neither reacts to input nor takes pointer hits.
engine::ui::Slider* Bar(engine::GameObject* parent, const char* name, glm::vec2 size,
                        engine::Color fill) {
    engine::GameObject* g = engine::ui::CreateWidget(name, parent);
    RectOf(g)->SetAnchor({0.5f, 0.5f}, {0.f, 0.f}, size);
    auto* s = g->AddComponent<engine::ui::Slider>();
    s->interactable = false;
    s->raycastTarget = false;
    s->fillColor = fill;
    s->trackColor = engine::Color{20, 20, 20, 190};
    return s;
}

// The child names must stay "HPBar" and "ShieldBar", because UnitOverlay::Init finds the sliders
// by them. The whole bar starts inactive, which marks it as free.
engine::GameObject* BuildHPBar(engine::GameObject* parent) {
    engine::GameObject* g = engine::ui::CreateWidget("HPOverlay", parent);
    RectOf(g)->SetAnchor({0.f, 0.f}, {0.f, 0.f}, {36.f, 8.f});
    RectOf(g)->pivot = {0.5f, 1.f};  // centred over the point, standing on it
    Bar(g, "HPBar", {36.f, 5.f}, engine::Color{80, 220, 90});
    Bar(g, "ShieldBar", {36.f, 2.f}, engine::Color{120, 180, 255})->gameObject()->SetActive(false);
    // Negative y is up. Half heights of 2.5 and 1 add up to 3.5, so an offset of 4 keeps the
    // shield strip just clear of the health bar.
    RectOf(engine::ui::Find(g, "ShieldBar"))->anchoredPosition = {0.f, -4.f};
    g->SetActive(false);
    return g;
}

engine::ui::Slider* BuildBuildingBar(engine::GameObject* parent) {
    engine::ui::Slider* s = Bar(parent, "BuildingBar", {44.f, 6.f}, engine::Color{250, 205, 70});
    // Bar anchors to the parent's centre, but ToCanvas positions count from the top left corner.
    // Without this the bar would sit half a canvas away from its tower.
    RectOf(s->gameObject())->anchorMin = RectOf(s->gameObject())->anchorMax = glm::vec2(0.f);
    s->gameObject()->SetActive(false);
    return s;
}

// Wrapping and best fit are off, so a long message stays on one line at its set size. The middle
// pivot centres it on the world point.
engine::ui::Text* BuildText(engine::GameObject* parent) {
    engine::ui::Text* t = engine::ui::CreateText("Text", parent, "", 16.f);
    t->hAlign = engine::ui::HAlign::Center;
    t->wrap = false;
    t->bestFit = false;
    RectOf(t->gameObject())->SetAnchor({0.f, 0.f}, {0.f, 0.f}, {120.f, 22.f});
    RectOf(t->gameObject())->pivot = {0.5f, 0.5f};
    t->gameObject()->SetActive(false);
    return t;
}
}  // namespace

void UnitOverlay::Init() {
    UIObject::Init();
    auto slider = [this](const char* n) -> engine::ui::Slider* {
        // A missing root or child leaves the slider pointer null instead of failing here.
        engine::Transform* t = rootObj ? rootObj->transform().Find(n) : nullptr;
        return t ? t->gameObject()->GetComponent<engine::ui::Slider>() : nullptr;
    };
    barHP = slider("HPBar");
    barShield = slider("ShieldBar");
}

// Builds a fresh bar under the same parent instead of copying the object tree; only the scale is
// carried over, so a change made to the original's children is not. The copy starts inactive,
// ready for the pool. rootObj must be set.
UnitOverlay UnitOverlay::Clone(const std::string& name) const {
    engine::Transform* parent = rootObj->transform().parent();
    engine::GameObject* copy = BuildHPBar(parent ? parent->gameObject() : nullptr);
    copy->name = name.empty() ? rootObj->name + "(Clone)" : name;
    copy->transform().SetLocalScale(rootObj->transform().localScale);
    return UnitOverlay(copy);
}

UIOverlay* UIOverlay::Create(engine::GameObject* canvas) {
    engine::GameObject* root = engine::ui::CreateWidget("Overlay", canvas);
    RectOf(root)->Stretch();
    auto* o = root->AddComponent<UIOverlay>();
    o->buildingBarList.push_back(BuildBuildingBar(root));
    o->overlayList.push_back(UnitOverlay(BuildHPBar(root)));
    o->textOverlayList.push_back(BuildText(root));
    return o;
}

void UIOverlay::Awake() {
    RegisterInstance();
    SetupPanel();
    canvasGroup->alpha = 1.f;
    canvasGroup->blocksRaycasts = false;  // the map stays clickable through the overlays
}

void UIOverlay::OnDestroy() {
    UnregisterInstance();
}

// The loops start at 1 because Create has already added one of each, giving 3 building bars, 10
// texts and 15 health bars. Larger numbers are met by growing the pools on demand.
void UIOverlay::Start() {
    for (int i = 1; i < 3; ++i) buildingBarList.push_back(BuildBuildingBar(thisObj));
    for (int i = 1; i < 10; ++i) textOverlayList.push_back(BuildText(thisObj));
    for (int i = 1; i < 15; ++i) overlayList.push_back(overlayList[0].Clone());
    mainCam = engine::Camera::main;
}

void UIOverlay::OnEnable() {
    Zorvat::CreepView::drawHPBar = false;  // the overlay's bars take over
    // The tokens are kept so that OnDisable can take off exactly these subscriptions.
    creepToken_ =
        Zorvat::UnitCreep::onNewCreepE.Subscribe([](Zorvat::UnitCreep* c) { NewUnit(c); });
    buildToken_ = Zorvat::UnitTower::onConstructionStartE.Subscribe(
        [](Zorvat::UnitTower* t) { Building(t); });
    textToken_ = TextOverlay::onTextOverlayE.Subscribe([](TextOverlay r) { OnTextOverlay(r); });
}

void UIOverlay::OnDisable() {
    // Creeps draw their own bars again, or they would have none while the overlay is off.
    Zorvat::CreepView::drawHPBar = true;
    Zorvat::UnitCreep::onNewCreepE.Unsubscribe(creepToken_);
    Zorvat::UnitTower::onConstructionStartE.Unsubscribe(buildToken_);
    TextOverlay::onTextOverlayE.Unsubscribe(textToken_);
}

bool UIOverlay::ToCanvas(const glm::vec3& world, glm::vec2 pixelOffset, glm::vec2* out) {
    if (!mainCam) mainCam = engine::Camera::main;
    if (!mainCam) return false;
    bool behind = false;
    const glm::vec2 s = mainCam->WorldToScreen(world, &behind);
    *out = (s + pixelOffset) * UIMainControl::GetScaleFactor();
    return !behind;
}

void UIOverlay::NewUnit(Zorvat::Unit* unit) {
    if (!instance || !unit) return;
    // A unit already tracked is ignored, so a repeated event doesn't give it a second bar.
    for (auto& u : instance->overlayedUnitList)
        if (u.Get() == unit) return;
    instance->overlayedUnitList.emplace_back(unit);
    size_t bar = 0;
    while (bar < instance->overlayList.size() && instance->overlayList[bar].rootObj->activeSelf())
        ++bar;
    if (bar == instance->overlayList.size())
        instance->overlayList.push_back(instance->overlayList[0].Clone());
    // Must come before the routine starts: the active flag reserves the bar, and the next unit
    // would otherwise pick the same one.
    instance->overlayList[bar].rootObj->SetActive(true);
    instance->StartRoutine(instance->UnitRoutine(engine::Ref<Zorvat::Unit>(unit), bar));
}

engine::Routine UIOverlay::UnitRoutine(engine::Ref<Zorvat::Unit> unit, size_t bar) {
    const UnitOverlay o = overlayList[bar];  // a copy: the pool may grow while this waits
    // Ends when the unit is gone, dead or switched off, whichever comes first.
    while (unit && !unit->dead && unit->gameObject()->activeInHierarchy()) {
        o.barHP->value = unit->fullHP > 0 ? unit->HP / unit->fullHP : 0.f;
        glm::vec2 p;
        bool shown = false;
        // A creep's bar shows once it is hurt, as wide as the creep and just above it.
        const auto* view = unit->gameObject()->GetComponent<Zorvat::CreepView>();
        if (view && mainCam) {
            glm::vec2 centre;
            bool behind = false;
            const float px = view->ScreenSize(*mainCam, &centre, &behind);
            shown = !behind && px > 0.f && unit->HP < unit->fullHP;
            // Half the creep's size plus 3 pixels above its centre: a creep 60 pixels high gets
            // its bar 33 pixels up.
            p = (centre - glm::vec2(0.f, px * 0.5f + 3.f)) * UIMainControl::GetScaleFactor();
            // 36 is the width the bar was built with. At 60 pixels and a factor of 1 the scale is
            // 60 * 0.8 / 36 = 1.33, so the bar is 48 units wide, four fifths of the creep.
            o.rootObj->transform().SetLocalScale(
                {px * 0.8f * UIMainControl::GetScaleFactor() / 36.f, 1.f, 1.f});
        } else {
            shown = ToCanvas(unit->transform()->position(), {0.f, -20.f}, &p);
        }
        // A bar not to be shown is moved far off the canvas and not deactivated, since an inactive
        // bar counts as free and would be given to another unit.
        o.rectT->anchoredPosition = shown ? p : glm::vec2(-9999.f);
        co_await engine::NextFrame();
    }
    overlayList[bar].rootObj->SetActive(false);
    // Removing the unit lets it get a bar again later. References whose unit is gone are cleared
    // out on the way.
    std::erase_if(overlayedUnitList,
                  [&](const engine::Ref<Zorvat::Unit>& u) { return !u || u.Get() == unit.Get(); });
}

void UIOverlay::Building(Zorvat::UnitTower* tower) {
    if (!instance || !tower) return;
    auto& list = instance->buildingBarList;
    size_t bar = 0;
    while (bar < list.size() && list[bar]->gameObject()->activeSelf()) ++bar;
    if (bar == list.size()) list.push_back(BuildBuildingBar(instance->thisObj));
    list[bar]->gameObject()->SetActive(true);
    // Kept out of sight until the routine has worked out the first position.
    RectOf(list[bar]->gameObject())->anchoredPosition = glm::vec2(-9999.f);
    instance->StartRoutine(instance->BuildingRoutine(engine::Ref<Zorvat::UnitTower>(tower), bar));
}

engine::Routine UIOverlay::BuildingRoutine(engine::Ref<Zorvat::UnitTower> tower, size_t bar) {
    // The pointer stays good while the list grows, as the list holds pointers and not the sliders
    // themselves.
    engine::ui::Slider* s = buildingBarList[bar];
    while (tower && tower->IsInConstruction()) {
        s->value = tower->GetBuildProgress();
        glm::vec2 p;
        const bool shown = ToCanvas(tower->transform()->position(), {0.f, 10.f}, &p);
        RectOf(s->gameObject())->anchoredPosition = shown ? p : glm::vec2(-9999.f);
        co_await engine::NextFrame();
    }
    s->gameObject()->SetActive(false);
}

void UIOverlay::OnTextOverlay(const TextOverlay& record) {
    if (!instance) return;
    auto& list = instance->textOverlayList;
    size_t i = 0;
    while (i < list.size() && list[i]->gameObject()->activeSelf()) ++i;
    if (i == list.size()) list.push_back(BuildText(instance->thisObj));
    engine::ui::Text* t = list[i];
    t->text = record.msg;
    // Orange unless the record brings its own colour. It must be set before the routine starts,
    // which reads it once as the base for the fade.
    t->color = record.useColor ? record.color : engine::Color{255, 150, 0, 255};
    glm::vec2 p;
    instance->ToCanvas(record.pos, {0.f, 0.f}, &p);
    RectOf(t->gameObject())->anchoredPosition = p;
    t->gameObject()->SetActive(true);
    instance->StartRoutine(instance->TextRoutine(i));
}

// The text drifts 30 units up in its one second and fades evenly: after 0.25 seconds the alpha is
// 255 * 0.75, cut to 191. It moves from its starting place on the canvas and doesn't follow the
// world point when the camera moves.
engine::Routine UIOverlay::TextRoutine(size_t i) {
    engine::ui::Text* t = textOverlayList[i];
    const engine::Color c = t->color;
    float elapsed = 0.f;
    while (elapsed < 1.f) {
        RectOf(t->gameObject())->anchoredPosition.y -= 30.f * engine::Time::deltaTime;
        t->color = c.WithAlpha(static_cast<uint8_t>(255.f * std::clamp(1.f - elapsed, 0.f, 1.f)));
        elapsed += engine::Time::deltaTime;
        co_await engine::NextFrame();
    }
    t->gameObject()->SetActive(false);
}

}  // namespace ZORVAT_UI
