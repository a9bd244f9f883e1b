// The damage-type matrix: every cell, its lookups and the dumps.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "game/catalogue/CatalogueDump.h"
#include "game/catalogue/DamageTable.h"
#include "game/catalogue/TowerElementDamage.h"

namespace {

using namespace Assets::TowerDefinitions;

// The cycle rule: each element's armour takes double from the element before it
// (Water <- Darkness, Fire <- Water, ...) and half from the one after it; Composite armour
// takes 90% of every element; Composite damage is full everywhere.
float ExpectedModifier(int armor, int damage) {
    // Tested before the armour, so Composite damage on Composite armour gives 1 and not 0.9.
    if (damage == 0) return 1;
    if (armor == 0) return 0.9f;
    // Steps round ids 1 to 6 with wrap-around. Armour 1 gives before = 5 % 6 + 1 = 6 and after =
    // 2; armour 6 gives before = 10 % 6 + 1 = 5 and after = 1.
    const int before = (armor + 4) % 6 + 1;
    const int after = armor % 6 + 1;
    if (damage == before) return 2;
    if (damage == after) return 0.5f;
    return 1;
}

// Loads the static lists before each test and empties them afterwards, so no test depends on what
// another left behind. The engine reset also drops the scene object that one test creates.
class DamageTableTest : public ::testing::Test {
  protected:
    void SetUp() override { DamageTable::LoadTemplate(); }
    void TearDown() override {
        DamageTable::armorTypeList.clear();
        DamageTable::damageTypeList.clear();
        engine::Engine::Reset();
    }
};

TEST_F(DamageTableTest, EveryCellFollowsTheElementCycle) {
    for (int armor = 0; armor < 7; ++armor)
        for (int damage = 0; damage < 7; ++damage)
            EXPECT_FLOAT_EQ(DamageTable::GetModifier(armor, damage),
                            ExpectedModifier(armor, damage))
                << "armour " << armor << ", damage " << damage;
    // Literal values at the point where the cycle wraps, independent of the arithmetic in
    // ExpectedModifier.
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(1, 6), 2);
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(6, 1), 0.5f);
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(1, 2), 0.5f);
}

TEST_F(DamageTableTest, IdsOutsideTheTableGiveOneAndNegativeIdsCountAsComposite) {
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(9, 2), 1);
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(2, 9), 1);
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(7, 7), 1);
    // A negative armour id is read as row 0, hence 0.9, while an id past the end gives the neutral
    // 1.
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(-1, 3), 0.9f);
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(3, -4), 1);
}

TEST_F(DamageTableTest, AnUnloadedTableGivesOne) {
    DamageTable::armorTypeList.clear();
    DamageTable::damageTypeList.clear();
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(1, 6), 1);
    EXPECT_EQ(DamageTable::GetArmorType(0), nullptr);
}

TEST_F(DamageTableTest, TheSceneObjectLoadsTheDatabaseAtCreation) {
    // SetUp has already loaded the lists, so they are emptied first to show that adding the
    // component fills them.
    DamageTable::armorTypeList.clear();
    DamageTable::damageTypeList.clear();
    engine::GameObject::Create("DamageTable")->AddComponent<DamageTable>();
    EXPECT_EQ(DamageTable::GetAllArmorType().size(), 7u);
    EXPECT_EQ(DamageTable::GetAllDamageType().size(), 7u);
    EXPECT_FLOAT_EQ(DamageTable::GetModifier(0, 3), 0.9f);
}

TEST_F(DamageTableTest, RecordsByIdAndTheirNames) {
    const char* names[] = {"Composite", "Water", "Fire", "Nature", "Earth", "Light", "Darkness"};
    for (int id = 0; id < 7; ++id) {
        // Stops the test here on null, since the next lines dereference the record.
        ASSERT_NE(DamageTable::GetArmorType(id), nullptr);
        EXPECT_EQ(DamageTable::GetArmorType(id)->ID, id);
        EXPECT_EQ(DamageTable::GetDamageType(id)->ID, id);
        EXPECT_EQ(DamageTable::GetArmorName(id), names[id]);
        EXPECT_EQ(DamageTable::GetDamageName(id), names[id]);
    }
    // Record lookups are stricter than GetModifier: -1 finds nothing here instead of counting as
    // Composite.
    for (int bad : {-1, 7, 100}) {
        EXPECT_EQ(DamageTable::GetArmorType(bad), nullptr);
        EXPECT_EQ(DamageTable::GetDamageType(bad), nullptr);
        EXPECT_EQ(DamageTable::GetDamageName(bad), "");
    }
}

TEST_F(DamageTableTest, ElementItemsCarryTheSameMatrixWithNames) {
    const std::vector<ElementItem> items = TowerElementDamage::GetElementItems();
    // The loops index by id, so the size must be right before they run.
    ASSERT_EQ(items.size(), 7u);
    for (int armor = 0; armor < 7; ++armor) {
        EXPECT_EQ(items[armor].Element, armor);
        EXPECT_EQ(items[armor].Name, DamageTable::GetArmorName(armor));
        ASSERT_EQ(items[armor].Damage.size(), 7u);
        for (int damage = 0; damage < 7; ++damage) {
            EXPECT_EQ(items[armor].Damage[damage].Element, damage);
            EXPECT_FLOAT_EQ(items[armor].Damage[damage].Percent,
                            DamageTable::GetModifier(armor, damage));
        }
    }
}

TEST(MatrixDump, SevenLinesOfSevenNumbers) {
    // Rows are armour ids and columns are damage ids, both from 0 to 6. The 2 ending the second
    // row is Darkness against Water armour. This is a plain TEST, so no fixture loads the table
    // first.
    EXPECT_EQ(DumpMatrix(),
              "1 0.9 0.9 0.9 0.9 0.9 0.9\n"
              "1 1 0.5 1 1 1 2\n"
              "1 2 1 0.5 1 1 1\n"
              "1 1 2 1 0.5 1 1\n"
              "1 1 1 2 1 0.5 1\n"
              "1 1 1 1 2 1 0.5\n"
              "1 0.5 1 1 1 2 1\n");
}

}  // namespace
