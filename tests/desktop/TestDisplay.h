#pragma once
#include <string>

namespace desktoptest {

/// An X display for the window tests: an Xvfb of the test's own, started once
/// per process (CTest runs each test in a process of its own) and stopped at
/// exit, so that tests running side by side never share a screen, a pointer
/// or a keyboard focus. CARRUN_TEST_DISPLAY=inherit uses the DISPLAY the tests
/// were started with instead, to watch them on a real screen; so does a
/// machine without Xvfb.
class TestDisplay {
public:
    /// True when a display is available; otherwise why not, for GTEST_SKIP.
    static bool Ensure(std::string& why);
};

}  // namespace desktoptest
