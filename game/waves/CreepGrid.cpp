#include "game/waves/CreepGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/time/Time.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {

namespace {

// Below this many creeps a walk over the registry is as quick as the grid, and it sees creeps a
// test has moved by hand.
constexpr size_t kGridFrom = 64;
constexpr float kCell = 4.f;    // world units
constexpr int kMaxCells = 128;  // per axis; larger maps get larger cells

uint64_t HandleOf(const engine::Ref<UnitCreep>& r) {
    const auto h = r.handle();
    return (static_cast<uint64_t>(h.index) << 32) | h.generation;
}

void Walk(const glm::vec3& pos, float radius, std::vector<UnitCreep*>& out) {
    for (const engine::Ref<UnitCreep>& ref : SpawnManager::allCreepList) {
        UnitCreep* creep = ref.Get();
        if (!creep || creep->dead) continue;
        if (glm::distance(creep->gameObject()->transform().position(), pos) <= radius)
            out.push_back(creep);
    }
}

}  // namespace

bool CreepGrid::Stale() {
    const auto& list = SpawnManager::allCreepList;
    if (dirty_ || frame_ != engine::Time::frameCount || size_ != list.size()) return true;
    // A creep added and another removed leave the count; the newest one tells them apart.
    return !list.empty() && (last_ != list.back().Get() || lastHandle_ != HandleOf(list.back()));
}

CreepGrid::Stamp CreepGrid::Now() {
    const auto& list = SpawnManager::allCreepList;
    return {engine::Time::frameCount,
            engine::Time::fixedStepCount,
            engine::Transform::WatchedMoves(),
            Unit::lifeChanges,
            engine::ObjectRegistry::Changes(),
            invalidations_,
            list.size(),
            list.empty() ? 0 : HandleOf(list.back())};
}

void CreepGrid::Build() {
    const auto& list = SpawnManager::allCreepList;
    dirty_ = false;
    frame_ = engine::Time::frameCount;
    size_ = list.size();
    last_ = list.empty() ? nullptr : list.back().Get();
    lastHandle_ = list.empty() ? 0 : HandleOf(list.back());
    builtChanges_ = engine::ObjectRegistry::Changes();
    builtMoves_ = engine::Transform::WatchedMoves();

    float maxX = -1e30f, maxZ = -1e30f, fastest = 0;
    minX_ = minZ_ = 1e30f;
    // Filled in place, field by field: no entry is built aside and copied in.
    entries_.resize(list.size());
    size_t kept = 0;
    hit_.assign((list.size() + 63) / 64, 0);
    byIndex_.resize(list.size());
    for (size_t i = 0; i < list.size(); ++i) {
        UnitCreep* creep = list[i].Get();
        if (!creep) continue;
        const engine::Transform& node = creep->gameObject()->transform();
        const glm::vec3 p = node.position();
        minX_ = std::min(minX_, p.x);
        minZ_ = std::min(minZ_, p.z);
        maxX = std::max(maxX, p.x);
        maxZ = std::max(maxZ, p.z);
        fastest = std::max(fastest, creep->moveSpeed * creep->zorFastCreepSpeedMultiplier);
        Entry& e = entries_[kept++];
        e.index = static_cast<uint32_t>(i);
        e.creep = creep;
        e.node = &node;
        e.pos = p;
    }
    entries_.resize(kept);
    // Creeps still walk during the rest of the frame: the cells are searched that much wider.
    margin_ = 0.25f + 1.5f * fastest * std::max(engine::Time::deltaTime, 1.f / 60.f);
    if (entries_.empty()) {
        nx_ = nz_ = 0;
        return;
    }
    cell_ = std::max({kCell, (maxX - minX_) / kMaxCells, (maxZ - minZ_) / kMaxCells});
    nx_ = static_cast<int>((maxX - minX_) / cell_) + 1;
    nz_ = static_cast<int>((maxZ - minZ_) / cell_) + 1;

    // Counting sort by cell, keeping registry order inside each cell.
    cellStart_.assign(static_cast<size_t>(nx_ * nz_) + 1, 0);
    auto cellOf = [](const glm::vec3& p) {
        const int cx = std::clamp(static_cast<int>((p.x - minX_) / cell_), 0, nx_ - 1);
        const int cz = std::clamp(static_cast<int>((p.z - minZ_) / cell_), 0, nz_ - 1);
        return static_cast<size_t>(cz * nx_ + cx);
    };
    scratch_.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) {
        scratch_[i] = static_cast<uint32_t>(cellOf(entries_[i].pos));
        cellStart_[scratch_[i] + 1] += 1;
    }
    for (size_t c = 1; c < cellStart_.size(); ++c) cellStart_[c] += cellStart_[c - 1];
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    sorted_.resize(entries_.size());
    for (size_t i = 0; i < entries_.size(); ++i) sorted_[fill_[scratch_[i]]++] = entries_[i];
    entries_.swap(sorted_);
}

