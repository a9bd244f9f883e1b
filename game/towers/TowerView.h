// Draws a tower: a stone plinth on its tile, the silhouette of its family in its element
// colours (dipping and flashing at its tip when it fires), pips for its level, a frame when
// selected, marks for the buffs and debuff it carries, a bar while it is
// built, and its range when it is selected. Previews and clones draw see-through; a sold tower
// fades out.
#pragma once
#include <glm/glm.hpp>

#include "engine/render/Color.h"
#include "engine/render/Drawable.h"
#include "game/towers/TowerViewLook.h"
#include "game/towers/TowerViewShapes.h"

namespace Zorvat {

class UnitTower;

class TowerView : public engine::Drawable {
  public:
    static constexpr int kOrder = -3;  // the nearest towers; farther ones draw before them
    static constexpr uint8_t kSampleAlpha = 120;
    static constexpr uint8_t kCloneAlpha = 170;
    static constexpr engine::Color kBuildBar{255, 214, 64};
    static constexpr engine::Color kRangeRing{255, 255, 255, 210};
    static constexpr engine::Color kBlacksmithMark{255, 140, 40};
    static constexpr engine::Color kWellMark{80, 190, 255};
    static constexpr engine::Color kAvengerMark{200, 30, 40};
    static constexpr engine::Color kCloneRing{120, 255, 240};
    static constexpr engine::Color kSelectOutline{255, 226, 90};
    static constexpr engine::Color kFireFlash{255, 250, 225};
    // The body is drawn this much larger than its plinth's frame, so it reads from afar.
    static constexpr float kBodyScale = 1.5f;
    static constexpr double kFireFlashSeconds = 0.14;

    TowerView() { order = kOrder; }

    void Draw(engine::Renderer& r, const engine::Camera& cam) override;

    // The draw order of a tower at `depth` from the camera: farther ones first, all of them over
    // the forest and the tile markers and under the creeps (0).
    static int DepthOrder(float depth);
    // The opacity the tower draws with: previews, clones, construction and the sale fade.
    static uint8_t Opacity(const UnitTower& t);

  private:
    // The base lines up with the tiles of the platform under the tower; looked up again only
    // when the tower has moved.
    float BaseYaw();
    void DrawBody(TowerViewShapes& s, const TowerFrame& f, const UnitTower& t,
                  const TowerLook& look, uint8_t alpha, engine::WorldBatch& b);
    void DrawMarks(engine::WorldBatch& b, const TowerFrame& f, const UnitTower& t, uint8_t alpha,
                   const engine::Camera& cam);
    void DrawBuildBar(engine::Renderer& r, const engine::Camera& cam, const UnitTower& t);
    // How much of the firing flash and recoil is left: 1 at the shot, 0 once it has passed.
    float FireKick() const;
    void NoteShots(const UnitTower& t);

    glm::vec3 yawFor_{0.f, -1e9f, 0.f};
    float baseYaw_ = 0.f;
    int seenShots_ = -1;
    double firedAt_ = -1.0;
};

}  // namespace Zorvat
