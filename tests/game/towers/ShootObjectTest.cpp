// Shoot objects in flight and on landing: the area falloff, the Water bounce, the lightning
// chain, the ice wave, the windstorm, and the fail-safe that takes back a stray object.
#include <map>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/Renderer.h"
#include "game/catalogue/DamageTable.h"
#include "game/combat/ShootObject.h"
#include "game/scene/ObjectPoolManager.h"
#include "tests/game/towers/TowerFixture.h"

namespace {

using Zorvat::ShootObject;
using Zorvat::Unit;
using Zorvat::UnitCreep;
using Zorvat::UnitTower;

// Places a tower and creeps, lets time run and reads the health lost. Most tests silence the tower
// after one shot so that every loss can be traced to it.
class ShootObjectTest : public TowerFixture {
  protected:
    // Holds the tower's fire after its first shot, so one shot can be watched alone.
    void OneShotOnly(UnitTower* tower) {
        // The event comes from any tower, hence the comparison. Stunning the tower stops later
        // attacks, while the shot already under way goes on.
        UnitTower::onTowerFiredE.Subscribe([tower](UnitTower* t) {
            if (t == tower) t->stunned = true;
        });
    }
    // Counts the hits each unit takes from now on.
    void CountHits() {
        // Call it before time runs, as hits taken earlier are not counted.
        Unit::onDamagedE.Subscribe([this](Unit* u) { ++hits[u]; });
    }
    static float Loss(const UnitCreep* c) { return c->fullHP - c->HP; }
    // Reading a unit that was never hit inserts a zero, so the tests can index it freely.
    std::map<Unit*, int> hits;
};

TEST_F(ShootObjectTest, AreaDamageFallsToHalfInTheOuterRing) {
    UnitTower* cannon = Place(TowerType::Cannon);
    cannon->aoeRadius = 100;  // the query reaches 175 game units: 2.71 world units
    OneShotOnly(cannon);
    UnitCreep* main = Creep({8, 0, 0});
    // The slack of 75 on top of the radius of 100 gives 175 game units, at 64.5 to the world unit.
    // Half of that, about 1.36 world units, is where the damage drops from 70 to 35; the rings sit
    // just either side of both limits.
    const float outer = 175.f / 64.5f;
    struct Ring {
        float offset;
        float share;
    } rings[] = {{0.5f, 1},
                 {0.49f * outer, 1},
                 {0.51f * outer, 0.5f},
                 {0.99f * outer, 0.5f},
                 {1.01f * outer, 0}};
    std::vector<UnitCreep*> around;
    for (const Ring& r : rings) around.push_back(Creep({8, 0, r.offset}));
    Seconds(1.0);
    // With more than one shot the losses below would be multiples of the expected shares.
    ASSERT_EQ(cannon->attackCounter, 1);
    EXPECT_FLOAT_EQ(Loss(main), 70);
    for (size_t i = 0; i < around.size(); ++i)
        EXPECT_FLOAT_EQ(Loss(around[i]), 70 * rings[i].share) << "ring " << i;
}

TEST_F(ShootObjectTest, ObliterationDealsFullDamageAcrossItsRadius) {
    UnitTower* t = Place(TowerType::Obliteration);
    OneShotOnly(t);
    UnitCreep* main = Creep({8, 0, 0});
    UnitCreep* near = Creep({8, 0, 1});
    // 4.5 world units are about 290 game units, roughly 0.8 of the reach of 361. The cannon's
    // falloff would halve the damage there, so an equal loss shows that none applies.
    UnitCreep* far = Creep({8, 0, 4.5f});  // within the grown radius of about 286 + 75
    Seconds(1.0);
    // Without this, three creeps that were all missed would compare equal at zero.
    ASSERT_GT(Loss(main), 0);
    EXPECT_FLOAT_EQ(Loss(near), Loss(main));
    EXPECT_FLOAT_EQ(Loss(far), Loss(main));
}

// Two scenes in one match: first a second creep in reach of the bounce, then a lone target with
// only a dead creep near it.
TEST_F(ShootObjectTest, WaterBouncesToAnotherLiveCreepOnly) {
    {
        UnitTower* t = Place(TowerType::Water);
        OneShotOnly(t);
        UnitCreep* main = Creep({6, 0, 0});
        UnitCreep* beside = Creep({6, 0, 4.5f});  // out of the splash, within the bounce
        Seconds(1.0);
        EXPECT_GT(Loss(main), 0);
        EXPECT_GT(Loss(beside), 0);
    }
    // Alone (a dead creep beside it does not count): one hit, no bounce back onto itself.
    Zorvat::SpawnManager::allCreepList.clear();
    // Set 20 units away from the first scene, whose tower is already stunned and whose creeps have
    // left the live list.
    UnitTower* t = Place(TowerType::Water, {0, 0, 20});
    OneShotOnly(t);
    UnitCreep* alone = Creep({6, 0, 20});
    UnitCreep* dead = Creep({6, 0, 22});
    dead->dead = true;
    Seconds(1.0);
    // Exactly one hit: base damage 50 times the modifier for armour type 0 and damage type 1. A
    // bounce back would add to it.
    EXPECT_FLOAT_EQ(Loss(alone), 50 * Assets::TowerDefinitions::DamageTable::GetModifier(0, 1));
    EXPECT_FLOAT_EQ(Loss(dead), 0);
}

// With fifteen creeps in reach and eleven struck, it is the limit on bolts that ends the chain and
// not a lack of targets.
TEST_F(ShootObjectTest, LightningChainsElevenBoltsAtMostAndNeverStrikesTwice) {
    UnitTower* t = Place(TowerType::Electricity);
    OneShotOnly(t);
    // Fifteen creeps close together: every bolt, however small its reach, finds another.
    std::vector<UnitCreep*> line;
    for (int i = 0; i < 15; ++i)
        line.push_back(
            Creep({6.f + 0.05f * static_cast<float>(i), 0, 0.03f * static_cast<float>(i % 4)}));
    CountHits();
    Seconds(5.0);
    int struck = 0;
    for (UnitCreep* c : line) {
        // Checked per creep, because a total of 11 could also come from fewer creeps struck twice.
        EXPECT_LE(hits[c], 1);
        struck += hits[c];
    }
    EXPECT_EQ(struck, 11);
    // The whole chain counts as a single shot in the tower's statistics.
    EXPECT_EQ(t->stats.shotsFired, 1);
}

// The wave passes through creeps at 3, 6 and 9 units, a little to either side of its line. Each
// loses the full damage times its armour modifier, whatever its distance, and is hit once.
TEST_F(ShootObjectTest, AnIceWaveHitsEachCreepOnceWithRawDamage) {
    UnitTower* t = Place(TowerType::Ice);
    OneShotOnly(t);
    std::vector<UnitCreep*> ahead = {Creep({3, 0, 0}), Creep({6, 0, 0.5f}), Creep({9, 0, -0.5f})};
    CountHits();
    Seconds(3.0);
    const float raw = t->GetDamage() * Assets::TowerDefinitions::DamageTable::GetModifier(0, 5);
    for (UnitCreep* c : ahead) {
        EXPECT_EQ(hits[c], 1);
        EXPECT_FLOAT_EQ(Loss(c), raw);
    }
}

// Counts the triangle lists drawn.
class CountingRenderer : public engine::Renderer {
  public:
    // Only DrawTriangles raises it, so zero means that a view drew no triangles.
    int calls = 0;
    void BeginFrame(engine::Color) override {}
    void EndFrame() override {}
    int width() const override { return 1280; }
    int height() const override { return 720; }
    void DrawTriangles(const engine::Vertex*, size_t, engine::TextureId) override { ++calls; }
    void DrawText(const std::string&, glm::vec2, float, engine::Color, engine::TextAlign) override {
    }
    glm::vec2 MeasureText(const std::string&, float) override { return {0, 0}; }
    engine::TextureId CreateTexture(int, int, const uint32_t*) override { return 1; }
    void DestroyTexture(engine::TextureId) override {}
    bool SaveScreenshot(const std::string&) override { return false; }
};

// Steps until some shot object is visible, then draws each drawable component of it into a fresh
// recorder. Exactly one may produce triangles; two would paint the same shot twice.
TEST_F(ShootObjectTest, IceWavesAndBoltsAreDrawnByOneViewEach) {
    for (const TowerType type : {TowerType::Ice, TowerType::Electricity}) {
        SCOPED_TRACE(static_cast<int>(type));
        UnitTower* t = Place(type);
        OneShotOnly(t);
        Creep({3, 0, 0});
        Creep({3.2f, 0, 0.2f});
        int drawnShots = 0;
        for (int f = 0; f < 120 && drawnShots == 0; ++f) {
            Frames(1);
            for (ShootObject* so : engine::FindObjectsOfType<ShootObject>()) {
                int viewsDrawing = 0;
                for (auto& c : so->gameObject()->components()) {
                    auto* view = dynamic_cast<engine::Drawable*>(c.get());
                    if (!view) continue;
                    CountingRenderer rec;
                    view->Draw(rec, *engine::Camera::main);
                    // Adds one per view that drew, however many calls it made.
                    viewsDrawing += rec.calls > 0;
                }
                // A shot object that draws nothing in this frame is passed over.
                if (viewsDrawing > 0) {
                    ++drawnShots;
                    EXPECT_EQ(viewsDrawing, 1);
                }
            }
        }
        // If nothing were ever drawn, the check inside the loop would not run and the test would
        // pass for nothing.
        EXPECT_GT(drawnShots, 0);
        // Clears the first type's tower and creeps before the next one. It runs after the last
        // type too, which leaves a live fixture for the framework's own TearDown.
        TearDown();
        SetUp();
    }
}

TEST_F(ShootObjectTest, AWindstormWhoseTargetDiesStaysAndKeepsDamaging) {
    UnitTower* t = Place(TowerType::Windstorm);
    OneShotOnly(t);
    UnitCreep* target = Creep({6, 0, 0});
    UnitCreep* beside = Creep({6, 0, 1});
    CountHits();
    Seconds(0.5);
    // Killed at 0.5 s, after the first damage tick at 0.25 s, with no tower named as the killer.
    target->Dead(nullptr);
    const auto storms = engine::FindObjectsOfType<ShootObject>();
    ASSERT_EQ(storms.size(), 1u);
    const glm::vec3 where = storms[0]->GetPosition();
    Seconds(2.0);
    EXPECT_EQ(storms[0]->GetPosition(), where);
    Seconds(3.0);
    // The ticks fall at 0.25, 1.25, 2.25, 3.25 and 4.25 s; by now 5.5 s have passed, so the storm
    // has ended as well.
    EXPECT_EQ(hits[beside], 5);  // after 0.25 s, then each second of its 5
    EXPECT_FLOAT_EQ(Loss(beside), 5 * t->abilityDamage *
                                      Assets::TowerDefinitions::DamageTable::GetModifier(0, 1));
    EXPECT_TRUE(engine::FindObjectsOfType<ShootObject>().empty());
}

TEST_F(ShootObjectTest, GunpowderDropsFourClustersAroundItsImpact) {
    UnitTower* t = Place(TowerType::Gunpowder);
    OneShotOnly(t);
    const float R = 200.f / 64.5f;
    // The middle creep has 2e6 health so that this priority picks it. The impact is then at x = 8,
    // and the offsets below are measured from there.
    t->targetPriority = Zorvat::_TargetPriority::Toughest;
    Creep({8, 0, 0}, 2e6f);  // the one aimed at
    // Out of the first blast (275 game units), within a cluster's.
    std::vector<UnitCreep*> around = {Creep({8 + R + 1.5f, 0, 0}), Creep({8 - R - 1.5f, 0, 0}),
                                      Creep({8, 0, R + 1.5f}), Creep({8, 0, -R - 1.5f})};
    // About 594 game units from the impact, beyond both the first blast and the clusters.
    UnitCreep* beyond = Creep({8 + 2 * R + 3, 0, 0});
    Seconds(1.5);
    for (UnitCreep* c : around) EXPECT_GT(Loss(c), 0);
    EXPECT_FLOAT_EQ(Loss(beyond), 0);
}

// The creep aside stands 5 world units away, about 322 game units: outside the 275 of an ordinary
// shot and inside the 375 of the fourth.
TEST_F(ShootObjectTest, PoisonsFourthShotSplashesWider) {
    UnitTower* t = Place(TowerType::Poison);
    UnitCreep* main = Creep({8, 0, 0});
    // Beyond the usual 200 (275 with the slack), within the fourth shot's 300 (375).
    UnitCreep* aside = Creep({8, 0, 5.f});
    std::vector<float> asideAfterShot;
    // Recorded as each shot leaves, before it can land, so entry 3 belongs to the firing of the
    // fourth shot and entry 4 to that of the fifth.
    UnitTower::onTowerFiredE.Subscribe([&](UnitTower*) { asideAfterShot.push_back(Loss(aside)); });
    while (t->attackCounter < 5) Frames(1);
    ASSERT_EQ(asideAfterShot.size(), 5u);
    // Before shot n fires, the shots up to n - 1 have landed.
    EXPECT_FLOAT_EQ(asideAfterShot[3], 0);  // three ordinary shots: untouched
    EXPECT_GT(asideAfterShot[4], 0);        // the fourth reached it
    EXPECT_GT(Loss(main), 0);
}

// The template carries only a bare missile component, and the object is launched by hand from the
// pool with an attack that names its source and target.
TEST_F(ShootObjectTest, TheFailSafeTakesBackAnObjectThatDoesNotFly) {
    const auto* tpl = engine::Templates::Register("SO_testMissile", [](engine::GameObject& g) {
        g.AddComponent<ShootObject>()->type = ShootObject::_ShootObjectType::Missile;
    });
    UnitTower* t = Place(TowerType::Arrow);
    UnitCreep* c = Creep({5, 0, 0});
    // Stunned at once, so that the tower's own arrows cannot hurt the creep.
    t->stunned = true;
    auto* obj = Zorvat::ObjectPoolManager::Spawn(tpl, {0, 1, 0}, glm::quat(1, 0, 0, 0));
    Zorvat::AttackInstance a;
    a.srcUnit = t;
    a.tgtUnit = c;
    a.Process();
    obj->GetComponent<ShootObject>()->Shoot(a, nullptr, nullptr);
    // The two checks bracket the limit: still active at 1.9 s, taken back by 2.1 s.
    Seconds(1.9);
    EXPECT_TRUE(obj->activeSelf());
    Seconds(0.2);
    EXPECT_FALSE(obj->activeSelf());
    // Being taken back is not a landing, so the target loses nothing.
    EXPECT_FLOAT_EQ(Loss(c), 0);
}

}  // namespace
