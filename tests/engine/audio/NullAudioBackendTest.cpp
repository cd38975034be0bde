/*
 * Steps a voice's clock by hand: Render(seconds) moves a playing voice's playhead by seconds times
 * pitch, and State and Offset are read back after the steps.
 */
#include "engine/audio/NullAudioBackend.h"

#include <gtest/gtest.h>

#include "support/AudioMeasure.h"

using namespace engine;

TEST(NullAudioBackend, PlayheadsAdvanceAtPitchAndStopAtTheEnd) {
    NullAudioBackend backend;
    const auto clip = testsupport::SineClip("x", 1.0f);
    const AudioBackend::VoiceId v = backend.CreateVoice();
    VoiceParams p;
    p.pitch = 2.0f;
    backend.Play(v, clip, p, 0.0);
    backend.Render(0.25);
    EXPECT_NEAR(backend.Offset(v), 0.5, 1e-9);
    backend.SetPaused(v, true);
    backend.Render(1.0);
    EXPECT_EQ(backend.State(v), VoiceState::Paused);
    EXPECT_NEAR(backend.Offset(v), 0.5, 1e-9);
    backend.SetPaused(v, false);
    backend.Render(0.25);
    // From 0.5 s, 0.25 s at pitch 2 adds another 0.5 s and reaches the 1 s end.
    EXPECT_EQ(backend.State(v), VoiceState::Stopped);
}

TEST(NullAudioBackend, LoopingWrapsAndDestroyedVoicesAreForgotten) {
    NullAudioBackend backend;
    const auto clip = testsupport::SineClip("x", 1.0f);
    const AudioBackend::VoiceId v = backend.CreateVoice();
    VoiceParams p;
    p.loop = true;
    backend.Play(v, clip, p, 0.5);
    backend.Render(0.75);
    EXPECT_EQ(backend.State(v), VoiceState::Playing);
    // 0.5 + 0.75 = 1.25 s, which wraps past the 1 s clip to 0.25 s.
    EXPECT_NEAR(backend.Offset(v), 0.25, 1e-9);
    backend.DestroyVoice(v);
    EXPECT_EQ(backend.State(v), VoiceState::Stopped);
    backend.DestroyVoice(v);  // twice is harmless
    // Play on a destroyed id must not revive it.
    backend.Play(v, clip, p, 0.0);
    EXPECT_EQ(backend.State(v), VoiceState::Stopped);
}
