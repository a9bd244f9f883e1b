// A tower's life on its tile: sale values and refunds, selling twice, removal after the fade,
// the upgrade keeping the tower number and place, and a basic tower's element upgrade.
#include "game/core/ZorMode.h"
#include "game/towers/ZorShootObjectManager.h"
#include "tests/game/towers/TowerFixture.h"

namespace {

using Zorvat::UnitTower;

// These tests call UnitTower's own methods and follow the effects on gold, the tower list and the
// static events. A sale takes the tower off the list at once but leaves the object on the map to
// fade, whereas a level upgrade replaces the object. Where an object may vanish, an engine::Ref
// tells whether it still exists, and Seconds or Frames move the game on.
class TowerLifeTest : public TowerFixture {};

TEST_F(TowerLifeTest, SellValuesInAndOutOfRandomMode) {
    struct Case {
        bool random;
        bool element;  // a basic tower upgraded with an element (level 2)
        // Random mode refunds more: 75 against 74 for the plain Arrow, and 200 against 196 with an
        // element.
        int refund;
    } cases[] = {{false, false, 74}, {true, false, 75}, {false, true, 196}, {true, true, 200}};
    for (const Case& c : cases) {
        Zorvat::ZorMode::SetRandomMode(c.random);
        UnitTower* t = Place(TowerType::Arrow);
        if (c.element) t->UpgradeWithElement(2, false);
        EXPECT_EQ(t->GetSellValue().front(), c.refund) << c.random << c.element;
        // Read just before the sale, so that only the refund can make the difference.
        const int before = Gold();
        EXPECT_EQ(t->Sell(), "");
        EXPECT_EQ(Gold(), before + c.refund);
    }
}

TEST_F(TowerLifeTest, ASaleCompletesAtOnceAndASecondChangesNothing) {
    int sold = 0;
    UnitTower::onSoldE.Subscribe([&](UnitTower*) { ++sold; });
    UnitTower* t = Place(TowerType::Water);
    // Turns false once the object is gone, which the raw pointer cannot show.
    const engine::Ref<UnitTower> ref(t);
    const int before = Gold();
    EXPECT_EQ(t->Sell(), "");
    EXPECT_EQ(sold, 1);
    EXPECT_EQ(Gold(), before + 158);  // 0.9 × 175, halves to even
    // The list drops the tower at the sale, although the object lives on through the fade.
    EXPECT_TRUE(Tessik::BuildManager::GetAllTowerList().empty());
    EXPECT_TRUE(t->dead);
    EXPECT_EQ(t->Sell(), "Tower already sold");
    EXPECT_EQ(sold, 1);
    EXPECT_EQ(Gold(), before + 158);
    // Fades for 0.35 s, then leaves the map.
    Seconds(0.2);
    EXPECT_TRUE(ref);
    EXPECT_LT(t->spRenderer.color.a, 255);
    // 0.45 s in all since the sale, past the end of the fade.
    Seconds(0.25);
    EXPECT_FALSE(ref);
}

TEST_F(TowerLifeTest, ASoldTowerFiresNoMoreWhileItFades) {
    // Gives the tower something to shoot at, so that its silence after the sale is not due to an
    // empty map.
    Creep({5, 0, 0});
    UnitTower* t = Place(TowerType::Arrow);
    Frames(2);
    const int attacks = t->attackCounter;
    t->Sell();
    // Shorter than the 0.35 s fade, so the tower still exists when its counter is read.
    Seconds(0.3);
    EXPECT_EQ(t->attackCounter, attacks);
}

TEST_F(TowerLifeTest, SellingDuringConstructionEndsTheConstruction) {
    int completed = 0;
    UnitTower::onConstructionCompleteE.Subscribe([&](UnitTower*) { ++completed; });
    UnitTower* t = Place(TowerType::Water, {}, 1, false);
    Seconds(0.3);
    t->Sell();
    // Long enough for the sold tower to fade and go; a construction left running could still
    // report completion in this time.
    Seconds(1.0);
    EXPECT_EQ(completed, 0);
}

TEST_F(TowerLifeTest, UpgradeKeepsTheNumberAndPlaceAndSellsNothing) {
    int sold = 0, updated = 0;
    UnitTower* seen = nullptr;
    UnitTower::onSoldE.Subscribe([&](UnitTower*) { ++sold; });
    UnitTower::onUpdateTowerE.Subscribe([&](UnitTower* t) {
        ++updated;
        seen = t;
    });
    // Placed away from the origin, so that a position lost in the upgrade would show.
    UnitTower* old = Place(TowerType::Water, {3, 0, -2});
    const engine::Ref<UnitTower> oldRef(old);
    // The number and rotation are copied now because Upgrade destroys the old tower.
    const int id = old->instanceID;
    const glm::quat rot = old->transform()->rotation();
    const int gold = Gold();
    UnitTower* next = old->Upgrade();
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->instanceID, id);
    EXPECT_EQ(next->level, 2);
    EXPECT_EQ(next->type, TowerType::Water);
    EXPECT_FLOAT_EQ(next->damage, 350);
    EXPECT_EQ(next->transform()->position(), glm::vec3(3, 0, -2));
    EXPECT_EQ(next->transform()->rotation(), rot);
    EXPECT_EQ(next->construction, UnitTower::_Construction::Constructing);
    EXPECT_EQ(updated, 1);
    EXPECT_EQ(seen, next);
    EXPECT_EQ(sold, 0);
    // Upgrade itself takes no gold; the cost is charged when the upgrade goes through
    // TowerActions.
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(oldRef);
    EXPECT_EQ(Tessik::BuildManager::GetAllTowerList(), std::vector<UnitTower*>{next});
    // The chain goes on to level 4 and stops there.
    EXPECT_EQ(next->GetUpgradeCost(), std::vector<int>{2250});
    Seconds(1.2);
    // The second call follows with no time between, so Upgrade does not wait for construction as
    // TowerActions::Upgrade does.
    UnitTower* top = next->Upgrade()->Upgrade();
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->level, 4);
    EXPECT_EQ(top->GetUpgradeCost(), (std::vector<int>{0, 0}));
    // A null result is how Upgrade answers that there is no next level.
    EXPECT_EQ(top->Upgrade(), nullptr);
}

