// A headless engine per test, with the test content folder in front of the game's content.
#pragma once

#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"

namespace testsupport {

class EngineTest : public ::testing::Test {
protected:
    void SetUp() override {
        engine::Content::SetRoots(
            {GAME_TEST_DATA_DIR "/content", GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
        engine_ = std::make_unique<engine::Engine>(options_);
    }
    void TearDown() override {
        engine_.reset();
        engine::Content::SetRoots({GAME_CONTENT_DIR, GAME_GENERATED_CONTENT_DIR});
    }
    void Step(int frames = 1, float dt = 1.0f / 60.0f) { engine_->StepFrames(frames, dt); }
    engine::Engine& engine() { return *engine_; }

    engine::EngineOptions options_;
    std::unique_ptr<engine::Engine> engine_;
};

}  // namespace testsupport
