#include <gtest/gtest.h>

#include "engine/log/Debug.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Keep test output readable: warnings and errors only on stderr.
    engine::Debug::SetStderrLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
