// The live creeps around one point, kept with where they stood, for the many range queries of
// one moment inside it (a burst's rings, a pulse's aftershocks). While no creep has moved, come
// or gone (the same CreepGrid stamp), a query inside the patch picks its creeps out of the kept
// list; it gives what CreepGrid::Query gives (live creeps within the radius, in spawn order).
// Any other query is a real one.
#pragma once
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "game/waves/CreepGrid.h"

namespace Zorvat {

class UnitCreep;

class CreepPatch {
  public:
    // Keeps the creeps within `reach` of `center`.
    void Gather(const glm::vec3& center, float reach);
    // The live creeps within `radius` of `pos`, appended to `out` in spawn order. With `kept`,
    // each one's place in the patch goes there too (kNotKept when the query was a real one).
    void Query(const glm::vec3& pos, float radius, std::vector<UnitCreep*>& out,
               std::vector<uint32_t>* kept = nullptr);
    static constexpr uint32_t kNotKept = ~0u;
    // How many creeps the last gathering kept.
    size_t size() const { return kept_.size(); }
    // Gathered, and nothing has changed since.
    bool Fresh() const { return gathered_ && CreepGrid::Now() == stamp_; }

  private:
    // Whether the kept list is fresh and holds every creep a query at `pos` could find.
    bool Covers(const glm::vec3& pos, float radius) const;

    struct Kept {
        UnitCreep* creep;
        glm::vec3 pos;
    };
    std::vector<Kept> kept_;
    std::vector<UnitCreep*> scratch_;
    glm::vec3 center_{0, 0, 0};
    float reach_ = 0;
    CreepGrid::Stamp stamp_;
    bool gathered_ = false;
};

}  // namespace Zorvat