TEST_F(TowerLifeTest, ElementUpgradeOfABasicTowerInPlace) {
    UnitTower* t = Place(TowerType::Cannon);
    // Unlike Upgrade, this changes the tower itself, so t stays valid and is read below.
    t->UpgradeWithElement(4, true);
    EXPECT_TRUE(t->UpgradedWithElement());
    EXPECT_EQ(t->level, 2);
    EXPECT_FLOAT_EQ(t->damage, 210);
    EXPECT_EQ(t->damageType, 4);
    EXPECT_EQ(t->spRenderer.color, engine::Color(150, 80, 0, 255));
    EXPECT_EQ(t->shootObject, Zorvat::ZorShootObjectManager::GetElementalComposite(4, 200));
    EXPECT_EQ(t->construction, UnitTower::_Construction::Constructing);
    EXPECT_EQ(t->GetValue(), (std::vector<int>{200, 0}));
    // An element outside 1..6 keeps the colour.
    UnitTower* u = Place(TowerType::Arrow);
    u->UpgradeWithElement(9, false);
    EXPECT_EQ(u->spRenderer.color, engine::Color(255, 255, 255, 255));
}

TEST_F(TowerLifeTest, SellingAParentTakesOneCloneAndAClonePaysNothing) {
    UnitTower* parent = Place(TowerType::Water);
    // Builds a clone straight from the template, without the numbering and construction that Place
    // does, and links it both ways: SetClone names the parent and the parent lists the clone. It
    // returns a Ref because the parent's sale removes one of the clones.
    auto clone = [&](glm::vec3 at) {
        UnitTower* c = Tessik::BuildManager::InstantiateTower(Template(TowerType::Water), at,
                                                              parent->transform()->rotation());
        c->SetClone(parent, 30.f);
        parent->AddTowerToCloneList(c);
        return engine::Ref<UnitTower>(c);
    };
    const engine::Ref<UnitTower> a = clone({2, 0, 0}), b = clone({4, 0, 0});
    EXPECT_EQ(Tessik::GameControl::TrickeryClones, 2);
    const int gold = Gold();
    parent->Sell();
    Frames(1);
    EXPECT_EQ(Gold(), gold + 158);
    // Adds the two Refs as 0 or 1. Exactly one clone must survive, but the test leaves open which.
    EXPECT_EQ(static_cast<int>(static_cast<bool>(a)) + static_cast<int>(static_cast<bool>(b)), 1);
    EXPECT_EQ(Tessik::GameControl::TrickeryClones, 1);
    UnitTower* left = a ? a.Get() : b.Get();
    // The clone's sale succeeds and lowers the clone count, yet the gold stays where the parent's
    // refund left it.
    EXPECT_EQ(left->Sell(), "");
    EXPECT_EQ(Gold(), gold + 158);
    EXPECT_EQ(Tessik::GameControl::TrickeryClones, 0);
    Seconds(1);
    EXPECT_TRUE(Tessik::BuildManager::GetAllTowerList().empty());
}

TEST_F(TowerLifeTest, EveryTypeHasItsLevelsLinkedInTheDatabase) {
    const auto db = Tessik::BuildManager::GetTowerListDB();
    ASSERT_EQ(db.size(), 44u);
    EXPECT_EQ(Tessik::BuildManager::GetTowerListCount(), 9);
    for (UnitTower* t : db) {
        int levels = 1;
        // Follows the links from level 1 until there is no next level. Since levels has just been
        // raised, a skipped or repeated level fails the comparison with n->level.
        for (UnitTower* n = t->nextLevelTower.Get(); n; n = n->nextLevelTower.Get()) {
            ++levels;
            EXPECT_EQ(n->type, t->type);
            EXPECT_EQ(n->level, levels);
        }
        const size_t family = t->zorList.size();
        // The more elements, the shorter the chain: Water with one element has 4 levels, Vapor
        // with two has 3, three elements give 2, and any other count gives 1.
        const int expected = family == 1 ? 4 : family == 2 ? 3 : family == 3 ? 2 : 1;
        EXPECT_EQ(levels, expected) << TowerTypeName(t->type);
        // The index must lead back to this very template, as pointers are compared.
        EXPECT_EQ(Tessik::BuildManager::GetTowerTemplate(t->index), t);
    }
}

}  // namespace
