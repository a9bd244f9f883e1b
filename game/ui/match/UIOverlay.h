// The map overlays: an HP bar over each creep, a progress bar under each tower being built and
// floating texts (bounties). Bars and texts are pooled and follow their world points on screen.
#pragma once
#include <vector>

#include "engine/core/Ref.h"
#include "engine/event/Event.h"
#include "game/scene/TextOverlay.h"
#include "game/types/SceneSingleton.h"
#include "game/ui/kit/UIObject.h"
#include "game/ui/kit/UIPanel.h"

namespace engine {
class Camera;
}
namespace engine::ui {
class Slider;
class Text;
}  // namespace engine::ui
namespace Zorvat {
class Unit;
class UnitCreep;
class UnitTower;
}  // namespace Zorvat

namespace ZORVAT_UI {

class UnitOverlay : public UIObject {
  public:
    UnitOverlay() = default;
    explicit UnitOverlay(engine::GameObject* obj) {
        rootObj = obj;
        Init();
    }
    engine::ui::Slider* barHP = nullptr;
    engine::ui::Slider* barShield = nullptr;
    void Init() override;
    UnitOverlay Clone(const std::string& name = "") const;
};

class UIOverlay : public UIPanel, public Zorvat::SceneSingleton<UIOverlay> {
  public:
    engine::Camera* mainCam = nullptr;
    std::vector<engine::ui::Slider*> buildingBarList;
    std::vector<UnitOverlay> overlayList;
    std::vector<engine::ui::Text*> textOverlayList;
    std::vector<engine::Ref<Zorvat::Unit>> overlayedUnitList;

    static UIOverlay* Create(engine::GameObject* canvas);
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

    static void NewUnit(Zorvat::Unit* unit);
    static void Building(Zorvat::UnitTower* tower);
    static void OnTextOverlay(const TextOverlay& record);

  private:
    engine::Routine UnitRoutine(engine::Ref<Zorvat::Unit> unit, size_t bar);
    engine::Routine BuildingRoutine(engine::Ref<Zorvat::UnitTower> tower, size_t bar);
    engine::Routine TextRoutine(size_t text);
    // Canvas units of a world point on screen, or false when it is behind the camera.
    bool ToCanvas(const glm::vec3& world, glm::vec2 pixelOffset, glm::vec2* out);
    engine::Event<Zorvat::UnitCreep*>::Token creepToken_ = 0;
    engine::Event<Zorvat::UnitTower*>::Token buildToken_ = 0;
    engine::Event<TextOverlay>::Token textToken_ = 0;
};

}  // namespace ZORVAT_UI
