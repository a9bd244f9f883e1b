/*
 * Turns world-space shapes into screen triangles for one camera. Points are moved to view space,
 * clipped or rejected at the near plane, projected to pixels and appended to a shared triangle
 * list, while round spots wait in a list of their own until a flush shows whether the renderer has
 * a texture for them. Storage and camera matrices are reused from batch to batch through static
 * caches without locks, so batches belong on one thread. Shapes still unflushed when a batch is
 * destroyed are not drawn.
 */
#include "engine/render/WorldBatch.h"

#include <algorithm>
#include <cmath>
#include <glm/trigonometric.hpp>
#include <numbers>

namespace engine {
namespace {
constexpr float kTau = 2.f * std::numbers::pi_v<float>;
constexpr size_t kKeptVertices = 1 << 14;

// Ground circles get more segments the larger they look; a fixed count is fine for a map.
int GroundSegments(float radius, int asked) {
    if (asked > 0) return asked;
    // The radius is in world units: 1 gives 12 segments, 5 gives 30, and 11 or more gives 64. A
    // count asked for by the caller is used without these limits.
    return std::clamp(static_cast<int>(radius * 6.f), 12, 64);
}

// m * (p, 1), summed in the order glm sums it, written out so it inlines: every shape's points
// go through it.
inline glm::vec4 Transform(const glm::mat4& m, const glm::vec3& p) {
    return (m[0] * p.x + m[1] * p.y) + (m[2] * p.z + m[3]);
}
}  // namespace

// Free list of storage blocks; it grows no larger than the greatest number of batches alive at
// once.
std::vector<std::unique_ptr<WorldBatch::Scratch>>& WorldBatch::Spare() {
    // Drawing runs on the main thread only.
    static std::vector<std::unique_ptr<Scratch>> spare;
    return spare;
}

std::unique_ptr<WorldBatch::Scratch> WorldBatch::TakeScratch() {
    std::vector<std::unique_ptr<Scratch>>& spare = Spare();
    if (spare.empty()) return std::make_unique<Scratch>();
    // The block still holds what its last user left, so each buffer must be cleared before it is
    // filled.
    std::unique_ptr<Scratch> s = std::move(spare.back());
    spare.pop_back();
    return s;
}

// What a batch takes from its camera, made again only when the camera changed: most drawables
// make a batch of their own, all through the same camera.
struct WorldBatch::CameraParts {
    glm::vec3 position{0.f}, target{0.f};
    float fieldOfView = 0.f, nearClip = 0.f, farClip = 0.f;
    glm::vec2 viewport{0.f};
    glm::mat4 view{1.f}, proj{1.f};
    glm::vec3 forward{0.f};
    float tanHalfFov = 0.f;
    // Keeps a camera that happens to equal the default values from matching before the matrices
    // exist.
    bool made = false;

