// Cached world transforms and active-in-hierarchy flags agree, bit for bit, with a fresh walk up
// the parents after any mix of moves, turns, scalings, switches and re-parenting.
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
    for (int step = 0; step < 4000; ++step) {
        GameObject* g = objs[Random::Range(0, 12)];
        Transform& t = g->transform();
        switch (Random::Range(0, 9)) {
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
            default:
                t.SetParent(nullptr);
                break;
        }
        // Reading only some nodes leaves others stale, as a frame does.
        for (GameObject* o : objs) {
            if (Random::Range(0, 3) == 0) continue;
            const Transform& ot = o->transform();
            ASSERT_TRUE(SameBits(ot.position(), WalkPosition(ot))) << "step " << step;
            ASSERT_TRUE(SameBits(ot.rotation(), WalkRotation(ot))) << "step " << step;
            ASSERT_EQ(o->activeInHierarchy(), WalkActive(*o)) << "step " << step;
        }
    }
    Engine::Reset();
}

}  // namespace
