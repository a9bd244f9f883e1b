#include "game/waves/CreepSpriteAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/scene/CameraRig.h"
#include "game/waves/PathTD.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

void CreepSpriteAnimation::Awake() {
    thisT = transform();
    if (engine::Transform* parent = thisT->parent()) {
        unit = parent->gameObject()->GetComponent<UnitCreep>();
        if (unit) unit->spAnim = this;
    }
}

void CreepSpriteAnimation::OnEnable() {
    if (hover) hover->SetEnabled(true);
    StartRoutine(TurnNextFrame());
}

void CreepSpriteAnimation::OnDisable() {
    spRenderer.enabled = false;
}

engine::Routine CreepSpriteAnimation::TurnNextFrame() {
    co_await engine::NextFrame();
    if (unit && unit->path) ChangeDirection(unit->path->GetWPPos(unit->waypointID));
}

void CreepSpriteAnimation::SetSprite(Sprite spriteB, Sprite spriteF, float scale) {
    spriteFront = spriteF;
    spriteBack = spriteB;
    spriteScale = scale;
    spRenderer.color = engine::Color(255, 255, 255, 255);
    StartRoutine(EnableNextFrame());
}

engine::Routine CreepSpriteAnimation::EnableNextFrame() {
    co_await engine::NextFrame();
    spRenderer.enabled = true;
}

namespace {
// An angle in degrees brought into [0, 360) and rounded to float, as the heading angle is.
float NormalisedDegrees(double a) {
    // fmod leaves what lies within a turn as it is, -0 included.
    if (a >= 360.0 || a <= -360.0) a = std::fmod(a, 360.0);
    if (a < 0) a += 360.0;
    if (a >= 360.0) a -= 360.0;
    return static_cast<float>(a);
}

// The view quarter of a heading angle: (90, 180] 0, (180, 270] 1, (270, 360) 2, [0, 90] 3.
int QuarterOf(float a) {
    if (a > 90.f && a <= 180.f) return 0;
    if (a > 180.f && a <= 270.f) return 1;
    if (a > 270.f) return 2;
    return 3;
}

// atan of |t| <= 1e-3 by its series: the next term is below 1e-28.
double SmallAtan(double t) {
    const double t2 = t * t;
    return t * (1.0 - t2 * (1.0 / 3.0 - t2 * (1.0 / 5.0 - t2 / 7.0)));
}
}  // namespace

float CreepSpriteAnimation::HeadingAngle(const glm::vec3& heading, const glm::vec3& camDir) {
    // Clockwise seen from above (y up) runs from the view direction towards the viewer's right.
    const glm::dvec3 fwd(camDir.x, 0.0, camDir.z), right(-camDir.z, 0.0, camDir.x);
    const glm::dvec3 h(heading.x, 0.0, heading.z);
    return NormalisedDegrees(std::atan2(glm::dot(h, right), glm::dot(h, fwd)) * 180.0 / M_PI);
}

int CreepSpriteAnimation::ViewQuadrant(const glm::vec3& heading, const glm::vec3& camDir) {
    // The same products HeadingAngle takes its angle from. Well inside a quarter (more than
    // about 0.06 degrees from its edges) their signs decide it, with no atan2; near an edge the
    // angle itself does, so every boundary falls exactly where it always did. Float first: its
    // rounding is far below the margin asked of it, so signs clear in float are the exact ones.
    const float xf = heading.x * camDir.x + heading.z * camDir.z;
    const float yf = heading.z * camDir.x - heading.x * camDir.z;
    if (std::abs(xf) > 2e-3f * std::abs(yf) && std::abs(yf) > 2e-3f * std::abs(xf)) {
        if (yf > 0) return xf > 0 ? 3 : 0;
        return xf < 0 ? 1 : 2;
    }
    const glm::dvec3 fwd(camDir.x, 0.0, camDir.z), right(-camDir.z, 0.0, camDir.x);
    const glm::dvec3 h(heading.x, 0.0, heading.z);
    const double y = glm::dot(h, right), x = glm::dot(h, fwd);
    const double ax = std::abs(x), ay = std::abs(y);
    if (ax > 1e-3 * ay && ay > 1e-3 * ax) {
        if (y > 0) return x > 0 ? 3 : 0;
        return x < 0 ? 1 : 2;
    }
    // Exactly along an axis of the view (a path square to the camera): the angle is a whole
    // quarter turn, 0, 90, 180 or 270, whatever the length.
    if (y == 0 && x != 0) return x > 0 ? 3 : 0;
    if (x == 0 && y != 0) return y > 0 ? 3 : 1;
    // Within 0.06 degrees of an edge, with a ratio below 1e-3: the angle from atan's series is
    // within 1e-12 degrees of atan2's. Where every angle 1e-9 either side of it rounds into
    // the same quarter, so does atan2's; only a heading that close to a float's rounding
    // boundary needs atan2 itself.
    if (x != 0 && y != 0) {
        double rad;
        if (ax <= 1e-3 * ay)
            rad = (y > 0 ? M_PI_2 : -M_PI_2) - SmallAtan(x / y);
        else
            rad = SmallAtan(y / x) + (x > 0 ? 0.0 : y > 0 ? M_PI : -M_PI);
        const double deg = rad * 180.0 / M_PI;
        const int below = QuarterOf(NormalisedDegrees(deg - 1e-9));
        if (below == QuarterOf(NormalisedDegrees(deg + 1e-9))) return below;
    }
    return QuarterOf(HeadingAngle(heading, camDir));
}

void CreepSpriteAnimation::ChangeDirection(const glm::vec3& destination) {
    if (!thisT) return;
    glm::vec3 heading = destination - thisT->position();
    heading.y = 0.f;
    // Standing on the destination gives no heading: keep the view we have.
    if (glm::dot(heading, heading) < 1e-12f) return;
    const glm::vec3 camDir = CameraRig::instance ? CameraRig::instance->camDir : glm::vec3(0, 0, 1);
    // Quarters of the heading angle: (90, 180] back, (180, 270] front, (270, 360) front and
    // mirrored, [0, 90] back and mirrored.
    const int q = ViewQuadrant(heading, camDir);
    const float s = spriteScale;
    frontView = q == 1 || q == 2;
    const glm::vec3 scale = q == 0 || q == 1 ? glm::vec3(s, s, s) : glm::vec3(-s, s, s);
    // Bit for bit, so a -0 is written as it always was.
    if (std::memcmp(&thisT->localScale, &scale, sizeof scale) != 0) thisT->SetLocalScale(scale);
    spRenderer.sprite = frontView ? spriteFront : spriteBack;
}

void CreepSpriteAnimation::SetTint(engine::Color color) {
    spRenderer.color = color;
}

float CreepSpriteAnimation::Dead() {
    StartRoutine(Fade());
    return fadeDuration;
}

engine::Routine CreepSpriteAnimation::Fade() {
    if (hover) hover->SetEnabled(false);
    float t = 0.f;
    while (t < 1.f) {
        const float alpha = 1.f - std::min(t, 1.f);
        spRenderer.color.a = static_cast<uint8_t>(std::lround(alpha * 255.f));
        t += engine::Time::deltaTime / fadeDuration;
        co_await engine::NextFrame();
    }
}

}  // namespace Zorvat