    const CameraParts& For(const Camera& cam) {
        // Each input is compared exactly, so a field that View, Projection or forward comes to
        // depend on must be added here and to the copies below.
        if (made && position == cam.position && target == cam.target &&
            fieldOfView == cam.fieldOfView && nearClip == cam.nearClip && farClip == cam.farClip &&
            viewport == cam.viewport)
            return *this;
        position = cam.position;
        target = cam.target;
        fieldOfView = cam.fieldOfView;
        nearClip = cam.nearClip;
        farClip = cam.farClip;
        viewport = cam.viewport;
        view = cam.View();
        proj = cam.Projection();
        forward = cam.forward();
        tanHalfFov = std::tan(glm::radians(cam.fieldOfView) * 0.5f);  // as PixelsPerUnitAt
        made = true;
        return *this;
    }
};

const WorldBatch::CameraParts& WorldBatch::PartsOf(const Camera& cam) {
    // One entry, shared by all batches: they refer to it rather than copy it, so making a batch
    // from a different or changed camera also replaces the matrices of batches still alive.
    static CameraParts last;  // drawing runs on the main thread only
    return last.For(cam);
}

// The references bind to vectors inside scratch_, so scratch_ must stay declared before them in
// the class; members are initialised in declaration order.
WorldBatch::WorldBatch(const Camera& cam)
    : cam_(cam),
      parts_(PartsOf(cam)),
      view_(parts_.view),
      proj_(parts_.proj),
      near_(cam.nearClip),
      scratch_(TakeScratch()),
      verts_(scratch_->verts),
      spotVerts_(scratch_->spotVerts),
      spots_(scratch_->spots),
      clipA_(scratch_->clipA),
      clipB_(scratch_->clipB),
      ring_(scratch_->ring),
      ringView_(scratch_->ringView),
      screen_(scratch_->screen) {
    // Drops shapes that an earlier batch collected in this storage but did not flush.
    verts_.clear();
    spots_.clear();
}

WorldBatch::~WorldBatch() {
    // A rare large batch (a whole map) does not keep its memory.
    if (verts_.capacity() > kKeptVertices) verts_ = {};
    // The vectors live in the heap block, so only its pointer moves and their capacity serves the
    // next batch.
    Spare().push_back(std::move(scratch_));
}

glm::vec3 WorldBatch::ToView(const glm::vec3& w) const {
    return glm::vec3(Transform(view_, w));
}

glm::vec2 WorldBatch::ViewToScreen(const glm::vec3& v) const {
    const glm::vec4 clip = Transform(proj_, v);
    // Keeps the division finite; callers clip at the near plane first.
    const float w = std::max(clip.w, 1e-6f);
    // Maps -1..1 to pixels and turns y over, since screen y points down: in a 1280 by 720
    // viewport, (0.5, 0.5) after the division lands at (960, 180).
    return {(clip.x / w * 0.5f + 0.5f) * cam_.viewport.x,
            (0.5f - clip.y / w * 0.5f) * cam_.viewport.y};
}

void WorldBatch::Polygon(const glm::vec3* pts, size_t n, Color c) {
    if (n < 3) return;
    // Sutherland-Hodgman against the near plane; view space looks down -z.
    clipA_.clear();
    // Copied before clipping, so pts may be ring_ but must not point into clipA_ or clipB_.
    for (size_t i = 0; i < n; ++i) clipA_.push_back(ToView(pts[i]));
    clipB_.clear();
    const float zc = -near_;
    for (size_t i = 0; i < clipA_.size(); ++i) {
        const glm::vec3& p = clipA_[i];
        const glm::vec3& q = clipA_[(i + 1) % clipA_.size()];
        const bool pin = p.z <= zc, qin = q.z <= zc;
        if (pin) clipB_.push_back(p);
        // The ends lie on different sides, so q.z - p.z is not zero. With near 1, an edge from z =
        // -3 to z = 1 is cut at (-1 + 3) / (1 + 3) = 0.5, which is z = -1.
        if (pin != qin) clipB_.push_back(p + (q - p) * ((zc - p.z) / (q.z - p.z)));
    }
    if (clipB_.size() < 3) return;
    const glm::vec2 first = ViewToScreen(clipB_[0]);
    glm::vec2 prev = ViewToScreen(clipB_[1]);
    // A fan from the first point, which is right only for convex outlines. Cutting one corner off
    // a quad leaves five points, so three triangles.
    for (size_t i = 2; i < clipB_.size(); ++i) {
        const glm::vec2 cur = ViewToScreen(clipB_[i]);
        verts_.insert(verts_.end(), {Vertex{first, c}, Vertex{prev, c}, Vertex{cur, c}});
        prev = cur;
    }
}

void WorldBatch::Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                      const glm::vec3& d, Color col) {
    const glm::vec3 pts[4] = {a, b, c, d};
    Polygon(pts, 4, col);
}

