#include "game/towers/TowerView.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"
#include "engine/render/WorldBatch.h"
#include "engine/time/Time.h"
#include "game/build/BuildManager.h"
#include "game/build/IndicatorManager.h"
#include "game/build/SelectionControl.h"
#include "game/core/GameControl.h"
#include "game/scene/ColourBlindMarks.h"
#include "game/towers/UnitTower.h"

namespace Zorvat {
namespace {

using engine::Color;

constexpr Color kPip{250, 250, 240};
constexpr Color kTopPip{255, 205, 60};  // the last level a type reaches shows in gold
constexpr Color kHalo{255, 236, 150};
constexpr float kPi = 3.14159265f;

Color Alpha(Color c, uint8_t a) {
    return c.WithAlpha(static_cast<uint8_t>(c.a * a / 255));
}

// The sprite tint of Atom, Runic and the element upgrade multiplies the element parts.
Color Tinted(Color c, Color tint) {
    return {static_cast<uint8_t>(c.r * tint.r / 255), static_cast<uint8_t>(c.g * tint.g / 255),
            static_cast<uint8_t>(c.b * tint.b / 255), c.a};
}

}  // namespace

int TowerView::DepthOrder(float depth) {
    // Tenths of a world unit, within the band between the tile markers (-850) and the creeps.
    const int steps = static_cast<int>(std::clamp(depth, 0.f, 79.f) * 10.f);
    return kOrder - steps;
}

uint8_t TowerView::Opacity(const UnitTower& t) {
    float a = 1.f;
    if (t.isSampleTower)
        a = kSampleAlpha / 255.f;
    else if (t.isClone)
        a = kCloneAlpha / 255.f;
    // A tower going up firms from faint to solid.
    if (t.construction == Unit::_Construction::Constructing)
        a *= 0.4f + 0.6f * std::clamp(t.GetBuildProgress(), 0.f, 1.f);
    a *= t.spRenderer.color.a / 255.f;
    return static_cast<uint8_t>(std::clamp(a * 255.f + 0.5f, 0.f, 255.f));
}

float TowerView::BaseYaw() {
    const glm::vec3 pos = transform()->position();
    if (pos == yawFor_) return baseYaw_;
    yawFor_ = pos;
    const auto platforms = engine::Physics::OverlapSphere(
        pos, 0.1f, engine::LayerMask::Of(Tessik::GameControl::kLayerPlatform));
    // Off a platform the tower's own turn, less the 45 degrees it was built with.
    const glm::vec3 f = platforms.empty()
                            ? transform()->rotation() *
                                  glm::angleAxis(glm::radians(-45.f), glm::vec3(0, 1, 0)) *
                                  glm::vec3(0, 0, 1)
                            : platforms.front()->transform()->forward();
    baseYaw_ = std::atan2(f.x, f.z);
    return baseYaw_;
}

void TowerView::DrawBody(TowerViewShapes& s, const TowerFrame& plinth, const UnitTower& t,
                         const TowerLook& look, uint8_t alpha, engine::WorldBatch& b) {
    const Color stone = Alpha(TowerViewLook::kStone, alpha);
    const Color tint = t.spRenderer.color;
    Color part[3];
    for (int i = 0; i < 3; ++i) {
        // A basic tower's element upgrade is its tint; the others carry their elements.
        const bool basic = look.family == TowerFamily::Arrow || look.family == TowerFamily::Cannon;
        const Color base = basic && t.upgradedWithElement ? tint : Tinted(look.parts[i], tint);
        part[i] = Alpha(base.WithAlpha(255), alpha);
    }
    // The plinth's floor shows the elements in stripes, readable from far above.
    const int stripes = look.family == TowerFamily::Periodic ? 6
                        : look.family == TowerFamily::Dual   ? 2
                        : look.family == TowerFamily::Triple ? 3
                                                             : 1;
    const float floorHalf = 0.5f;
    for (int i = 0; i < stripes; ++i) {
        const float w = 2.f * floorHalf / static_cast<float>(stripes);
        const float x = -floorHalf + w * (static_cast<float>(i) + 0.5f);
        const Color c =
            look.family == TowerFamily::Periodic
                ? Alpha(Tinted(TowerViewLook::Of(t.type, {i + 1}, i + 1, false).parts[0], tint),
                        alpha)
                : part[i];
        s.Rect(plinth, x, 0, 0.125f, w * 0.5f, floorHalf, c.Scaled(0.8f));
    }
    // The body stands larger than the plinth's frame, and dips for a moment when it fires.
    TowerFrame f = plinth;
    f.k = kBodyScale;
    const float kick = FireKick();
    f.foot.y -= 0.05f * kick;
    const float k = f.k;
    glm::vec3 tip = f.At(0, 1.f, 0);
    switch (look.family) {
        case TowerFamily::Arrow:
            tip = f.At(0, 1.6f, 0);
            // A slim spire with a sharp tip.
            s.Box(f, 0, 0, 0.2f, 0.12f, 1.1f, part[0]);
            s.Pyramid(f, 0, 0, 0.26f, 1.1f, 1.6f, part[0].Scaled(0.8f));
            break;
        case TowerFamily::Cannon: {
            // A squat drum with a barrel towards its target.
            s.Box(f, 0, 0, 0.36f, 0.12f, 0.55f, part[0]);
            glm::vec3 dir = f.az;
            if (const Unit* target = t.target.Get()) {
                glm::vec3 d = target->transform()->position() - f.foot;
                d.y = 0;
                if (glm::length(d) > 0.01f) dir = glm::normalize(d);
            }
            const glm::vec3 from = f.At(0, 0.62f, 0);
            const glm::vec3 muzzle = from + dir * (0.7f - 0.15f * kick) * k;
            b.Line(from, muzzle, Alpha({40, 40, 44}, alpha), 11.f * k);
            b.BillboardDisc(from, 0.2f * k, part[0].Scaled(0.7f));
            tip = muzzle;
            break;
        }
        case TowerFamily::Single:
            // A pillar carrying a big orb of its element.
            s.Box(f, 0, 0, 0.22f, 0.12f, 0.8f, stone);
            s.Plate(f, 0, 0, 0.81f, 0.3f, part[0].Scaled(0.8f));
            b.BillboardDisc(f.At(0, 1.15f, 0), 0.38f * k, part[0]);
            b.BillboardDisc(f.At(-0.1f, 1.25f, -0.1f), 0.12f * k,
                            Alpha(Color(255, 255, 255, 160), alpha));
            tip = f.At(0, 1.15f, 0);
            break;
        case TowerFamily::Dual:
            tip = f.At(0, 1.35f, 0);
            // Two tiers, one per element, under a stone cap.
            s.Box(f, 0, 0, 0.42f, 0.12f, 0.55f, part[0]);
            s.Box(f, 0, 0, 0.28f, 0.55f, 1.05f, part[1]);
            s.Pyramid(f, 0, 0, 0.18f, 1.05f, 1.35f, stone);
            break;
        case TowerFamily::Triple:
            tip = f.At(0, 1.45f, 0);
            // A drum with three tall prongs, one per element.
            s.Box(f, 0, 0, 0.44f, 0.12f, 0.34f, stone);
            for (int i = 0; i < 3; ++i) {
                const float a = kPi * (0.5f + 2.f * static_cast<float>(i) / 3.f);
                s.Pyramid(f, 0.24f * std::cos(a), 0.24f * std::sin(a), 0.17f, 0.34f, 1.45f,
                          part[i]);
            }
            break;
        case TowerFamily::Periodic:
            // A plinth ringed by an orb of every element around a white core.
            s.Box(f, 0, 0, 0.4f, 0.12f, 0.45f, stone);
            for (int e = 1; e <= 6; ++e) {
                const float a = kPi * 2.f * static_cast<float>(e) / 6.f;
                b.BillboardDisc(
                    f.At(0.32f * std::cos(a), 0.7f, 0.32f * std::sin(a)), 0.15f * k,
                    Alpha(Tinted(TowerViewLook::Of(t.type, {e}, e, false).parts[0], tint), alpha));
            }
            b.BillboardDisc(f.At(0, 0.95f, 0), 0.24f * k, Alpha({255, 255, 255}, alpha));
            tip = f.At(0, 0.95f, 0);
            break;
    }
    // The Ephemeral tower's crown fades as its damage falls.
    if (t.type == Assets::TowerDefinitions::_TowerType::Ephemeral)
        b.BillboardDisc(f.At(0, 1.6f, 0), 0.18f * k,
                        Alpha(part[2].WithAlpha(t.rendEphemeral.color.a), alpha));
    if (look.support) b.GroundRing(f.At(0, 1.55f, 0), 0.34f * k, 0.09f * k, Alpha(kHalo, alpha));
    // A shot flashes at the tip, white fading to the element's colour.
    if (kick > 0.f) {
        const Color flash =
            kFireFlash.WithAlpha(static_cast<uint8_t>(255.f * kick * alpha / 255.f));
        b.BillboardDisc(tip, 0.3f * k * (0.6f + 0.4f * kick), part[0].WithAlpha(flash.a));
        b.BillboardDisc(tip, 0.18f * k * (0.6f + 0.4f * kick), flash);
    }
}

float TowerView::FireKick() const {
    const double since = engine::Time::time - firedAt_;
    if (firedAt_ < 0.0 || since < 0.0 || since >= kFireFlashSeconds) return 0.f;
    return static_cast<float>(1.0 - since / kFireFlashSeconds);
}

void TowerView::NoteShots(const UnitTower& t) {
    // A shot since the last frame starts the flash; the first frame only takes the count.
    if (seenShots_ >= 0 && t.stats.shotsFired != seenShots_) firedAt_ = engine::Time::time;
    seenShots_ = t.stats.shotsFired;
}

void TowerView::DrawMarks(engine::WorldBatch& b, const TowerFrame& f, const UnitTower& t,
                          uint8_t alpha, const engine::Camera& cam) {
    // Level pips along the plinth edge nearest the camera, the top level in gold.
    glm::vec3 toCam = cam.position - f.foot;
    toCam.y = 0;
    const glm::vec3 axes[4] = {f.ax, -f.ax, f.az, -f.az};
    glm::vec3 front = f.az;
    float best = -1e9f;
    for (const glm::vec3& n : axes)
        if (glm::dot(n, toCam) > best) {
            best = glm::dot(n, toCam);
            front = n;
        }
    const glm::vec3 side = glm::cross(glm::vec3(0, 1, 0), front);
    const int pips = std::clamp(t.level, 1, 4);
    const bool top = t.level >= 4 || (t.level >= 3 && t.zorList.size() == 2) ||
                     (t.level >= 2 && t.zorList.size() == 3);
    for (int i = 0; i < pips; ++i) {
        // Large enough to count at the whole-map camera, each on a dark backing.
        const float off = (static_cast<float>(i) - (pips - 1) * 0.5f) * 0.3f;
        const glm::vec3 at = f.foot + front * 0.56f + side * off + glm::vec3(0, 0.1f, 0);
        b.BillboardDisc(at, 0.14f, Alpha({20, 20, 20}, alpha));
        b.BillboardDisc(at, 0.105f, Alpha(top && i == pips - 1 ? kTopPip : kPip, alpha));
    }
    // Buff and debuff marks sit on the plinth's front corners and front, low, so that they read
    // as this tower's and not the one behind it.
    Color marks[3];
    int n = 0;
    if (t.blacksmithBuff > 0) marks[n++] = kBlacksmithMark;
    if (t.wellBuff > 0) marks[n++] = kWellMark;
    if (t.avengerDebuffStack > 0) marks[n++] = kAvengerMark;
    const glm::vec3 spots[3] = {front * 0.5f - side * 0.5f, front * 0.5f + side * 0.5f,
                                front * 0.62f};
    for (int i = 0; i < n; ++i) {
        const glm::vec3 at = f.foot + spots[i] + glm::vec3(0, 0.35f, 0);
        b.BillboardDisc(at, 0.17f, Alpha({20, 20, 20}, alpha));
        b.BillboardDisc(at, 0.13f, Alpha(marks[i], alpha));
    }
    if (t.isClone) b.GroundRing(f.At(0, 0.04f, 0), 0.62f, 0.06f, Alpha(kCloneRing, alpha));
}

void TowerView::DrawBuildBar(engine::Renderer& r, const engine::Camera& cam, const UnitTower& t) {
    if (t.construction != Unit::_Construction::Constructing) return;
    bool behind = false;
    const glm::vec2 at =
        cam.WorldToScreen(transform()->position() + glm::vec3(0, 1.7f, 0), &behind);
    if (behind) return;
    const float w = 44.f, h = 7.f;
    const float p = std::clamp(t.GetBuildProgress(), 0.f, 1.f);
    r.FillRect({at.x - w * 0.5f - 1, at.y - 1}, {w + 2, h + 2}, Color{0, 0, 0, 200});
    r.FillRect({at.x - w * 0.5f, at.y}, {w * p, h}, kBuildBar);
}

void TowerView::Draw(engine::Renderer& r, const engine::Camera& cam) {
    const UnitTower* tower = gameObject()->GetComponent<UnitTower>();
    if (!tower) return;
    const UnitTower& t = *tower;
    const glm::quat turn = glm::angleAxis(BaseYaw(), glm::vec3(0, 1, 0));
    TowerFrame f;
    f.foot = transform()->position();
    f.ax = turn * glm::vec3(1, 0, 0);
    f.az = turn * glm::vec3(0, 0, 1);
    const uint8_t alpha = Opacity(t);
    const TowerLook look =
        TowerViewLook::Of(t.type, t.zorList, t.damageType, t.upgradedWithElement);

    // Farther towers draw first, so a nearer one stands in front of them.
    order = DepthOrder(cam.Depth(f.foot));

    engine::WorldBatch b(cam);
    // The indicator manager draws the selection's range circles when the scene has one.
    if (SelectionControl::IsTowerSelected(&t) && !IndicatorManager::instance) {
        const float range = const_cast<UnitTower&>(t).GetRange();
        b.GroundDisc(f.At(0, 0.03f, 0), range, Color{255, 255, 255, 28});
        b.GroundRing(f.At(0, 0.04f, 0), range, 0.08f, kRangeRing);
        b.GroundRing(f.At(0, 0.04f, 0), 0.7f, 0.1f, Color{255, 230, 120});
    }
    if (!t.isSampleTower) NoteShots(t);
    TowerViewShapes s(b, cam);
    const float half = Tessik::BuildManager::_gridSize * 0.4f;
    s.Plate(f, 0, 0, 0.02f, half * 1.08f, Alpha(TowerViewLook::kStone.Scaled(0.5f), alpha));
    s.Box(f, 0, 0, half, 0.02f, 0.12f, Alpha(TowerViewLook::kStone.Scaled(0.85f), alpha));
    // The selected tower is framed on its tile, whatever draws its range.
    if (SelectionControl::IsTowerSelected(&t) && !t.isSampleTower) {
        const glm::vec3 c[4] = {f.At(-half, 0.05f, -half), f.At(half, 0.05f, -half),
                                f.At(half, 0.05f, half), f.At(-half, 0.05f, half)};
        for (int i = 0; i < 4; ++i) {
            b.Line(c[i], c[(i + 1) % 4], Color{0, 0, 0, 200}, 7.f);
            b.Line(c[i], c[(i + 1) % 4], kSelectOutline, 4.f);
        }
    }
    DrawBody(s, f, t, look, alpha, b);
    if (!t.isSampleTower) DrawMarks(b, f, t, alpha, cam);
    b.Flush(r);
    if (!t.isSampleTower) DrawBuildBar(r, cam, t);
    if (ColourBlindMarks::on && !t.isSampleTower) {
        bool behind = false;
        const glm::vec2 at = cam.WorldToScreen(f.foot + glm::vec3(0, 0.2f, 0), &behind);
        std::vector<int> elements = t.zorList;
        if (elements.empty() && t.upgradedWithElement) elements.push_back(t.damageType);
        if (!behind)
            ColourBlindMarks::Draw(r, at, 13.f, ColourBlindMarks::Letters(elements), alpha);
    }
}

}  // namespace Zorvat
