#pragma once
#include "DesktopFixture.h"
#include "content/Content.h"
#include "game/support/GameTest.h"

namespace desktoptest {

/// The real game in a window: every game static fresh, the game's scenes
/// registered and the window open (Window(): full size, no vsync). Each test
/// starts the scene it plays; a fixture that sets more up goes on only when
/// this set-up did (IsSkipped() or HasFatalFailure() otherwise).
class WindowedGameTest : public DesktopTest {
protected:
    void SetUp() override {
        DesktopTest::SetUp();
        if (IsSkipped()) return;
        ResetGameStatics();
        content::RegisterScenes();
        Open(Window());
    }
    void TearDown() override {
        DesktopTest::TearDown();
        ResetGameStatics();
    }
    virtual platform::DesktopConfig Window() const {
        platform::DesktopConfig c;
        c.vsync = false;
        return c;
    }
    bool SetUpStopped() const { return IsSkipped() || HasFatalFailure(); }
};

}  // namespace desktoptest