void WorldBatch::Line(const glm::vec3& a, const glm::vec3& b, Color c, float pixelWidth) {
    glm::vec3 va = ToView(a), vb = ToView(b);
    const float zc = -near_;
    const bool ain = va.z <= zc, bin = vb.z <= zc;
    if (!ain && !bin) return;
    // At most one of these two cuts runs, since at least one end is in front, and that end is the
    // fixed point.
    if (!ain) va = vb + (va - vb) * ((zc - vb.z) / (va.z - vb.z));
    if (!bin) vb = va + (vb - va) * ((zc - va.z) / (vb.z - va.z));
    // Width is added after projection, which keeps it constant on screen at any distance.
    Renderer::AppendLine(verts_, ViewToScreen(va), ViewToScreen(vb), c, pixelWidth);
}

void WorldBatch::GroundDisc(const glm::vec3& centre, float radius, Color c, int segments) {
    const int n = GroundSegments(radius, segments);
    ring_.clear();
    // The first point is not repeated, because Polygon joins the last one back to it.
    for (int i = 0; i < n; ++i) {
        const float t = kTau * static_cast<float>(i) / static_cast<float>(n);
        ring_.push_back(centre + glm::vec3(std::cos(t) * radius, 0.f, std::sin(t) * radius));
    }
    Polygon(ring_, c);
}

void WorldBatch::GroundRing(const glm::vec3& centre, float radius, float width, Color c,
                            int segments) {
    const int n = GroundSegments(radius, segments);
    const float rin = std::max(radius - width * 0.5f, 0.f), rout = radius + width * 0.5f;
    // Each point of the ring is projected once, and shared by the two segments that meet there.
    // A ring reaching behind the near plane is clipped segment by segment instead.
    ring_.clear();
    ringView_.clear();
    bool front = true;
    // Runs to n inclusive, so the first pair is stored again at the end and the last segment needs
    // no wrap: 12 segments store 26 points.
    for (int i = 0; i <= n; ++i) {
        const float t = kTau * static_cast<float>(i) / static_cast<float>(n);
        const glm::vec3 u(std::cos(t), 0.f, std::sin(t));
        for (const float r : {rin, rout}) {
            ring_.push_back(centre + u * r);
            ringView_.push_back(ToView(ring_.back()));
            front = front && ringView_.back().z <= -near_;
        }
    }
    if (!front) {
        for (int i = 0; i < n; ++i) {
            const glm::vec3* p = &ring_[static_cast<size_t>(i) * 2];
            // Points are stored inner, outer, next inner, next outer; the last two are swapped to
            // go around the quad.
            Quad(p[0], p[1], p[3], p[2], c);
        }
        return;
    }
    screen_.clear();
    for (const glm::vec3& v : ringView_) screen_.push_back(ViewToScreen(v));
    // The two triangles Quad gives each segment: inner, outer, next outer; inner, next outer,
    // next inner.
    for (size_t i = 0; i + 3 < screen_.size(); i += 2) {
        const glm::vec2* p = &screen_[i];
        verts_.insert(verts_.end(), {Vertex{p[0], c}, Vertex{p[1], c}, Vertex{p[3], c},
                                     Vertex{p[0], c}, Vertex{p[3], c}, Vertex{p[2], c}});
    }
}

void WorldBatch::Band(const std::vector<glm::vec3>& pts, float width, Color c, bool closed) {
    const size_t n = pts.size();
    if (n < 2) return;
    const float half = width * 0.5f;
    // A closed line has one more segment, from the last point to the first: 4 points give 4
    // segments closed, 3 open.
    const size_t segs = closed ? n : n - 1;
    for (size_t i = 0; i < segs; ++i) {
        const glm::vec3& a = pts[i];
        const glm::vec3& b = pts[(i + 1) % n];
        glm::vec3 d = b - a;
        // Width is measured on the horizontal plane, while the quad keeps the heights of its two
        // ends. From (0,0,0) to (4,0,0) at width 2, side is (0,0,1).
        d.y = 0.f;
        const float len = glm::length(d);
        // Points at the same spot, or one straight above the other, have no horizontal direction
        // to widen; their discs are still drawn.
        if (len < 1e-5f) continue;
        const glm::vec3 side = glm::vec3(-d.z, 0.f, d.x) / len * half;
        Quad(a + side, b + side, b - side, a - side, c);
    }
    // Round joins hide the notches where segments meet at an angle.
    for (size_t i = 0; i < n; ++i) GroundDisc(pts[i], half, c, 20);
}

