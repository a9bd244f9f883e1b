/*
 * Folds the match state into one 64-bit number and writes such numbers as text. Compute feeds each
 * value through a single Fnv, whose hash carries on from the bytes before it, so the order of the
 * calls and of the creep and tower lists is part of the result. Sums can be compared only between
 * builds that feed the same fields in the same order.
 */
#include "game/bot/MatchChecksum.h"

#include <cstring>
#include <glm/glm.hpp>

#include "engine/core/Transform.h"
#include "engine/random/Random.h"
#include "game/build/BuildManager.h"
#include "game/core/GameControl.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/persistence/ZorScoreManager.h"
#include "game/towers/UnitTower.h"
#include "game/waves/SpawnManager.h"
#include "game/waves/UnitCreep.h"

namespace Zorvat {
namespace {
// FNV-1a over the bytes of each value, in a fixed order.
struct Fnv {
    uint64_t h = 14695981039346656037ull;
    void Bytes(const void* p, size_t n) {
        const auto* b = static_cast<const unsigned char*>(p);
        for (size_t i = 0; i < n; ++i) {
            h ^= b[i];
            h *= 1099511628211ull;
        }
    }
    // Widening to 64 bits makes each integer feed eight bytes, whatever its own type.
    void Int(int64_t v) { Bytes(&v, sizeof v); }
    // Floats by their bit pattern: a replay must agree to the last bit.
    void Float(float v) {
        // Equal floats can still hash apart: 0.0 and -0.0 differ in the sign bit.
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        Bytes(&bits, sizeof bits);
    }
    void Vec(const glm::vec3& v) {
        Float(v.x);
        Float(v.y);
        Float(v.z);
    }
};
}  // namespace

uint64_t MatchChecksum::Compute() {
    using Tessik::GameControl;
    Fnv f;
    f.Int(Tessik::ResourceManager::GetResourceValue(0));
    f.Int(GameControl::GetPlayerLife());
    f.Int(GameControl::GetMana());
    f.Int(GameControl::GetStartMana());
    for (int e = 0; e < 6; ++e) f.Int(ZorLogic::GetPlayerElementProgress(e));
    f.Int(ZorScoreManager::GetScore());
    f.Int(SpawnManager::GetCurrentWaveID());
    for (const auto& ref : SpawnManager::allCreepList) {
        const UnitCreep* c = ref.Get();
        // An entry whose creep no longer resolves adds nothing to the sum.
        if (!c) continue;
        f.Int(c->instanceID);
        f.Float(c->HP);
        f.Int(c->dead ? 1 : 0);
        f.Vec(c->transform()->position());
    }
    for (const UnitTower* t : Tessik::BuildManager::GetAllTowerList()) {
        f.Int(t->instanceID);
        f.Int(static_cast<int>(t->type));
        f.Int(t->level);
        f.Int(t->attackCounter);
        f.Vec(t->transform()->position());
    }
    // Two runs that look alike on the map still differ here if their generators have moved apart.
    const engine::Random::State s = engine::Random::GetState();
    f.Int(static_cast<int64_t>(s.s0));
    f.Int(static_cast<int64_t>(s.s1));
    return f.h;
}

std::string MatchChecksum::Hex(uint64_t sum) {
    static const char* digits = "0123456789abcdef";
    std::string out(16, '0');
    // Filled from the right, four bits a digit, so leading zeros stay: 255 gives fourteen zeros,
    // then ff.
    for (int i = 15; i >= 0; --i, sum >>= 4) out[static_cast<size_t>(i)] = digits[sum & 15];
    return out;
}

}  // namespace Zorvat
