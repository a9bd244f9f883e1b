// The tower ring's previews as a player reads them: every statistic that changes shows its
// value before and after, a price the gold does not reach is red, an upgrade that waits for an
// element is drawn disabled with its reason, and the price stands beside the tower, not on it.
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/build/BuildManager.h"
#include "game/core/ResourceManager.h"
#include "game/core/ZorLogic.h"
#include "game/towers/UnitTower.h"
#include "game/ui/kit/UIStyle.h"
#include "game/ui/match/UIBuildButton.h"
#include "game/ui/match/UIMainControl.h"
#include "game/ui/match/UITowerButton.h"
#include "game/ui/match/UITowerInfo.h"
#include "tests/game/ui/UIFixture.h"

namespace {

using Zorvat::UnitTower;
using Zorvat::ZorLogic;
using ZORVAT_UI::UIStyle;
using ZORVAT_UI::UITowerButton;
using ZORVAT_UI::UITowerInfo;

class TowerPreviewTest : public UIFixture {
  protected:
    static constexpr glm::vec2 kGround{40.f, 560.f};  // trees, clear of panels and platforms
    // The build button of the Water tower.
    static int WaterButton() {
        const auto towers = Tessik::BuildManager::GetTowerList();
        for (size_t i = 0; i < towers.size(); ++i)
            if (towers[i]->type == Assets::TowerDefinitions::_TowerType::Water)
                return static_cast<int>(i);
        return -1;
    }

