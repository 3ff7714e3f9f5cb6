// The window comes back where the player left it, on a display that exists.
#include <SDL.h>

#include "DesktopFixture.h"
#include "app/WindowMemory.h"
#include "engine/storage/Storage.h"
#include "platform/desktop/WindowPlace.h"

namespace desktoptest {
namespace {

using platform::DisplayArea;
using platform::FitToDisplays;
using platform::WindowPlace;

// Builds a windowed place with a chosen position. Fields it does not name, such as fullscreen,
// keep the defaults of WindowPlace, so a case that needs one of those must set it on the result.
WindowPlace At(int display, int x, int y, int w, int h) {
    WindowPlace p;
    p.display = display;
    p.positioned = true;
    p.x = x;
    p.y = y;
    p.width = w;
    p.height = h;
    return p;
}

TEST(WindowPlaceFit, APlaceIsBroughtOntoADisplayThatExists) {
    // Two side-by-side displays; the second one's panel takes its top 30 points.
    const std::vector<DisplayArea> two = {{0, 0, 1920, 1080}, {1920, 30, 1280, 994}};
    struct Case {
        const char* what;
        WindowPlace wanted;
        int display, x, y, w, h;
        bool positioned;
    };
    // Off the right edge: 1700 + 800 is past 1920, so x becomes 1920 - 800 = 1120, and 500 + 600
    // is past 1080, so y becomes 480. The size is kept while it fits; 3000 x 2000 is cut to the
    // display's 1280 x 994, and 100 x 50 grows to the minimum of 480 x 270. Index 3 does not exist
    // among two displays, so that place falls back to display 0, keeps its size and loses its
    // position.
    const Case cases[] = {
        {"fits as it is", At(1, 2000, 100, 800, 600), 1, 2000, 100, 800, 600, true},
        {"off the right edge", At(0, 1700, 500, 800, 600), 0, 1120, 480, 800, 600, true},
        {"above the panel", At(1, 1900, 0, 800, 600), 1, 1920, 30, 800, 600, true},
        {"larger than the display", At(1, 1920, 30, 3000, 2000), 1, 1920, 30, 1280, 994, true},
        {"too small to play", At(0, 10, 10, 100, 50), 0, 10, 10, 480, 270, true},
        {"on a display now gone", At(3, 5000, 100, 800, 600), 0, 5000, 100, 800, 600, false},
    };
    for (const Case& c : cases) {
        WindowPlace p = FitToDisplays(c.wanted, two);
        EXPECT_EQ(p.display, c.display) << c.what;
        EXPECT_EQ(p.positioned, c.positioned) << c.what;
        // Without a position x and y carry no meaning, so the 5000 and 100 in the last row are not
        // compared.
        if (c.positioned) {
            EXPECT_EQ(p.x, c.x) << c.what;
            EXPECT_EQ(p.y, c.y) << c.what;
        }
        EXPECT_EQ(p.width, c.w) << c.what;
        EXPECT_EQ(p.height, c.h) << c.what;
    }
    // No display known (no video yet): kept as wanted.
    EXPECT_EQ(FitToDisplays(At(3, 5, 5, 100, 100), {}).display, 3);
}

class WindowMemoryTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        // The base set-up skips the test when it has no display. Returning here keeps the stores
        // from being opened for a test that will not run.
        if (IsSkipped()) return;
        engine::Storage::Open(dir_.string());
    }
    void TearDown() override {
        // The base tears down first, while the stores are still open. GoogleTest also calls this
        // after a skipped set-up, so Close can come without an Open before it.
        DesktopTest::TearDown();
        engine::Storage::Close();
    }
    /// The next start of the game: the stores read again, the window opened
    /// where they say.
    WindowPlace Restart() {
        // The place is read from the live window, so this has to come before the backend closes.
        // Closing and reopening the stores then makes the recall depend on what was kept in dir_.
        RememberWindowPlace();
        backend_->Close();
        engine::Storage::Close();
        engine::Storage::Open(dir_.string());
        platform::DesktopConfig c = SmallWindow();
        app::RecallWindowPlace(c);
        Open(c);
        Frames(2);
        return backend_->windowPlace();
    }
    void RememberWindowPlace() { app::RememberWindowPlace(backend_->windowPlace()); }
    // Asks SDL for the window whose GL context is current instead of keeping a pointer, so it
    // stays right after Restart has replaced the window.
    SDL_Window* Window() { return SDL_GL_GetCurrentWindow(); }
    static DisplayArea FirstDisplay() {
        // SDL counts subsystem starts, so this works before a window is open, and the matching
        // quit does not end video for a backend already using it.
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        SDL_Rect r{};
        SDL_GetDisplayUsableBounds(0, &r);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return {r.x, r.y, r.w, r.h};
    }
    void PressF11() {
        // Key down and key up both go into SDL's queue, addressed to the game's window. Nothing
        // reacts until frames run, hence the frames afterwards, which also give the switch time to
        // settle.
        for (bool down : {true, false}) {
            SDL_Event e{};
            e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
            e.key.windowID = SDL_GetWindowID(Window());
            e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
            e.key.keysym.scancode = SDL_SCANCODE_F11;
            SDL_PushEvent(&e);
        }
        Frames(3);
    }
};