template <typename Hit>
void CreepGrid::Visit(const glm::vec3& pos, float radius, Hit&& hit) {
    const auto& list = SpawnManager::allCreepList;
    if (Stale()) Build();
    if (nx_ == 0) return;
    const bool allInPlay = engine::ObjectRegistry::Changes() == builtChanges_;
    // No creep has moved since the build (every creep's node is watched): each stands where the
    // build found it.
    const bool still = engine::Transform::WatchedMoves() == builtMoves_;
    const float reach = radius + margin_;
    const int x0 = std::max(0, static_cast<int>(std::floor((pos.x - reach - minX_) / cell_)));
    const int x1 = std::min(nx_ - 1, static_cast<int>(std::floor((pos.x + reach - minX_) / cell_)));
    const int z0 = std::max(0, static_cast<int>(std::floor((pos.z - reach - minZ_) / cell_)));
    const int z1 = std::min(nz_ - 1, static_cast<int>(std::floor((pos.z + reach - minZ_) / cell_)));
    for (int cz = z0; cz <= z1; ++cz)
        for (int cx = x0; cx <= x1; ++cx) {
            const size_t c = static_cast<size_t>(cz * nx_ + cx);
            for (uint32_t e = cellStart_[c]; e < cellStart_[c + 1]; ++e) {
                const Entry& entry = entries_[e];
                // Far from where it stood at the build: it cannot have come within reach since.
                const glm::vec3 d = entry.pos - pos;
                if (glm::dot(d, d) > reach * reach) continue;
                // Still in play (a destroyed creep's handle reads null), alive, and within reach
                // where it stands now.
                if (!allInPlay && list[entry.index].Get() != entry.creep) continue;
                if (entry.creep->dead) continue;
                if (glm::distance(still ? entry.pos : entry.node->position(), pos) <= radius)
                    hit(entry);
            }
        }
}

void CreepGrid::Query(const glm::vec3& pos, float radius, std::vector<UnitCreep*>& out) {
    if (SpawnManager::allCreepList.size() < kGridFrom) {
        Walk(pos, radius, out);
        return;
    }
    // Spawn order, as a walk over the registry gives it: the hits are marked by registry index
    // in a bit set read back in order (no sort).
    uint32_t lo = ~0u, hi = 0;
    Visit(pos, radius, [&lo, &hi](const Entry& e) {
        hit_[e.index >> 6] |= uint64_t{1} << (e.index & 63);
        byIndex_[e.index] = e.creep;
        lo = std::min(lo, e.index >> 6);
        hi = std::max(hi, e.index >> 6);
    });
    for (uint32_t w = lo; w <= hi && lo != ~0u; ++w) {
        for (uint64_t bits = hit_[w]; bits != 0; bits &= bits - 1)
            out.push_back(byIndex_[(w << 6) + static_cast<uint32_t>(std::countr_zero(bits))]);
        hit_[w] = 0;
    }
}

void CreepGrid::ForEachCall(const glm::vec3& pos, float radius, void* found,
                            void (*call)(void*, UnitCreep*, uint32_t)) {
    const auto& list = SpawnManager::allCreepList;
    if (list.size() < kGridFrom) {
        for (size_t i = 0; i < list.size(); ++i) {
            UnitCreep* creep = list[i].Get();
            if (creep && !creep->dead &&
                glm::distance(creep->gameObject()->transform().position(), pos) <= radius)
                call(found, creep, static_cast<uint32_t>(i));
        }
        return;
    }
    Visit(pos, radius, [found, call](const Entry& e) { call(found, e.creep, e.index); });
}

size_t CreepGrid::Count(const glm::vec3& pos, float radius) {
    size_t n = 0;
    if (SpawnManager::allCreepList.size() < kGridFrom) {
        for (const engine::Ref<UnitCreep>& ref : SpawnManager::allCreepList) {
            const UnitCreep* creep = ref.Get();
            if (creep && !creep->dead &&
                glm::distance(creep->gameObject()->transform().position(), pos) <= radius)
                ++n;
        }
        return n;
    }
    Visit(pos, radius, [&n](const Entry&) { ++n; });
    return n;
}

}  // namespace Zorvat
