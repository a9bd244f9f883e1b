// A first Classic match in the window with the tutorials on, played by the mouse (xdotool under
// Xvfb) until the first element is gained: every pop-up that fires is photographed and checked,
// then the towers book, a dual tower's card, a click on one of its made-from buttons and the
// elements overview.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#include "WindowRun.h"

namespace {
using namespace window_run;

bool Have(const char* tool) {
    return std::system((std::string("command -v ") + tool + " >/dev/null 2>&1").c_str()) == 0;
}

// Pixels of the rectangle close to `c`, as a share of it.
double ColorShare(const Picture& p, int x0, int y0, int x1, int y1, SDL_Color c, int tol) {
    long hit = 0, all = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x, ++all) {
            const SDL_Color q = p.At(x, y);
            hit += std::abs(q.r - c.r) <= tol && std::abs(q.g - c.g) <= tol &&
                   std::abs(q.b - c.b) <= tol;
        }
    return all ? static_cast<double>(hit) / static_cast<double>(all) : 0.0;
}

constexpr SDL_Color kAccent{250, 205, 70, 255};

// The pop-up's window in the middle of the screen, with its yellow frame.
void ExpectPopup(const Picture& p, const std::string& what) {
    ASSERT_EQ(p.w, 1280) << what;
    EXPECT_GT(PanelShare(p, 420, 250, 860, 340), 0.5) << what;
    EXPECT_GT(ColorShare(p, 388, 250, 393, 400, kAccent, 40), 0.25) << what;  // left frame
}

}  // namespace

TEST(TutorialWindow, FirstClassicMatchByMouseUntilTheFirstElement) {
    if (!HaveXvfb() || !Have("xdotool") || !Have("import"))
        GTEST_SKIP() << "xvfb-run, xdotool or ImageMagick's import is not installed";
    TempDir dir;
    ASSERT_TRUE(dir.ok());
    auto shot = [&](const std::string& name) {
        return "import -window root " + dir.File(name) + "\n";
    };
    auto click = [](int x, int y) {
        return "xdotool mousemove " + std::to_string(x) + " " + std::to_string(y) + " click 1\n";
    };
    // A pop-up is waited for, not slept for (a busy machine draws fewer frames a second): the
    // screen is taken until the pop-up's yellow left frame shows (or, after one is closed,
    // until it is gone), for at most 30 s.
    auto popup = [&](const std::string& name) { return "popup " + dir.File(name) + "\n"; };
    const std::string gotIt = click(812, 376);
    std::string script =
        std::string(
            "set -e\n"
            "framed() {\n"
            "  import -window root \"$1\"\n"
            "  [ \"$(convert \"$1\" -crop 5x150+388+250 +repage "
            "-fx 'r-b>0.5&&g>0.6?1:0' -format '%[fx:mean>0.2]' info:)\" = \"$2\" ]\n"
            "}\n"
            "popup() {\n"
            "  for i in $(seq 100); do framed \"$1\" 1 && break; sleep 0.3; done\n"
            // Seen while it fades in: the picture is taken again once it stands.
            "  sleep 0.6; import -window root \"$1\"\n"
            "}\n"
            "closed() {\n"
            "  for i in $(seq 100); do framed \"$1\" 0 && return 0; sleep 0.1; done\n"
            "}\n"
            // Got it, again until the pop-up is gone: a click inside its opening guard is
            // ignored, and on a busy machine that guard lasts longer than it reads.
            "dismiss() {\n"
            "  for i in $(seq 60); do\n"
            "    xdotool mousemove 812 376 click 1; sleep 0.3; framed \"$1\" 0 && return 0\n"
            "  done\n"
            "}\n"
            // Waits until a share of the screen's rectangle $1 passes the test $2.
            "shows() {\n"
            "  for i in $(seq 100); do\n"
            "    import -window root " +
            dir.File("wait.png") +
            "\n"
            "    [ \"$(convert " +
            dir.File("wait.png") +
            " -crop \"$1\" +repage -fx \"$2\" "
            "-format '%[fx:mean>0.2]' info:)\" = 1 ] && return 0; sleep 0.2\n"
            "  done\n"
            "}\n") +
        ZORVAT_BINARY +
        " --map grove --memory-store --seed 3 >/dev/null 2>&1 &\npid=$!\n"
        "timeout 60 xdotool search --sync --onlyvisible --name Zorvat >/dev/null\n";
    const std::string closedShot = dir.File("closed.png");
    script += popup("1-initial-mana.png") + "dismiss " + closedShot + "\n";
    // The mana button, until the element row shows Fire's red icon; Fire, until its choice
    // marker shows; then Fire again to confirm.
    script += click(1195, 103) + "shows 16x16+1111+156 'r>0.7&&g<0.55?1:0'\n";
    script += click(1120, 165) + "shows 4x40+1088+145 'r-b>0.5&&g>0.6?1:0'\nxdotool click 1\n";
    script += popup("2-first-element.png") + "sleep 0.6\n" + gotIt + "closed " + closedShot + "\n";
    script += popup("3-build-menu.png") + "dismiss " + closedShot + "\nsleep 0.5\n";
    script += click(85, 106) + "sleep 1\n";  // the towers book
    script += shot("4-book.png");
    script += click(874, 222) + "sleep 1\n";  // Vapor, a dual tower
    script += shot("5-card.png");
    script += click(684, 388) + "sleep 1\n";  // its first made-from button
    script += shot("6-made-from.png");
    script += "xdotool key Escape\nsleep 0.6\n" + click(915, 112) + "sleep 1\n";  // Elements
    script += shot("7-elements.png");
    script += "kill $pid\n";
    std::ofstream(dir.File("play.sh")) << script;
    const std::string cmd =
        "timeout 120 env ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s \"-screen 0 "
        "1280x720x24\" sh " +
        dir.File("play.sh");
    ASSERT_EQ(std::system(cmd.c_str()), 0) << script;

    ExpectPopup(Load(dir.File("1-initial-mana.png")), "the first mana pop-up");
    const Picture element = Load(dir.File("2-first-element.png"));
    ExpectPopup(element, "the first element pop-up");
    // Its pointer over the Fire tower's build button, the fourth of the row, anywhere in its bob.
    EXPECT_GT(ColorShare(element, 550, 540, 582, 616, kAccent, 40), 0.035);
    ExpectPopup(Load(dir.File("3-build-menu.png")), "the build panel pop-up");

    const Picture book = Load(dir.File("4-book.png"));
    EXPECT_GT(PanelShare(book, 230, 470, 1040, 620), 0.8);  // the grid's window
    const Picture card = Load(dir.File("5-card.png")), made = Load(dir.File("6-made-from.png"));
    EXPECT_GT(PanelShare(card, 620, 460, 960, 590), 0.7);  // the card's window
    // The made-from click opened another card: its three level buttons became four.
    EXPECT_LT(PanelShare(made, 620, 606, 710, 646), PanelShare(card, 620, 606, 710, 646) - 0.2);
    // The elements overview over the book: the Water and Darkness icons at the head of their rows.
    const Picture elements = Load(dir.File("7-elements.png"));
    EXPECT_GT(ColorShare(elements, 284, 198, 296, 212, SDL_Color{60, 130, 230, 255}, 40), 0.5);
    EXPECT_GT(ColorShare(elements, 284, 478, 296, 490, SDL_Color{110, 60, 150, 255}, 40), 0.3);
}
