/*
 * Checks that nested log captures both receive a line written while they are alive, and that
 * whole-line and fragment matching give different answers.
 */
#include "engine/core/Log.h"

#include <gtest/gtest.h>

using engine::Log;
using engine::LogCapture;
using engine::LogLevel;

TEST(Log, CapturesSeeExactLinesAndLevels) {
    LogCapture outer;
    {
        LogCapture inner;
        Log::Warning("[Audio] key not found/empty: x");
        EXPECT_TRUE(inner.Contains("[Audio] key not found/empty: x"));
    }
    Log::Error("second");
    EXPECT_EQ(outer.Lines().size(), 2u);
    EXPECT_EQ(outer.Count(LogLevel::Warning), 1);
    EXPECT_EQ(outer.Count(LogLevel::Error), 1);
    EXPECT_TRUE(outer.ContainsFragment("not found"));
    // Contains compares whole lines, so a mere part does not match.
    EXPECT_FALSE(outer.Contains("not found"));
}
