// A uniform grid over the live creeps, so a range query looks at the creeps near its point
// instead of every creep on the map. Built from the live-creep registry at the first query of
// a frame and again whenever the registry changes; answers exactly what a walk over the whole
// registry answers (live creeps within the radius, in spawn order).
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <type_traits>
#include <vector>

namespace engine {
class Transform;
}

namespace Zorvat {

class UnitCreep;

class CreepGrid {
  public:
    // Creeps of the registry, not dead, within `radius` world units (3D) of `pos`, appended to
    // `out` in registry order.
    static void Query(const glm::vec3& pos, float radius, std::vector<UnitCreep*>& out);
    // Calls `found(creep, index)` for each creep Query would give, `index` being its place in
    // the registry, in no set order: for a choice among them that needs no list.
    template <typename Found>
    static void ForEach(const glm::vec3& pos, float radius, Found&& found) {
        using F = std::remove_reference_t<Found>;
        ForEachCall(pos, radius, &found,
                    [](void* f, UnitCreep* c, uint32_t i) { (*static_cast<F*>(f))(c, i); });
    }
    static void ForEachCall(const glm::vec3& pos, float radius, void* found,
                            void (*call)(void*, UnitCreep*, uint32_t));
    // How many creeps Query would give, without gathering or ordering them.
    static size_t Count(const glm::vec3& pos, float radius);
    // What a count of creeps depends on: equal stamps, equal counts.
    struct Stamp {
        uint64_t frame = ~0ull, fixedStep = 0, moves = 0, lives = 0, handles = 0, invalid = 0;
        size_t size = 0;
        uint64_t last = 0;
        bool operator==(const Stamp&) const = default;
    };
    static Stamp Now();
    // A creep was moved other than by walking (a time-lapse jump): build again at the next query.
    static void Invalidate() {
        dirty_ = true;
        ++invalidations_;
    }

  private:
    struct Entry {
        uint32_t index;  // position in the registry
        UnitCreep* creep;
        const engine::Transform* node;  // the creep's, read for where it stands now
        glm::vec3 pos;                  // where it stood at the build
    };
    static void Build();
    // Calls `hit` for each creep within `radius` of `pos`, in cell order.
    template <typename Hit>
    static void Visit(const glm::vec3& pos, float radius, Hit&& hit);
    static bool Stale();

    static inline std::vector<Entry> entries_;       // sorted by cell
    static inline std::vector<uint32_t> cellStart_;  // first entry of each cell, one past the end
    // Kept between builds and queries so that neither allocates once warm.
    static inline std::vector<uint32_t> scratch_, fill_;
    static inline std::vector<Entry> sorted_;
    // A query's hits by registry index: one bit each, and the creep at each index.
    static inline std::vector<uint64_t> hit_;
    static inline std::vector<UnitCreep*> byIndex_;
    static inline float minX_ = 0, minZ_ = 0, cell_ = 4;
    static inline int nx_ = 0, nz_ = 0;
    static inline float margin_ = 0;
    static inline uint64_t frame_ = ~0ull;
    static inline size_t size_ = 0;
    static inline const void* last_ = nullptr;
    static inline uint64_t lastHandle_ = 0;
    static inline bool dirty_ = true;
    static inline uint64_t invalidations_ = 0;
    // The object registry's changes at the build: while no handle has stopped naming its object
    // since, every creep of the build is still in play.
    static inline uint64_t builtChanges_ = 0;
    // The watched moves at the build: while unchanged, no creep stands elsewhere.
    static inline uint64_t builtMoves_ = 0;
};

}  // namespace Zorvat