    // Builds template `index` on tile `i` through the build panel, waits for it and selects it.
    UnitTower* BuildAndSelect(size_t i, int index) {
        Tessik::ResourceManager::SetResourceVal({5000, 0});
        TapAt(ScreenOf(Tile(i)));
        Frames(15);
        ZORVAT_UI::UIBuildButton::instance->OnTowerButton(index);
        ZORVAT_UI::UIBuildButton::instance->OnTowerButton(index);
        Frames(1);
        auto all = Tessik::BuildManager::GetAllTowerList();
        EXPECT_FALSE(all.empty());
        if (all.empty()) return nullptr;
        Seconds(all.back()->GetBuildDuration() + 0.3);
        TapAt(kGround);
        Frames(30);
        TapAt(ScreenOf(all.back()->transform()->position() + glm::vec3(0.f, 0.5f, 0.f)));
        Frames(15);
        EXPECT_TRUE(Shown(W("TowerButtons")));
        return all.back();
    }
    static engine::ui::Text* CostText() { return UITowerButton::instance->uiObjCost.label; }
    static std::string Stat(const char* name) { return Read(W("TowerInfo", name)); }
};

TEST_F(TowerPreviewTest, CombiningABasicTowerShowsItsDamageBeforeAndAfter) {
    BootInterface();
    ZorLogic::GainElement(0);  // Water
    UnitTower* arrow = BuildAndSelect(5, 0);
    ASSERT_NE(arrow, nullptr);
    const std::string now = UITowerInfo::F0(arrow->GetDamage());
    EXPECT_EQ(Stat("DamageText"), now);
    ASSERT_TRUE(Click(W("TowerButtons", "CombineButton3")));  // Water: the preview
    EXPECT_EQ(Stat("DamageText"), now + " -> " + UITowerInfo::F0(arrow->GetDamage() * 3.f));
    EXPECT_FALSE(Stat("DescriptionText").empty());  // the card is not left blank
    // The price against the gold: red when short, gold-coloured when it is there.
    EXPECT_EQ(CostText()->color, UIStyle::kAccent);
    Tessik::ResourceManager::SetResourceVal({1, 0});
    ASSERT_TRUE(Click(W("TowerButtons", "SellButton")));
    ASSERT_TRUE(Click(W("TowerButtons", "CombineButton3")));
    EXPECT_EQ(CostText()->color, UIStyle::kBad);
    // Selling earns gold: its price is never red.
    ASSERT_TRUE(Click(W("TowerButtons", "SellButton")));
    EXPECT_EQ(CostText()->color, UIStyle::kAccent);
}

TEST_F(TowerPreviewTest, AnUpgradeShowsEveryChangedStatisticBeforeAndAfter) {
    BootInterface();
    ZorLogic::GainElement(0);
    ZorLogic::GainElement(0);  // Water level 2: the Water tower's upgrade is open
    UnitTower* water = BuildAndSelect(5, WaterButton());
    ASSERT_NE(water, nullptr);
    UnitTower* next = water->nextLevelTower.Get();
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(Click(W("TowerButtons", "UpgradeButton")));
    struct Row {
        const char* label;
        std::string before, after, unit;
    };
    const Row rows[] = {
        {"DamageText", UITowerInfo::F0(water->GetDamage()), UITowerInfo::F0(next->GetDamage()), ""},
        {"CooldownText", UITowerInfo::F2(water->GetCooldown()),
         UITowerInfo::F2(next->GetCooldown()), "s"},
        {"RangeText", UITowerInfo::F0(water->GetRange() * 64.5f),
         UITowerInfo::F0(next->GetRange() * 64.5f), ""},
        {"ValueText", std::to_string(water->GetValue().front()),
         std::to_string(next->GetValue().front()), ""},
    };
    int changed = 0;
    for (const Row& r : rows) {
        SCOPED_TRACE(r.label);
        if (r.before == r.after) {
            EXPECT_EQ(Stat(r.label), r.after + r.unit);
        } else {
            ++changed;
            EXPECT_EQ(Stat(r.label), r.before + " -> " + r.after + r.unit);
        }
    }
    EXPECT_GE(changed, 2);  // damage and value at least
}

TEST_F(TowerPreviewTest, AnUpgradeWaitingForAnElementIsShownDisabledWithItsReason) {
    BootInterface();
    ZorLogic::GainElement(0);  // Water level 1 only
    UnitTower* water = BuildAndSelect(5, WaterButton());
    ASSERT_NE(water, nullptr);
    auto& up = UITowerButton::instance->buttonList[UITowerButton::kUpgrade];
    EXPECT_TRUE(up.rootObj->activeSelf());
    EXPECT_FALSE(up.IsTappable());
    EXPECT_EQ(up.button->tooltip, "Upgrade: Upgrading needs Water level 2");
    Click(W("TowerButtons", "UpgradeButton"));  // ignored: no preview opens
    EXPECT_EQ(UITowerButton::instance->currentButtonID, -1);
    // Once the element is there the same button upgrades.
    ZorLogic::GainElement(0);
    UITowerButton::Show(water);
    EXPECT_TRUE(up.IsTappable());
    EXPECT_EQ(up.button->tooltip, "Upgrade (U)");
}

TEST_F(TowerPreviewTest, ThePriceStandsBesideTheTowerNotOverIt) {
    BootInterface();
    UnitTower* arrow = BuildAndSelect(5, 0);
    ASSERT_NE(arrow, nullptr);
    ASSERT_TRUE(Click(W("TowerButtons", "SellButton")));
    Frames(1);
    auto* cost = UITowerButton::instance->uiObjCost.rectT;
    ASSERT_TRUE(cost->gameObject()->activeInHierarchy());
    // The label's box and the tower's tile on screen (a world unit around its centre).
    const float k = ZORVAT_UI::UIMainControl::GetScaleFactor();
    const glm::vec2 a = ScreenOf(arrow->transform()->position() - glm::vec3(0.5f, 0.f, 0.5f));
    const glm::vec2 b = ScreenOf(arrow->transform()->position() + glm::vec3(0.5f, 0.f, 0.5f));
    const glm::vec2 lo = glm::min(a, b), hi = glm::max(a, b);
    const glm::vec2 cmin = cost->worldRect.min / k,
                    cmax = (cost->worldRect.min + cost->worldRect.size) / k;
    const bool overlaps = cmin.x < hi.x && cmax.x > lo.x && cmin.y < hi.y && cmax.y > lo.y;
    EXPECT_FALSE(overlaps) << "label " << cmin.x << "," << cmin.y << " - " << cmax.x << ","
                           << cmax.y << "; tile " << lo.x << "," << lo.y << " - " << hi.x << ","
                           << hi.y;
}

}  // namespace
