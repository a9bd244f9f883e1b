// World-space shapes drawn through a camera: ground polygons, lines, wide bands, ground discs
// and rings, billboards. Shapes are clipped at the camera's near plane, projected, and
// collected into one triangle list that Flush draws in a single call.
#pragma once
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

class WorldBatch {
  public:
    explicit WorldBatch(const Camera& cam);

    // A convex polygon, points in order (either winding).
    void Polygon(const glm::vec3* pts, size_t n, Color c);
    void Polygon(const std::vector<glm::vec3>& pts, Color c) { Polygon(pts.data(), pts.size(), c); }
    void Quad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c, const glm::vec3& d,
              Color col);
    // A line of constant on-screen width.
    void Line(const glm::vec3& a, const glm::vec3& b, Color c, float pixelWidth = 1.f);
    // A horizontal disc or ring lying at the height of `centre`, sizes in world units.
    void GroundDisc(const glm::vec3& centre, float radius, Color c, int segments = 0);
    void GroundRing(const glm::vec3& centre, float radius, float width, Color c, int segments = 0);
    // A flat band of `width` world units along a polyline on the ground, with round joins.
    void Band(const std::vector<glm::vec3>& pts, float width, Color c, bool closed = false);
    // A screen-facing disc whose size follows the distance, like a sprite.
    void BillboardDisc(const glm::vec3& centre, float radius, Color c);
    // The same as a round spot with a soft rim, one quad of the renderer's Spot texture where
    // it has one (a fan of triangles where not): for the many small discs of particles.
    void BillboardSpot(const glm::vec3& centre, float radius, Color c);

    void Flush(Renderer& r);  // draws what was collected and empties the batch
    // The same into one of the layers of the drawing run (Renderer::DrawLayered).
    void FlushLayered(Renderer& r, int layer);
    const std::vector<Vertex>& vertices() const { return verts_; }

    // A screen-facing image of `size` world units centred on a world point.
    static void Sprite(Renderer& r, const Camera& cam, TextureId tex, const glm::vec3& centre,
                       float size, Color tint = Color());

    ~WorldBatch();
    WorldBatch(const WorldBatch&) = delete;
    WorldBatch& operator=(const WorldBatch&) = delete;

  private:
    // A batch's storage, kept between batches: a drawable makes one or two batches a frame,
    // and growing fresh vectors for each cost more than drawing their shapes.
    struct SpotAt {
        glm::vec2 centre;
        float radius;
        Color color;
    };
    struct Scratch {
        std::vector<Vertex> verts, spotVerts;
        std::vector<SpotAt> spots;
        std::vector<glm::vec3> clipA, clipB, ring, ringView;
        std::vector<glm::vec2> screen;
    };
    struct CameraParts;
    static const CameraParts& PartsOf(const Camera& cam);
    static std::vector<std::unique_ptr<Scratch>>& Spare();
    static std::unique_ptr<Scratch> TakeScratch();

    glm::vec3 ToView(const glm::vec3& w) const;
    glm::vec2 ViewToScreen(const glm::vec3& v) const;
    // The spots as quads of the renderer's texture; as discs into verts_ where it has none.
    TextureId SpotsFor(const Renderer& r);
    // Screen radius of a world radius at a view point in front of the near plane.
    float PixelsAt(const glm::vec3& centre, float radius) const;

    const Camera& cam_;
    const CameraParts& parts_;
    const glm::mat4 &view_, &proj_;
    float near_;
    std::unique_ptr<Scratch> scratch_;
    std::vector<Vertex>& verts_;
    std::vector<Vertex>& spotVerts_;
    std::vector<SpotAt>& spots_;
    std::vector<glm::vec3>&clipA_, &clipB_, &ring_, &ringView_;
    std::vector<glm::vec2>& screen_;
};

}  // namespace engine
