// Shows the selection on the map: a tile marker on each selected build point or tower, and a
// range circle around each selected tower or previewed upgrade. Both are pooled scene objects.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/types/SceneSingleton.h"

namespace engine {
struct ObjectTemplate;
class GameObject;
}  // namespace engine

namespace Zorvat {

class UnitTower;

class IndicatorManager : public engine::Component, public Zorvat::SceneSingleton<IndicatorManager> {
  public:
    static constexpr int kPoolSize = 20;

    const engine::ObjectTemplate* indicatorCursor = nullptr;
    const engine::ObjectTemplate* selectIndicator = nullptr;
    std::vector<engine::Ref<engine::GameObject>> selectIndicatorList;
    const engine::ObjectTemplate* rangeIndicator = nullptr;
    std::vector<engine::Ref<engine::GameObject>> rangeIndicatorList;
    glm::vec3 rangeIndOffset{0.f};

    // The code-drawn templates a map scene uses.
    static const engine::ObjectTemplate* TileMarkerTemplate();
    static const engine::ObjectTemplate* RangeCircleTemplate();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void ShowIndicator(const glm::vec3& pos);
    static void ShowIndicators(const std::vector<glm::vec3>& list);
    static void HideIndicator(const glm::vec3& pos);
    static void ClearAllIndicator();
    static void SetRangeIndicator(const std::vector<UnitTower*>& towers);
    static void PreviewRangeIndicator(UnitTower* previewTower);
    static void ClearRangeIndicator();
    // Markers and circles on show (tests).
    static int ShownIndicatorCount();
    static int ShownRangeCount();

  private:
    engine::GameObject* NewMarker();
    engine::GameObject* NewCircle();
    void ShowCircles(const std::vector<UnitTower*>& towers, float range);
    engine::Ref<engine::GameObject> cursor_;
};

}  // namespace Zorvat
