#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Test output stays readable: only warnings and errors reach stderr; captures still see everything.
    engine::Log::SetPrintLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}