float WorldBatch::PixelsAt(const glm::vec3& centre, float radius) const {
    // Camera::PixelsPerUnitAt, from the parts made once.
    const float depth = std::max(glm::dot(centre - cam_.position, parts_.forward), near_);
    return radius * cam_.viewport.y * 0.5f / (depth * parts_.tanHalfFov);
}

void WorldBatch::BillboardDisc(const glm::vec3& centre, float radius, Color c) {
    const glm::vec3 v = ToView(centre);
    // Judged by the centre alone: the disc is kept or dropped whole, not clipped.
    if (v.z > -near_) return;
    Renderer::AppendDisc(verts_, ViewToScreen(v), PixelsAt(centre, radius), c);
}

void WorldBatch::BillboardSpot(const glm::vec3& centre, float radius, Color c) {
    const glm::vec3 v = ToView(centre);
    if (v.z > -near_) return;
    const float px = PixelsAt(centre, radius);
    // Stored as centre and pixel radius, since the texture depends on the renderer, which is known
    // only at the flush.
    if (px > 0.f) spots_.push_back({ViewToScreen(v), px, c});
}

// Must run before verts_ is handed over, because without a spot texture the discs are appended
// there.
TextureId WorldBatch::SpotsFor(const Renderer& r) {
    spotVerts_.clear();
    const TextureId tex = r.Spot();
    for (const SpotAt& s : spots_) {
        if (!tex) {
            Renderer::AppendDisc(verts_, s.centre, s.radius, s.color);
            continue;
        }
        const glm::vec2 a = s.centre - glm::vec2(s.radius), b = s.centre + glm::vec2(s.radius);
        const Vertex tl{a, s.color, {0.f, 0.f}}, tr{{b.x, a.y}, s.color, {1.f, 0.f}};
        const Vertex br{b, s.color, {1.f, 1.f}}, bl{{a.x, b.y}, s.color, {0.f, 1.f}};
        spotVerts_.insert(spotVerts_.end(), {tl, tr, br, tl, br, bl});
    }
    spots_.clear();
    return tex;
}

void WorldBatch::Flush(Renderer& r) {
    // Spots come after the other shapes whatever order they were added in. Without a texture
    // spotVerts_ stays empty, and the second draw below is skipped.
    const TextureId spot = SpotsFor(r);
    r.DrawTriangles(verts_);
    r.DrawTriangles(spotVerts_, spot);
    verts_.clear();
}

void WorldBatch::FlushLayered(Renderer& r, int layer) {
    const TextureId spot = SpotsFor(r);
    r.DrawLayered(layer, verts_);
    r.DrawLayered(layer, spotVerts_, spot);
    verts_.clear();
}

void WorldBatch::Sprite(Renderer& r, const Camera& cam, TextureId tex, const glm::vec3& centre,
                        float size, Color tint) {
    bool behind = false;
    const glm::vec2 p = cam.WorldToScreen(centre, &behind);
    // Sprites are not clipped; one whose centre is nearer than the near plane is left out.
    if (behind || cam.Depth(centre) < cam.nearClip) return;
    const float px = size * cam.PixelsPerUnitAt(centre);
    // Goes to the renderer at once, so it lands under shapes of a batch flushed later. DrawImage
    // wants the top left corner: size 2 at 40 pixels per unit is 80 pixels, starting 40 up and
    // left of the centre.
    r.DrawImage(tex, p - glm::vec2(px * 0.5f), glm::vec2(px), tint);
}

}  // namespace engine
