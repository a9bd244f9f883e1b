// What a player can read of a wave at the default camera, on every map: each creep is drawn
// large enough to tell apart, and only a hurt creep carries an HP bar, as wide as the creep.
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
#include "game/ui/match/UIOverlay.h"
#include "game/waves/CreepView.h"
#include "game/waves/UnitCreep.h"
#include "tests/game/ui/UIFixture.h"

namespace {

class ReadabilityTest : public UIFixture {};

TEST_F(ReadabilityTest, CreepsAreLargeAndOnlyHurtOnesShowABar) {
    for (int map = 0; map < 5; ++map) {
        SCOPED_TRACE(map);
        BootInterface({}, map);
        ASSERT_TRUE(Click(W("SpawnButton")));
        Seconds(6.0);
        const auto creeps = engine::FindObjectsOfType<Zorvat::UnitCreep>();
        ASSERT_FALSE(creeps.empty());
        Zorvat::UnitCreep* hurt = creeps.front();
        hurt->HP = hurt->fullHP * 0.5f;
        Frames(2);
        for (Zorvat::UnitCreep* c : creeps) {
            const auto* view = c->gameObject()->GetComponent<Zorvat::CreepView>();
            ASSERT_NE(view, nullptr);
            bool behind = false;
            const float px = view->ScreenSize(*engine::Camera::main, nullptr, &behind);
            EXPECT_FALSE(behind);
            EXPECT_GE(px, 16.f);
        }
        // The overlay's bars: one in view (the hurt creep's), no wider than that creep.
        int inView = 0;
        for (const auto& o : ZORVAT_UI::UIOverlay::instance->overlayList) {
            if (!o.rootObj->activeSelf() || o.rectT->anchoredPosition.x < -1000.f) continue;
            ++inView;
            const float width = 36.f * o.rootObj->transform().localScale.x /
                                ZORVAT_UI::UIMainControl::GetScaleFactor();
            EXPECT_LE(width, hurt->gameObject()->GetComponent<Zorvat::CreepView>()->ScreenSize(
                                 *engine::Camera::main));
        }
        EXPECT_EQ(inView, 1);
        TearDown();
    }
}

}  // namespace
