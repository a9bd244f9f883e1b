// The sprite view of a creep, on a child object of the creep: which view shows, its scale and
// mirroring, its tint and alpha, and the fade when the creep dies. Drawing is done elsewhere
// (CreepView) from this state.
#pragma once
#include <glm/glm.hpp>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/render/Color.h"
#include "game/waves/Sprite.h"

namespace Zorvat {

class UnitCreep;

// What a sprite renderer holds: the picture shown, its colour (alpha included), on or off.
struct SpriteRenderer {
    bool enabled = false;
    Sprite sprite = 0;
    engine::Color color;
};

class CreepSpriteAnimation : public engine::Component {
  public:
    // The bobbing behaviour of the sprite, switched off and on; none when the template has none.
    engine::Component* hover = nullptr;
    UnitCreep* unit = nullptr;  // the creep on the parent object
    SpriteRenderer spRenderer;
    std::vector<Sprite> spriteList;  // carried
    engine::Transform* thisT = nullptr;
    float spriteScale = 0.2f;
    Sprite spriteFront = 0;
    Sprite spriteBack = 0;
    float fadeDuration = 0.35f;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

    void SetSprite(Sprite spriteB, Sprite spriteF, float scale);
    // Shows the view and mirroring for a creep heading towards `destination`.
    void ChangeDirection(const glm::vec3& destination);
    void SetTint(engine::Color color);
    // Starts the fade; returns how long it takes.
    float Dead();

    bool frontView = false;  // the view ChangeDirection chose last

    bool Mirrored() const { return thisT && thisT->localScale.x < 0.f; }

    // Compass angle in [0, 360) of `heading` for a camera looking along `camDir` (both taken
    // horizontally): 0 straight away from the viewer, 90 towards the viewer's right.
    static float HeadingAngle(const glm::vec3& heading, const glm::vec3& camDir);
    // Which quarter of that angle the heading is in: 0 for (90, 180], 1 for (180, 270], 2 for
    // (270, 360), 3 for [0, 90].
    static int ViewQuadrant(const glm::vec3& heading, const glm::vec3& camDir);

  private:
    engine::Routine TurnNextFrame();
    engine::Routine EnableNextFrame();
    engine::Routine Fade();
};

}  // namespace Zorvat
