#include "game/waves/CreepPatch.h"

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

void CreepPatch::Gather(const glm::vec3& center, float reach) {
    scratch_.clear();
    CreepGrid::Query(center, reach, scratch_);
    kept_.clear();
    for (UnitCreep* c : scratch_) kept_.push_back({c, c->gameObject()->transform().position()});
    center_ = center;
    reach_ = reach;
    stamp_ = CreepGrid::Now();
    gathered_ = true;
}

bool CreepPatch::Covers(const glm::vec3& pos, float radius) const {
    // A creep within `radius` of `pos` is within `reach_` of the centre when the query's circle
    // lies inside the patch's; the slack covers the rounding of the distances.
    return Fresh() && glm::distance(pos, center_) + radius <= reach_ * 0.999f - 0.01f;
}

void CreepPatch::Query(const glm::vec3& pos, float radius, std::vector<UnitCreep*>& out,
                       std::vector<uint32_t>* kept) {
    if (!Covers(pos, radius)) {
        const size_t from = out.size();
        CreepGrid::Query(pos, radius, out);
        if (kept) kept->resize(kept->size() + out.size() - from, kNotKept);
        return;
    }
    // No creep has moved, come or gone since the gathering: the kept positions are today's, and
    // the same tests as the grid's pick the same creeps.
    for (uint32_t i = 0; i < kept_.size(); ++i) {
        const Kept& k = kept_[i];
        if (k.creep->dead || !(glm::distance(k.pos, pos) <= radius)) continue;
        out.push_back(k.creep);
        if (kept) kept->push_back(i);
    }
}

}  // namespace Zorvat
