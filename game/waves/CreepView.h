// Draws a creep: its sprite as a billboard (view, mirroring, tint and fade from the sprite
// view), an HP bar, the ability indicator and the invincible shield.
#pragma once
#include <array>
#include <vector>

#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"

namespace Zorvat {

class UnitCreep;
enum class _ZorCreepSpecial : int;

class CreepView : public engine::Drawable {
  public:
    float worldSizePerScale = 1.1f;  // world units of sprite per unit of sprite scale
    // Off while the interface's map overlay shows the creeps' HP bars.
    static inline bool drawHPBar = true;

    void Draw(engine::Renderer& r, const engine::Camera& cam) override;
    // The sprite's size on screen in pixels, and where its centre falls.
    float ScreenSize(const engine::Camera& cam, glm::vec2* centre = nullptr,
                     bool* behind = nullptr) const;

    // The ability the indicator stands for, by the creep's flags (the later one wins, as the
    // spawner picks the indicator).
    static _ZorCreepSpecial IndicatedAbility(const UnitCreep& c);
    static engine::Color AbilityColor(_ZorCreepSpecial ab);
    // A textured quad; `mirrored` flips the picture left to right. `visible` (texture
    // coordinates u0, v0, u1, v1) cuts it down to that part of the picture.
    static std::array<engine::Vertex, 6> SpriteQuad(glm::vec2 centre, float size, bool mirrored,
                                                    engine::Color tint,
                                                    glm::vec4 visible = {0.f, 0.f, 1.f, 1.f});
};

}  // namespace Zorvat
