// The effect catalogues and the small visual components: the shoot-object choice, pooled
// effects, the growing ice ring, the lightning chain's bolts, the laser's fade, the buff
// tracker on a sold tower, the animation hooks and the tower's four views.
#include "game/towers/ZorShootObjectManager.h"
#include "game/towers/effects/BuffEffectTracker.h"
#include "game/towers/effects/LaserFade.h"
#include "game/towers/effects/ParticleSystem.h"
#include "game/towers/effects/SCEffects_LightningChain.h"
#include "game/towers/effects/TowerAnimator.h"
#include "game/towers/effects/UnitTowerAnimation.h"
#include "game/towers/effects/ZORVAT_TowerSprite.h"
#include "game/towers/effects/ZorIceSO.h"
#include "tests/game/elements/ElementFixture.h"

namespace {

using Zorvat::TowerEffectKind;
using Zorvat::ZorShootObjectManager;
using Zorvat::ZorTowerEffect;

// Exercises the visual side of towers: choosing shot prefabs, pooling effects, and animating
// rings, bolts, lasers and tower sprites. Most tests attach one component to a fresh object, let
// the simulated clock run and read the component's public fields in place of a rendered picture.
// Timed effects come from a shared pool, so their tests also check when an instance is given back
// and what state it has when it comes out again.
class EffectComponentTest : public ElementFixture {
  protected:
    void SetUp() override {
        ElementFixture::SetUp();
        BootElements();
    }
    // Puts the component on a new object of its own, so that its start-up and updates run as they
    // would in a match.
    template <typename T>
    static T* On(const std::string& name) {
        return engine::GameObject::Create(name)->AddComponent<T>();
    }
};

TEST_F(EffectComponentTest, ShootObjectsAreChosenByDamageTypeAndSplash) {
    // The static lookups below go through the manager's instance, so the component has to exist
    // before any of them is called.
    engine::GameObject::Create("Shots")->AddComponent<ZorShootObjectManager>();
    const ZorShootObjectManager& m = *ZorShootObjectManager::instance;
    EXPECT_EQ(ZorShootObjectManager::SetupShootObject(0, 0), m.compositeSO[0]);
    EXPECT_EQ(ZorShootObjectManager::SetupShootObject(0, 50), m.compositeSOSE[0]);
    EXPECT_EQ(ZorShootObjectManager::SetupShootObject(2, 0), m.elementSO[2]);
    EXPECT_EQ(ZorShootObjectManager::SetupShootObject(6, 1), m.elementSOSE[6]);
    // A type past the last element falls back to the plain composite shot, even though a splash
    // radius is given.
    EXPECT_EQ(ZorShootObjectManager::SetupShootObject(7, 1), m.compositeSO[0]);
    EXPECT_EQ(ZorShootObjectManager::GetElementalComposite(3, 1), m.compositeSOSE[3]);
    // Type 0 gets the plain shot here despite the splash, unlike SetupShootObject, which picks the
    // splash version for type 0.
    EXPECT_EQ(ZorShootObjectManager::GetElementalComposite(0, 1), m.compositeSO[0]);
    EXPECT_EQ(ZorShootObjectManager::GetPeriodicShootObject(), m.periodicSOSE);
    EXPECT_EQ(ZorShootObjectManager::GetEarthSplashEffect(), m.elementSE[4]);
}

TEST_F(EffectComponentTest, TimedEffectsGoBackToThePoolAndAreReused) {
    engine::GameObject* a = ZorTowerEffect::Spawn(ZorTowerEffect::GetEffNova(), {}, 1);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Nova), 1);
    Seconds(1.05);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Nova), 0);
    engine::GameObject* b = ZorTowerEffect::Spawn(ZorTowerEffect::GetEffNova(), {}, 1);
    EXPECT_EQ(a, b);  // the warm instance, not a new one
}

TEST_F(EffectComponentTest, TheIceRingGrowsFromThreeToNineHundredUnitsInTwoSeconds) {
    auto* ice = On<Zorvat::ZorIceSO>("Ice");
    EXPECT_NEAR(ice->Radius() * 64.5f, 300, 0.01);
    Seconds(1);
    // Growth is even, 600 units in 2 s, so half the time gives 300 + 300. The tolerance of 10 is
    // about a thirtieth of a second of growth, which allows for frame steps.
    EXPECT_NEAR(ice->Radius() * 64.5f, 600, 10);
    Seconds(1.1);
    // At 2.1 s unchecked growth would have reached 930, so this shows that the radius stops at its
    // limit.
    EXPECT_NEAR(ice->Radius() * 64.5f, 900, 0.5);
    EXPECT_FALSE(ice->growing);
    ice->gameObject()->SetActive(false);
    ice->gameObject()->SetActive(true);  // every activation starts afresh
    EXPECT_NEAR(ice->Radius() * 64.5f, 300, 0.01);
}

TEST_F(EffectComponentTest, TheLightningChainDrawsABoltPerJumpAndStopsWhenActivatedAgain) {
    auto* chain = On<Zorvat::SCEffects_LightningChain>("Bolt");
    ASSERT_EQ(chain->lightningBolts.size(), 7u);
    chain->Reset();
    chain->Activate();
    const int first = chain->curID;
    EXPECT_GE(first, 1);
    EXPECT_LT(first, 999999);
    chain->AddPoint({0, 1, 0});
    chain->AddPoint({3, 1, 0});
    // Three points make two jumps, so only the first two of the seven bolts are needed.
    chain->AddPoint({3, 1, 3});
    Frames(1);
    EXPECT_TRUE(chain->lightningBolts[0].drawn);
    EXPECT_FALSE(chain->lightningBolts[1].drawn);  // 0.2 s later
    Seconds(0.25);
    EXPECT_TRUE(chain->lightningBolts[1].drawn);
    // The first bolt is already fading while the second appears, so each bolt keeps its own alpha.
    EXPECT_LT(chain->lightningBolts[0].alphaValue, 1.f);
    // Reset has to restore the alpha as well as drop the targets, or the next chain would start
    // with half-faded bolts.
    chain->Reset();
    EXPECT_EQ(chain->curID, -1);
    EXPECT_TRUE(chain->targets.empty());
    EXPECT_FLOAT_EQ(chain->lightningBolts[0].alphaValue, 1.f);
}

