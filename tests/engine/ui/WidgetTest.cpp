// The widget toolkit headless: layout under the canvas scaler, text wrapping and best fit,
// clicks by name and through real SDL pointer events, canvas groups, layout groups.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/render/null/NullRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/FontMetrics.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widgets.h"
#include "tests/SdlEvents.h"

using namespace engine;
using namespace engine::ui;

namespace {

// Builds an empty scene with one canvas on a 1280x720 null renderer, so a canvas unit is one pixel
// and expected positions can be worked out by hand. Tests either call the canvas directly to lay
// out and draw, or Push SDL events that the poll hook delivers during the next StepHeadless. The
// hook and the current renderer are global and point into the fixture, so TearDown must unset both
// before the fixture goes away.
class WidgetTest : public ::testing::Test {
  protected:
    NullRenderer screen{1280, 720};
    Canvas* canvas = nullptr;
    std::vector<SDL_Event> queued;

    void SetUp() override {
        Engine::Reset();
        // Events reach the engine where the window's would: at the start of the next frame.
        Engine::pollInput = [this] {
            // Clearing the queue after delivery means each pushed event is seen in one frame only.
            for (const SDL_Event& e : queued) Input::HandleEvent(e);
            queued.clear();
        };
        Renderer::SetCurrent(&screen);
        SceneManager::RegisterBuilder("UiTest", [] {});
        ASSERT_TRUE(SceneManager::LoadSceneNow("UiTest"));
        GameObject* root = CreateWidget("Canvas", nullptr);
        canvas = root->AddComponent<Canvas>();
    }
    void TearDown() override {
        Engine::pollInput = nullptr;
        Engine::Reset();
        Renderer::SetCurrent(nullptr);
    }
    GameObject* Root() { return canvas->gameObject(); }
    void Push(const SDL_Event& e) { queued.push_back(e); }
};

TEST_F(WidgetTest, AnchorsPivotAndScaleFollowTheScreen) {
    GameObject* box = CreatePanel("Box", Root(), Color{});
    // The offset puts the right edge at 1280 - 10 = 1270 and the 200 wide box starts at 1070. The
    // fill is inset by 5 on each side: 190 wide, with its top at 20 + 5 = 25.
    RectOf(box)->SetAnchor({1.f, 0.f}, {-10.f, 20.f}, {200.f, 50.f});  // top right
    GameObject* fill = CreatePanel("Fill", box, Color{});
    RectOf(fill)->Stretch({5.f, 5.f}, {5.f, 5.f});
    canvas->LayoutNow();
    EXPECT_FLOAT_EQ(RectOf(box)->worldRect.min.x, 1280.f - 10.f - 200.f);
    EXPECT_FLOAT_EQ(RectOf(box)->worldRect.min.y, 20.f);
    EXPECT_FLOAT_EQ(RectOf(fill)->worldRect.size.x, 190.f);
    EXPECT_FLOAT_EQ(RectOf(fill)->worldRect.min.y, 25.f);

    // 1920x1080 scales by 1.5 with the same canvas units; a narrow window is limited by width.
    NullRenderer big(1920, 1080);
    Renderer::SetCurrent(&big);
    EXPECT_FLOAT_EQ(canvas->Scale(), 1.5f);
    canvas->LayoutNow();
    // World rectangles are in canvas units, so the box stays at 1070 although the screen is 1.5
    // times larger.
    EXPECT_FLOAT_EQ(RectOf(box)->worldRect.min.x, 1070.f);
    NullRenderer narrow(640, 720);
    Renderer::SetCurrent(&narrow);
    // Width allows 640 / 1280 = 0.5 and height 720 / 720 = 1; the smaller wins. The canvas is then
    // 720 / 0.5 = 1440 units high.
    EXPECT_FLOAT_EQ(canvas->Scale(), 0.5f);
    EXPECT_FLOAT_EQ(canvas->Size().y, 1440.f);
    // The other renderers are locals of this test, so the fixture's screen is made current again.
    Renderer::SetCurrent(&screen);

    // A scaled parent shrinks its children about its pivot.
    box->transform().SetLocalScale(glm::vec3(0.5f));
    canvas->LayoutNow();
    EXPECT_FLOAT_EQ(RectOf(box)->worldRect.size.x, 100.f);
    EXPECT_FLOAT_EQ(RectOf(box)->worldRect.min.x, 1270.f - 100.f);
    EXPECT_FLOAT_EQ(RectOf(fill)->worldRect.size.x, 95.f);
}

TEST_F(WidgetTest, TextWrapsAlignsAndShrinksToItsBox) {
    Text* t = CreateText("Label", Root(), "", 18.f);
    RectOf(t->gameObject())->SetAnchor({0.f, 0.f}, {0.f, 0.f}, {160.f, 60.f});
    canvas->LayoutNow();
    t->text = "one two three four five six seven eight nine ten eleven twelve";
    const TextLayoutResult& lay = t->LayoutFor(*RectOf(t->gameObject()), 1.f);
    EXPECT_GT(lay.lines.size(), 1u);
    // Half a pixel of slack over the 160 wide box.
    for (const TextLine& l : lay.lines) EXPECT_LE(l.width, 160.5f);
    EXPECT_TRUE(t->Fits());
    EXPECT_LE(lay.pixelSize, 18);

    // Explicit line breaks and colour tags: tags are dropped and colour their runs.
    t->text = "Damage <color=#0fff0fff>120</color>\nRange 300";
    const TextLayoutResult& two = t->LayoutFor(*RectOf(t->gameObject()), 1.f);
    ASSERT_EQ(two.lines.size(), 2u);
    // "Damage " and the coloured "120" are separate runs. The hex pairs are red, green, blue and
    // alpha, so 0f gives 15 and ff gives 255.
    ASSERT_EQ(two.lines[0].runs.size(), 2u);
    EXPECT_TRUE(two.lines[0].runs[1].tinted);
    EXPECT_EQ(two.lines[0].runs[1].color, (Color{15, 255, 15, 255}));
    EXPECT_EQ(t->PlainText(), "Damage 120\nRange 300");

    // Far too much text for the box: best fit stops at the minimum and reports the overflow.
    t->text = std::string(400, 'x');
    // Fits takes no box of its own, so the new text is laid out before asking it.
    t->LayoutFor(*RectOf(t->gameObject()), 1.f);
    EXPECT_FALSE(t->Fits());
    // A malformed tag is text.
    EXPECT_EQ(TextLayout::ParseRuns("<color=#zz>a</color>", true)[0].text, "<color=#zz>a");
}

TEST_F(WidgetTest, ClicksReachButtonsOnlyWhenTheyCanTakeThem) {
    int clicks = 0;
    Button* b = CreateButton("Go", Root(), "Go");
    RectOf(b->gameObject())->SetAnchor({0.f, 0.f}, {100.f, 100.f}, {120.f, 40.f});
    b->onClick = [&] { ++clicks; };
    EXPECT_EQ(ReadText(Find(Root(), "Go")), "Go");
    EXPECT_TRUE(Click(Find(Root(), "Text")));  // the label passes the click to its button
    EXPECT_EQ(clicks, 1);

    b->interactable = false;
    // The click count is what matters while the button is disabled; the return value is left
    // unchecked.
    Click(b->gameObject());
    EXPECT_EQ(clicks, 1);
    b->interactable = true;
    // The group sits on the canvas root, so switching it off reaches the button below it although
    // the button's own flag is on again.
    auto* group = Root()->AddComponent<CanvasGroup>();
    group->interactable = false;
    Click(b->gameObject());
    EXPECT_EQ(clicks, 1);
    group->interactable = true;
    b->gameObject()->SetActive(false);
    EXPECT_FALSE(Click(b->gameObject()));
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(Find(Root(), "Missing"), nullptr);
}

TEST_F(WidgetTest, SdlPointerEventsClickHoverAndBlockTheMap) {
    int clicks = 0;
    Button* b = CreateButton("Go", Root(), "Go");
    RectOf(b->gameObject())->SetAnchor({0.f, 0.f}, {100.f, 100.f}, {120.f, 40.f});
    b->onClick = [&] { ++clicks; };
    b->tooltip = "Go now (G)";
    // A frame runs first so that the button is laid out before the pointer arrives. It covers x
    // 100 to 220 and y 100 to 140.
    Engine::StepHeadless();

    Push(TestEvents::Motion({150, 120}));
    Engine::StepHeadless();
    EXPECT_TRUE(b->hovered());
    EXPECT_TRUE(Canvas::IsPointerOverUI({150, 120}));
    EXPECT_FALSE(Canvas::IsPointerOverUI({500, 500}));
    Push(TestEvents::Button(SDL_MOUSEBUTTONDOWN, {150, 120}));
    Engine::StepHeadless();
    // The pointer may move between press and release: 152, 121 is still on the button, so this
    // counts as a click.
    Push(TestEvents::Button(SDL_MOUSEBUTTONUP, {152, 121}));
    Engine::StepHeadless();
    EXPECT_EQ(clicks, 1);

    // Pressed on the button, released elsewhere: no click.
    Push(TestEvents::Button(SDL_MOUSEBUTTONDOWN, {150, 120}));
    Engine::StepHeadless();
    Push(TestEvents::Button(SDL_MOUSEBUTTONUP, {600, 400}));
    Engine::StepHeadless();
    EXPECT_EQ(clicks, 1);
    // The release also carries a position, so the hover ends without a separate motion event.
    EXPECT_FALSE(b->hovered());

    // A group that lets the pointer through hides the button from it.
    Root()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
    EXPECT_FALSE(Canvas::IsPointerOverUI({150, 120}));
}

TEST_F(WidgetTest, SliderFollowsTheDrag) {
    GameObject* g = CreateWidget("Volume", Root());
    RectOf(g)->SetAnchor({0.f, 0.f}, {100.f, 100.f}, {200.f, 20.f});
    auto* s = g->AddComponent<Slider>();
    g->AddComponent<SliderInput>();
    float seen = -1.f;
    s->onValueChanged = [&](float v) { seen = v; };
    Engine::StepHeadless();
    // The track runs from x 100 to 300, so a press at 150 gives (150 - 100) / 200 = 0.25.
    Push(TestEvents::Button(SDL_MOUSEBUTTONDOWN, {150, 110}));
    Engine::StepHeadless();
    EXPECT_NEAR(s->value, 0.25f, 1e-4);
    // No new press is needed: while the button is held, motion keeps setting the value even
    // outside the track. Here (400 - 100) / 200 would be 1.5.
    Push(TestEvents::Motion({400, 110}));  // past the end: clamped
    Engine::StepHeadless();
    EXPECT_FLOAT_EQ(s->value, 1.f);
    EXPECT_FLOAT_EQ(seen, 1.f);
    Push(TestEvents::Button(SDL_MOUSEBUTTONUP, {400, 110}));
    Engine::StepHeadless();
}

TEST_F(WidgetTest, LayoutGroupsPlaceChildrenInOrder) {
    GameObject* row = CreateWidget("Row", Root());
    RectOf(row)->SetAnchor({0.f, 0.f}, {0.f, 0.f}, {300.f, 50.f});
    auto* lay = row->AddComponent<LayoutGroup>();
    lay->spacing = 10.f;
    std::vector<RectTransform*> items;
    for (int i = 0; i < 3; ++i) {
        GameObject* c = CreatePanel("Item" + std::to_string(i), row, Color{});
        RectOf(c)->sizeDelta = {50.f, 30.f};
        items.push_back(RectOf(c));
    }
    // The other two share the default order and keep the order they were created in, so the row
    // reads 2, 0, 1.
    items[2]->layoutOrder = -1;  // moved to the front
    // Three items of 50 and two gaps of 10 take 170. Starting at 65, each next item is 60 further
    // on. Across the row they are centred too: (50 - 30) / 2 = 10.
    canvas->LayoutNow();
    EXPECT_FLOAT_EQ(items[2]->worldRect.min.x, 65.f);  // (300 - 170) / 2
    EXPECT_FLOAT_EQ(items[0]->worldRect.min.x, 125.f);
    EXPECT_FLOAT_EQ(items[1]->worldRect.min.x, 185.f);
    EXPECT_FLOAT_EQ(items[0]->worldRect.min.y, 10.f);
    items[0]->gameObject()->SetActive(false);  // hidden items leave no gap
    canvas->LayoutNow();
    // Two items and one gap take 110, so the row starts at (300 - 110) / 2 = 95 and item 1 follows
    // at 95 + 60.
    EXPECT_FLOAT_EQ(items[1]->worldRect.min.x, 155.f);

    lay->kind = LayoutGroup::Kind::Grid;
    lay->columns = 2;
    lay->cellSize = {40.f, 40.f};
    items[0]->gameObject()->SetActive(true);
    canvas->LayoutNow();
    // The order is still 2, 0, 1, so item 1 wraps to the first column. Its y is one 40 high cell
    // plus the spacing of 10; unlike the row, the grid starts at the left edge.
    EXPECT_EQ(items[1]->worldRect.min, glm::vec2(0.f, 50.f));  // third cell: second row
}

TEST_F(WidgetTest, FadedGroupsAndHiddenWidgetsDrawNothing) {
    GameObject* panel = CreatePanel("Panel", Root(), Color{10, 10, 10});
    RectOf(panel)->SetAnchor({0.5f, 0.5f}, {0.f, 0.f}, {200.f, 100.f});
    CreateText("Label", panel, "Hello", 18.f);
    // The renderer adds to this counter, so it is zeroed before each draw that is measured.
    screen.triangles = 0;
    canvas->DrawTree(screen);
    EXPECT_GT(screen.triangles, 0);
    // The group is on the panel, yet the label inside it must vanish as well for the count to
    // reach 0.
    panel->AddComponent<CanvasGroup>()->alpha = 0.f;
    screen.triangles = 0;
    EXPECT_EQ(canvas->DrawTree(screen), 0);
    EXPECT_EQ(screen.triangles, 0);
}

}  // namespace
