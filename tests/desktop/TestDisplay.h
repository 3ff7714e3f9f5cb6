#pragma once
#include <string>

namespace desktoptest {

/// An X display for the window tests: the DISPLAY the tests were started
/// with (xvfb-run sets one), otherwise an Xvfb of the test's own, started
/// once per process and stopped at exit.
class TestDisplay {
public:
    /// True when a display is available; otherwise why not, for GTEST_SKIP.
    static bool Ensure(std::string& why);
};

}  // namespace desktoptest