TEST_F(EffectComponentTest, TheLaserThinsAndFadesOutInHalfASecond) {
    Zorvat::LaserFade* laser = Zorvat::LaserFade::Fire({0, 1, 0}, {5, 1, 0});
    ASSERT_NE(laser, nullptr);
    EXPECT_FLOAT_EQ(laser->lineR.tintA, 0.5f);
    Seconds(0.25);
    EXPECT_NEAR(laser->lineR.startWidth, 0.5f, 0.05f);
    EXPECT_NEAR(laser->lineR.tintA, 0.25f, 0.03f);
    Seconds(0.3);
    // The tint falls by 0.5 in half a second, so at 0.55 s it would be about -0.05 if it were not
    // held at zero.
    EXPECT_FLOAT_EQ(laser->lineR.tintA, 0.f);
    EXPECT_GT(laser->uvOffset.x, 0.5f);
}

TEST_F(EffectComponentTest, ABuffEffectOnASoldTowerStopsEmittingButStaysItsTime) {
    UnitTower* t = Tower(TowerType::Arrow, 1);
    engine::GameObject* eff = ZorTowerEffect::Spawn(ZorTowerEffect::GetEffBlacksmith(), {}, 60);
    auto* tracker = eff->GetComponent<Zorvat::BuffEffectTracker>();
    auto* particles = eff->GetComponent<Zorvat::ParticleSystem>();
    ASSERT_NE(tracker, nullptr);
    tracker->TrackTower(t);
    Frames(2);
    EXPECT_TRUE(particles->emitting);
    // Selling ends the emission but not the effect: the instance stays active until its 60 s are
    // over, and only then returns to the pool.
    t->sold = true;
    Frames(1);
    EXPECT_FALSE(particles->emitting);
    EXPECT_FALSE(tracker->trackTower);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Blacksmith), 1);
    Seconds(60);
    EXPECT_EQ(ZorTowerEffect::ActiveCount(TowerEffectKind::Blacksmith), 0);
    // Out of the pool again, it emits.
    ZorTowerEffect::Spawn(ZorTowerEffect::GetEffBlacksmith(), {}, 60);
    // The pointer still refers to the first instance, so this relies on the pool handing that same
    // object back with its emission switched on again.
    EXPECT_TRUE(particles->emitting);
}

TEST_F(EffectComponentTest, AnimationHooksNeedAnAnimator) {
    auto* bare = engine::GameObject::Create("Bare");
    auto* t1 = bare->AddComponent<UnitTower>();
    bare->AddComponent<Zorvat::UnitTowerAnimation>();
    auto* animated = engine::GameObject::Create("Animated");
    auto* t2 = animated->AddComponent<UnitTower>();
    auto* anim = animated->AddComponent<Zorvat::TowerAnimator>();
    auto* hooks = animated->AddComponent<Zorvat::UnitTowerAnimation>();
    hooks->clipConstruct = "BuildUp";
    hooks->shootDelay = 0.2f;
    // The hooks are installed in Start, so the clip and delay must be set before this frame and
    // the tower's callbacks read only after it.
    Frames(1);  // Start
    EXPECT_FALSE(t1->playConstructAnimation);
    // The check must stop the test on failure, because the next line calls the hook and an unset
    // one cannot be called.
    ASSERT_TRUE(t2->playConstructAnimation);
    t2->playConstructAnimation();
    EXPECT_EQ(anim->lastTrigger, "Construct");
    EXPECT_FLOAT_EQ(t2->playShootAnimation(), 0.2f);
    EXPECT_EQ(anim->lastTrigger, "Shoot");
    EXPECT_EQ(anim->overrideController["DefaultTowerConstruct"], "BuildUp");
    EXPECT_EQ(anim->overrideController["DefaultTowerShoot"], "");
}

TEST_F(EffectComponentTest, TheTowerShowsTheViewOfItsTargetsQuarter) {
    auto* sprite = engine::GameObject::Create("T")->AddComponent<Zorvat::ZORVAT_TowerSprite>();
    // Four distinct values let the result show which view was picked.
    sprite->NW = 1, sprite->NE = 2, sprite->SE = 3, sprite->SW = 4;
    struct Row {
        float dx, dz;
        Zorvat::Sprite view;
    };
    // The quarters are centred on the axes and meet on the diagonals. (1, 1) still belongs to the
    // first view, while (1, 0.99) has crossed into the second.
    for (const Row& r : {Row{0, 1, 1}, Row{1, 1, 1}, Row{1, 0.99f, 2}, Row{1, 0, 2}, Row{0, -1, 3},
                         Row{-1, 0, 4}, Row{-1, 1.01f, 1}})
        EXPECT_EQ(sprite->ViewFor(Zorvat::ZORVAT_TowerSprite::HeadingOf(r.dx, r.dz)), r.view)
            << r.dx << "," << r.dz;
    // With a tower and a target, every frame.
    auto* tower = sprite->gameObject()->AddComponent<UnitTower>();
    sprite->tower = tower;
    // The target lies straight along negative z from the tower, the same heading as the row (0,
    // -1), so view 3 is expected.
    tower->target = Creep({0, 0, -3});
    Frames(1);
    EXPECT_EQ(sprite->spRenderer.sprite, 3);
}

}  // namespace
