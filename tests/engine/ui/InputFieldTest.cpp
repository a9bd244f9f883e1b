// The one-line text entry: UTF-8 typed text at the caret, Backspace and Delete by whole
// characters, the caret's moves, the length limit, and text events only while it has focus.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextLayout.h"
#include "engine/ui/Widgets.h"

namespace {

using engine::ui::InputField;

// Drives an input field the way a window would, without one: Feed installs a poll hook, runs a
// single headless frame in which the hook hands SDL events to the engine, then takes the hook out
// again. Typed and Key build those events. The engine state is shared by the whole process, so
// each test ends with a reset.
class InputFieldTest : public ::testing::Test {
  protected:
    void TearDown() override {
        engine::Engine::pollInput = nullptr;
        engine::Engine::Reset();
    }
    InputField* Make() {
        engine::GameObject* g = engine::ui::CreateWidget("Field", nullptr);
        engine::ui::CreateText("Text", g, "", 20.f);
        return g->AddComponent<InputField>();
    }
    static void Feed(std::vector<SDL_Event> events) {
        // The events are captured by value, and the hook is cleared after the frame so that a
        // later step does not type them again.
        engine::Engine::pollInput = [events] {
            for (const SDL_Event& e : events) engine::Input::HandleEvent(e);
        };
        engine::Engine::StepHeadless();
        engine::Engine::pollInput = nullptr;
    }
    static SDL_Event Typed(const char* utf8) {
        SDL_Event e{};
        e.type = SDL_TEXTINPUT;
        // SDL keeps the text in a fixed array inside the event; snprintf cuts longer text to fit
        // and still ends it with a zero.
        std::snprintf(e.text.text, sizeof e.text.text, "%s", utf8);
        return e;
    }
    static SDL_Event Key(SDL_Keycode k, bool repeat = false) {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = k;
        e.key.repeat = repeat;
        return e;
    }
};

TEST_F(InputFieldTest, EditsWholeCharactersAtTheCaret) {
    InputField* f = Make();
    engine::Engine::StepHeadless();
    Feed({Typed("ab")});
    EXPECT_EQ(f->text(), "") << "no focus, no text";
    f->Focus();
    Feed({Typed("Zo"), Typed("ë"), Typed("日本")});
    EXPECT_EQ(f->text(), "Zoë日本");
    Feed({Key(SDLK_BACKSPACE), Key(SDLK_BACKSPACE, true)});  // a held key repeats
    EXPECT_EQ(f->text(), "Zoë");
    // The caret goes from 3 to 2, between o and ë. Backspace then takes the o and leaves the caret
    // at 1, so Delete takes the ë after it.
    Feed({Key(SDLK_LEFT)});
    Feed({Key(SDLK_BACKSPACE)});
    EXPECT_EQ(f->text(), "Zë");
    EXPECT_EQ(f->caret(), 1u);
    Feed({Key(SDLK_DELETE)});
    EXPECT_EQ(f->text(), "Z");
    Feed({Key(SDLK_HOME)});
    Feed({Typed("A")});
    EXPECT_EQ(f->text(), "AZ");
    std::string submitted;
    f->onSubmit = [&](const std::string& s) { submitted = s; };
    Feed({Key(SDLK_RETURN)});
    EXPECT_EQ(submitted, "AZ");
    EXPECT_EQ(engine::ui::ReadText(f->gameObject()), "AZ");
}

TEST_F(InputFieldTest, KeepsToItsLimitAndDropsControlCharactersAndBrokenUtf8) {
    InputField* f = Make();
    f->characterLimit = 5;
    f->Focus();
    // The line break and \x01 are dropped and use up none of the limit, which leaves four
    // characters.
    f->Insert("ab\ncd\x01");
    EXPECT_EQ(f->text(), "abcd");
    // The limit counts characters, not bytes: the first é makes five characters in six bytes and
    // fits, the second is refused.
    f->Insert("éé");
    EXPECT_EQ(f->text(), "abcdé");
    f->SetText("xy\xC3");  // a cut-off sequence
    EXPECT_EQ(f->text(), "xy");
    // Three characters in six bytes: one for a, two for ñ, three for 日.
    EXPECT_EQ(InputField::CountChars("añ日"), 3u);
    EXPECT_EQ(InputField::Truncate("añ日b", 3), "añ日");
}

TEST(TextLayoutTags, NamedColoursAndItalicMarksAreTags) {
    const auto runs =
        engine::ui::TextLayout::ParseRuns("<I>Gold:</I> <color=white>5</color>", true);
    std::string plain;
    for (const auto& r : runs) plain += r.text;
    EXPECT_EQ(plain, "Gold: 5");
    ASSERT_FALSE(runs.empty());
    EXPECT_TRUE(runs.back().tinted);
    EXPECT_EQ(runs.back().color, (engine::Color{255, 255, 255}));
}

}  // namespace