TEST_F(WindowMemoryTest, SizeAndPositionComeBackAtTheNextStart) {
    Open();
    Frames(1);
    DisplayArea d = FirstDisplay();
    SDL_SetWindowSize(Window(), 720, 420);
    // Offsets are taken from the usable area, so a panel on the first display does not push the
    // window away.
    SDL_SetWindowPosition(Window(), d.x + 40, d.y + 50);
    Frames(3);
    WindowPlace before = backend_->windowPlace();
    // If the resize did not take effect, the comparisons after the restart would prove nothing, so
    // the test stops here.
    ASSERT_EQ(before.width, 720);

    WindowPlace after = Restart();
    EXPECT_TRUE(after.positioned);
    EXPECT_EQ(after.width, 720);
    EXPECT_EQ(after.height, 420);
    // Compared with the position reported before the restart, not with d.x + 40, since a window
    // manager may have placed the window slightly differently.
    EXPECT_EQ(after.x, before.x);
    EXPECT_EQ(after.y, before.y);
    EXPECT_FALSE(after.fullscreen);
}

TEST_F(WindowMemoryTest, ARememberedPlaceOffEveryDisplayOpensOnTheFirstOne) {
    DisplayArea d = FirstDisplay();
    // Display 7, four display widths to the right and 5000 above: both the index and the
    // coordinates are out of reach.
    app::RememberWindowPlace(At(7, d.x + d.width * 4, d.y - 5000, 640, 360));
    platform::DesktopConfig c = SmallWindow();
    app::RecallWindowPlace(c);
    Open(c);
    Frames(2);
    WindowPlace p = backend_->windowPlace();
    EXPECT_EQ(p.display, 0);
    EXPECT_GE(p.x, d.x);
    EXPECT_GE(p.y, d.y);
    // With the two lower bounds above, this shows the whole window lies inside the usable area,
    // not just its corner.
    EXPECT_LE(p.x + p.width, d.x + d.width);
    EXPECT_LE(p.y + p.height, d.y + d.height);
}

TEST_F(WindowMemoryTest, FullscreenComesBackAndLeavesToTheWindowedSize) {
    Open();
    Frames(1);
    // Sets the windowed size that must survive both the switch to fullscreen and the restart; the
    // last checks read it back.
    SDL_SetWindowSize(Window(), 700, 400);
    Frames(2);
    PressF11();
    ASSERT_TRUE(backend_->windowPlace().fullscreen) << "F11 did not switch to fullscreen";

    WindowPlace after = Restart();
    EXPECT_TRUE(after.fullscreen);
    EXPECT_TRUE(SDL_GetWindowFlags(Window()) & SDL_WINDOW_FULLSCREEN_DESKTOP);
    PressF11();
    int w = 0, h = 0;
    SDL_GetWindowSize(Window(), &w, &h);
    EXPECT_EQ(w, 700);
    EXPECT_EQ(h, 400);
}

}  // namespace
}  // namespace desktoptest
