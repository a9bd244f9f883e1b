// The Trickery tower's clones: what it copies, the cooldown of a copied tower, clone lives by
// level, the clone count and its event, and what selling a clone or its parent does.
#include <gtest/gtest.h>

#include <algorithm>

#include "game/build/BuildManager.h"
#include "game/build/SelectionControl.h"
#include "tests/game/towers/AbilityFixture.h"

namespace {

using Tessik::BuildManager;

class TrickeryCloneTest : public AbilityFixture {
  protected:
    void SetUp() override {
        AbilityFixture::SetUp();
        BootGrid();
        UnitTower::onTrickedOutE.Clear();
    }
    static std::vector<UnitTower*> ClonesOnMap() {
        std::vector<UnitTower*> out;
        for (UnitTower* t : BuildManager::GetAllTowerList())
            if (t->isClone) out.push_back(t);
        return out;
    }
    static size_t LiveClones(const UnitTower* parent) {
        return static_cast<size_t>(std::count_if(parent->cloneList.begin(), parent->cloneList.end(),
                                                 [](const auto& r) { return r.Get() != nullptr; }));
    }
};

TEST_F(TrickeryCloneTest, ATrickeryCopiesAFiringTowerOntoAFreeTileForTenSeconds) {
    UnitTower* trick = Place(_TowerType::Trickery, 1, 0);
    UnitTower* fire = Place(_TowerType::Fire, 3, 1);
    UnitTower* idle = Place(_TowerType::Water, 4, 39);  // better priority, but no target
    Seconds(1);
    EXPECT_TRUE(ClonesOnMap().empty());  // nothing is firing yet

    Creep(tiles[2]);  // within the Fire tower's range only
    Seconds(0.5);
    ASSERT_EQ(ClonesOnMap().size(), 1u);
    UnitTower* clone = ClonesOnMap().front();
    EXPECT_EQ(clone->type, _TowerType::Fire);
    EXPECT_EQ(clone->level, 3);
    EXPECT_EQ(clone->damage, fire->damage);
    EXPECT_EQ(clone->instanceID, 0);
    EXPECT_EQ(clone->cloneParent.Get(), fire);
    EXPECT_EQ(clone->cloneParentID, fire->instanceID);
    EXPECT_EQ(clone->construction, Zorvat::Unit::_Construction::None);
    EXPECT_EQ(LiveClones(fire), 1u);
    EXPECT_GT(fire->GetClonedCD(), 59.f);
    EXPECT_EQ(idle->GetClonedCD() > 0, false);
    EXPECT_EQ(Clones(), 1);
    // On the centre of a free tile next to its parent, not on a tower.
    const glm::vec3 at = clone->transform()->position();
    EXPECT_TRUE(std::any_of(tiles.begin(), tiles.end(),
                            [&](const glm::vec3& p) { return glm::distance(p, at) < 0.01f; }));
    EXPECT_LT(glm::distance(at, fire->transform()->position()), 2.2f);
    for (UnitTower* t : {trick, fire, idle})
        EXPECT_GT(glm::distance(at, t->transform()->position()), 1.f);
    // A clone fires like its parent.
    Seconds(2);
    EXPECT_GT(clone->attackCounter, 0);

    Seconds(8);  // ten seconds of life at Trickery level 1
    EXPECT_TRUE(ClonesOnMap().empty());
    EXPECT_EQ(LiveClones(fire), 0u);
    EXPECT_EQ(Clones(), 0);
}

TEST_F(TrickeryCloneTest, ACopiedTowerWaitsSixtySecondsSoALevelThreeCloneOverlapsTheNext) {
    Place(_TowerType::Trickery, 3, 0);
    UnitTower* fire = Place(_TowerType::Fire, 1, 1);
    Creep(tiles[2], 1e9f);  // the Trickery fires too, and hard
    Seconds(1);
    ASSERT_EQ(LiveClones(fire), 1u);
    // Each 15 s the Trickery looks again, but the only candidate is cooling down.
    Seconds(58);
    EXPECT_EQ(LiveClones(fire), 1u);
    Seconds(2);  // past 60 s since the first clone
    EXPECT_EQ(LiveClones(fire), 2u);
    EXPECT_EQ(Clones(), 2);
    // The first lives 70 s.
    Seconds(10);
    EXPECT_EQ(LiveClones(fire), 1u);
    EXPECT_EQ(Clones(), 1);
}

TEST_F(TrickeryCloneTest, TheTenthCloneAndEveryFurtherOneRaiseTrickedOut) {
    int raised = 0;
    UnitTower::onTrickedOutE.Subscribe([&] { ++raised; });
    UnitTower* parent = Place(_TowerType::Water, 1, 0);
    for (int i = 1; i <= 11; ++i) {
        UnitTower* c = Instantiate(_TowerType::Water, 1, static_cast<size_t>(i));
        c->SetClone(parent, 20.f);
        EXPECT_EQ(Clones(), i);
        EXPECT_EQ(raised, std::max(0, i - 9)) << i;
    }
}

TEST_F(TrickeryCloneTest, SellingAClonePaysNothingAndLowersTheCountOnce) {
    Place(_TowerType::Trickery, 2, 0);
    UnitTower* fire = Place(_TowerType::Fire, 1, 1);
    Creep(tiles[2]);
    Seconds(1);
    ASSERT_EQ(ClonesOnMap().size(), 1u);
    UnitTower* clone = ClonesOnMap().front();
    const int gold = Gold();
    EXPECT_EQ(clone->Sell(), "");
    Frames(1);
    EXPECT_EQ(Gold(), gold);
    EXPECT_EQ(Clones(), 0);
    EXPECT_EQ(LiveClones(fire), 0u);
    // Its timer running out afterwards changes nothing more.
    Seconds(25);
    EXPECT_EQ(Clones(), 0);
}

TEST_F(TrickeryCloneTest, SellingAParentOfTwoClonesRemovesOneTheOtherLivesOn) {
    UnitTower* parent = Place(_TowerType::Fire, 1, 0);
    UnitTower* a = Instantiate(_TowerType::Fire, 1, 1);
    UnitTower* b = Instantiate(_TowerType::Fire, 1, 2);
    for (UnitTower* c : {a, b}) {
        c->SetClone(parent, 20.f);
        parent->AddTowerToCloneList(c);
    }
    Zorvat::SelectionControl::SelectTower(std::vector<UnitTower*>{a});
    const int gold = Gold();
    parent->Sell();
    Frames(1);
    EXPECT_EQ(Gold(), gold + parent->GetSellValue().front());
    EXPECT_EQ(ClonesOnMap().size(), 1u);
    EXPECT_EQ(Clones(), 1);
    Seconds(21);
    EXPECT_TRUE(ClonesOnMap().empty());
    EXPECT_EQ(Clones(), 0);
    EXPECT_EQ(Zorvat::SelectionControl::GetSelectedTowerCount(), 0);
}

TEST_F(TrickeryCloneTest, NoFreeTileMeansNoCloneAndNoCooldown) {
    UnitTower* fire = Place(_TowerType::Fire, 1, 0);
    // Fill every other tile of the grid.
    for (size_t i = 1; i < tiles.size(); ++i) Place(_TowerType::Arrow, 1, i);
    fire->Clone(1);
    EXPECT_TRUE(ClonesOnMap().empty());
    EXPECT_FALSE(fire->OnClonedCD());
    EXPECT_EQ(Clones(), 0);
}

}  // namespace
