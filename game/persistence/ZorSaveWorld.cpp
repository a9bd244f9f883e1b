// The Chaos wave order and a living element boss in the save.
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/storage/KeyValueStore.h"
#include "game/persistence/ZorSaveKeys.h"
#include "game/persistence/ZorSaveParts.h"
#include "game/types/ZorCreepSpecial.h"
#include "game/waves/PathTD.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"
#include "game/waves/ZorBossManager.h"
#include "game/waves/ZorSpawnInfo.h"

namespace Zorvat::SaveParts {

namespace K = SaveKeys;

namespace {
// Stores the wave lists and the element boss, and puts them back on resume. The write functions
// copy live state into the store; the load functions read it through a SaveReader that holds
// values to given ranges. A list is replaced only after all its entries were read, and a boss is
// spawned only when its type, health and position are usable. LoadChaos takes its length limits
// from the lists ZorSpawnInfo already holds, so those must be built first.
constexpr float kMaxCoordinate = 100000.f;
constexpr float kMaxBossHP = 1.0e12f;

// The element boss walking the path, if one is alive.
UnitCreep* LivingBoss() {
    // A boss marked dead counts as none, so a resume does not bring it back.
    UnitCreep* boss = ZorBossManager::GetActiveBoss();
    return boss && !boss->dead ? boss : nullptr;
}

// A saved list of entries in [lo, hi]; empty when the count is 0 or any entry is unusable, so
// the freshly built list stays.
std::vector<int> ReadList(SaveReader& in, const char* countKey, const char* prefix, int lo, int hi,
                          int maxCount) {
    const int count = in.Has(countKey) ? in.Int(countKey, 0, 0, maxCount) : 0;
    std::vector<int> out;
    for (int i = 0; i < count; ++i) {
        int v = 0;
        if (!in.IntInRange(K::Entry(prefix, i), lo, hi, &v)) {
            in.Note(std::string(prefix) + " list dropped; the match keeps its own");
            // One bad entry drops the whole list: skipping it would move every later entry one
            // place forward.
            return {};
        }
        out.push_back(v);
    }
    return out;
}
}  // namespace

void WriteChaos(engine::KeyValueStore& s) {
    const std::vector<int> types = ZorSpawnInfo::GetTypeList();
    // The count bounds the read, so entries left in the store by a longer, earlier list are
    // ignored.
    s.SetInt(K::kTypeListCount, static_cast<int>(types.size()));
    for (size_t i = 0; i < types.size(); ++i)
        s.SetInt(K::Entry(K::kTypeListPrefix, static_cast<int>(i)), types[i]);
    const std::vector<_ZorCreepSpecial> abilities = ZorSpawnInfo::GetCreepABList();
    s.SetInt(K::kABListCount, static_cast<int>(abilities.size()));
    for (size_t i = 0; i < abilities.size(); ++i)
        s.SetInt(K::Entry(K::kABListPrefix, static_cast<int>(i)), static_cast<int>(abilities[i]));
}

void LoadChaos(SaveReader& in) {
    // The lists belong to this mode's waves: never longer than the fresh ones.
    const int typeMax = static_cast<int>(ZorSpawnInfo::GetTypeList().size());
    const std::vector<int> types =
        ReadList(in, K::kTypeListCount, K::kTypeListPrefix, -1, 5, typeMax);
    // An empty result means there was nothing usable, not that the list should be emptied.
    if (!types.empty()) ZorSpawnInfo::SetTypeList(types);
    const int abMax = static_cast<int>(ZorSpawnInfo::GetCreepABList().size());
    // Bulky is the highest value accepted; an entry above it drops the whole list. This check also
    // keeps the cast below within 0 to Bulky.
    const std::vector<int> abs = ReadList(in, K::kABListCount, K::kABListPrefix, 0,
                                          static_cast<int>(_ZorCreepSpecial::Bulky), abMax);
    if (!abs.empty()) {
        std::vector<_ZorCreepSpecial> list;
        for (int v : abs) list.push_back(static_cast<_ZorCreepSpecial>(v));
        ZorSpawnInfo::SetCreepABList(list);
    }
}

void WriteBoss(engine::KeyValueStore& s) {
    const UnitCreep* boss = LivingBoss();
    s.SetInt(K::kBoss, boss ? 1 : 0);
    // Boss keys of an earlier save may remain in the store; the 0 just written makes LoadBoss stop
    // before reading them.
    if (!boss) return;
    const glm::vec3 pos = boss->transform()->position();
    s.SetInt(K::kBossType, boss->isZorBoss);
    s.SetFloat(K::kBossHP, boss->HP);
    s.SetInt(K::kBossWaypoint, boss->waypointID);
    s.SetFloat(K::kBossPosX, pos.x);
    s.SetFloat(K::kBossPosY, pos.y);
    s.SetFloat(K::kBossPosZ, pos.z);
}

void LoadBoss(SaveReader& in) {
    if (in.Int(K::kBoss, 0, 0, 1) != 1) return;
    int type = 0;
    const bool hasType = in.IntInRange(K::kBossType, 0, 5, &type);
    // The default of 0 fails the hp > 0 test below, so a boss without saved health is not
    // restored.
    const float hp = in.Float(K::kBossHP, 0.f, 0.f, kMaxBossHP);
    // NAN marks a missing coordinate, since 0 is a valid position.
    const float x = in.Float(K::kBossPosX, NAN, -kMaxCoordinate, kMaxCoordinate);
    const float y = in.Float(K::kBossPosY, NAN, -kMaxCoordinate, kMaxCoordinate);
    const float z = in.Float(K::kBossPosZ, NAN, -kMaxCoordinate, kMaxCoordinate);
    if (!hasType || !(hp > 0.f) || std::isnan(x) || std::isnan(y) || std::isnan(z)) {
        in.Note("the element boss was not restored");
        return;
    }
    // Spawned only after the checks above, so a rejected record leaves no half-restored boss in
    // the scene.
    UnitCreep* boss = ZorBossManager::LoadSpawnBoss(type);
    if (!boss) {
        in.Note("the element boss was not restored: no boss manager");
        return;
    }
    boss->agent->Warp({x, y, z});
    // Set after the spawn, so the saved health replaces the one the new boss started with.
    boss->HP = hp;
    const PathTD* path = boss->path.Get();
    // Index of the last waypoint: a path of 5 gives 4, and no path gives 0.
    const int last = path ? path->GetPathWPCount() - 1 : 0;
    int wp = 1;
    // An unusable waypoint falls back to 1, or to 0 when the path has a single waypoint.
    if (!in.IntInRange(K::kBossWaypoint, 0, std::max(0, last), &wp)) wp = std::min(1, last);
    boss->NewWaypointID(wp);
}

}  // namespace Zorvat::SaveParts
