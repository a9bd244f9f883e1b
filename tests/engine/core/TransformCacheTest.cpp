// Cached world transforms and active-in-hierarchy flags agree, bit for bit, with a fresh walk up
// the parents after any mix of moves, turns, scalings, switches and re-parenting; watched nodes
// count every move of theirs, read or not.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/random/Random.h"

using namespace engine;

namespace {

glm::vec3 WalkPosition(const Transform& t);
glm::quat WalkRotation(const Transform& t) {
    return t.parent() ? WalkRotation(*t.parent()) * t.localRotation : t.localRotation;
}
glm::vec3 WalkPosition(const Transform& t) {
    if (!t.parent()) return t.localPosition;
    const Transform& p = *t.parent();
    return WalkPosition(p) + WalkRotation(p) * (p.localScale * t.localPosition);
}
bool WalkActive(const GameObject& g) {
    for (const Transform* t = &g.transform(); t; t = t->parent())
        if (!t->gameObject()->activeSelf()) return false;
    return true;
}
template <typename T>
bool SameBits(const T& a, const T& b) {
    return std::memcmp(&a, &b, sizeof(T)) == 0;
}

TEST(TransformCacheTest, CachedValuesMatchAFreshWalkThroughRandomEdits) {
    Engine::Reset();
    Random::InitState(77);
    std::vector<GameObject*> objs;
    for (int i = 0; i < 12; ++i)
        objs.push_back(GameObject::Create("n" + std::to_string(i),
                                          i > 0 && i % 3 ? &objs[i - 1]->transform() : nullptr));
    auto v3 = [] {
        return glm::vec3(Random::Range(-5.f, 5.f), Random::Range(-5.f, 5.f),
                         Random::Range(-5.f, 5.f));
    };
    std::vector<bool> watched(objs.size(), false);
    // Watched nodes at or under t: each counts one move when t moves.
    auto watchedUnder = [&](const Transform& t) {
        int n = 0;
        for (size_t i = 0; i < objs.size(); ++i)
            for (const Transform* a = &objs[i]->transform(); a; a = a->parent())
                if (a == &t) n += watched[i] ? 1 : 0;
        return n;
    };
    for (int step = 0; step < 4000; ++step) {
        const int which = Random::Range(0, 12);
        GameObject* g = objs[which];
        Transform& t = g->transform();
        const uint64_t movesBefore = Transform::WatchedMoves();
        const int kind = Random::Range(0, 10);
        const int expectMoves = kind <= 1 ? watchedUnder(t) : -1;
        switch (kind) {
            case 0:
                t.SetPosition(v3());
                break;
            case 1:
                t.SetLocalPosition(v3());
                break;
            case 2:
                t.SetEulerAngles(v3() * 30.f);
                break;
            case 3:
                t.Rotate(v3() * 10.f);
                break;
            case 4:
                t.SetLocalScale(glm::vec3(Random::Range(0.5f, 2.f)));
                break;
            case 5:
                t.LookAt(v3());
                break;
            case 6:
                g->SetActive(!g->activeSelf());
                break;
            case 7: {
                // Re-parent under another node that is not below this one.
                GameObject* p = objs[Random::Range(0, 12)];
                bool below = false;
                for (Transform* a = &p->transform(); a; a = a->parent()) below |= a == &t;
                if (!below) t.SetParent(&p->transform(), Random::Range(0, 2) == 0);
                break;
            }
            case 8:
                t.SetParent(nullptr);
                break;
            default:
                watched[which] = !watched[which];
                t.SetWatched(watched[which]);
                break;
        }
        if (expectMoves >= 0) {
            ASSERT_EQ(Transform::WatchedMoves() - movesBefore, static_cast<uint64_t>(expectMoves))
                << "step " << step;
        }
        // Reading only some nodes leaves others stale, as a frame does; in some stretches
        // hardly any is read, as in a frame that draws nothing.
        const bool sparse = (step / 300) % 2 == 1;
        for (GameObject* o : objs) {
            if (sparse ? Random::Range(0, 8) != 0 : Random::Range(0, 3) == 0) continue;
            const Transform& ot = o->transform();
            ASSERT_TRUE(SameBits(ot.position(), WalkPosition(ot))) << "step " << step;
            ASSERT_TRUE(SameBits(ot.rotation(), WalkRotation(ot))) << "step " << step;
            ASSERT_EQ(o->activeInHierarchy(), WalkActive(*o)) << "step " << step;
        }
    }
    Engine::Reset();
}

}  // namespace
