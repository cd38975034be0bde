/*
 * Drives a VideoPlayer component by stepping the engine and checks which frame is on show, which
 * events are raised and what its AudioSource does. The fixture puts the player and its target
 * image on one object and counts the end events, and a test then sets its options, calls Play and
 * steps. Starting a clip takes one step, so many tests step once, or add one to their step count,
 * before they count time. At 12 frames a second a picture lasts five steps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Core.h"
#include "engine/media/ClipFixture.h"
#include "engine/media/VideoPlayer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/EngineFixture.h"

using namespace engine;

namespace {

// A 12 fps clip of 30 frames (2.5 s), stepped at 60 frames a second.
class VideoPlayerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        // The base SetUp comes first, because the GameObject and its components need a running
        // engine.
        EngineTest::SetUp();
        GameObject* go = GameObject::Create("Video");
        RectTransform::Of(*go);
        image = go->AddComponent<Image>();
        player = go->AddComponent<VideoPlayer>();
        player->clip = AssetRef<VideoClip>(testsupport::FixtureClip(30, 12));
        player->targetImage = image;
        // Kept in a member so that the subscription lasts for the whole test and not just for
        // SetUp.
        ends = player->OnLoopPointReached.Subscribe([this](VideoPlayer&) { ++endEvents; });
    }
    // The grey level of the picture's centre, which tells the frame.
    int Level() const { return static_cast<int>(player->texture()->GetPixel(32, 18).r * 255.0f + 0.5f); }

    Image* image = nullptr;
    VideoPlayer* player = nullptr;
    int endEvents = 0;
    Subscription ends;
};

TEST_F(VideoPlayerTest, PreparingTakesAFrameAndShowsTheFirstPicture) {
    int prepared = 0;
    Subscription sub = player->OnPrepareCompleted.Subscribe([&](VideoPlayer&) { ++prepared; });
    player->Prepare();
    // Prepare only asks for the work, and the clip is ready after the next step.
    EXPECT_FALSE(player->isPrepared());
    Step();
    ASSERT_TRUE(player->isPrepared());
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(player->width(), 64);
    EXPECT_EQ(player->height(), 36);
    EXPECT_EQ(player->frameCount(), 30);
    EXPECT_EQ(image->texture, player->texture());
    EXPECT_NEAR(Level(), testsupport::FixtureLevel(0), 4);
    EXPECT_FALSE(player->isPlaying());
}

TEST_F(VideoPlayerTest, PlayedOnceItEndsOnceAndStaysOnItsLastFrame) {
    player->Play();
    Step();  // prepared, first frame on show
    EXPECT_TRUE(player->isPlaying());
    Step(60);  // one second: frame 12 of 30
    EXPECT_EQ(player->frame(), 12);
    EXPECT_NEAR(Level(), testsupport::FixtureLevel(12), 4);
    EXPECT_EQ(endEvents, 0);
    // 149 steps after the first picture are 2.483 s, and 2.483 * 12 = 29.8, so frame 29 is still
    // showing. Two more steps reach 2.517 s, past the end at 2.5 s.
    Step(89);  // 2.48 s: the last frame, not yet over
    EXPECT_EQ(player->frame(), 29);
    EXPECT_EQ(endEvents, 0);
    Step(2);
    EXPECT_EQ(endEvents, 1);
    EXPECT_FALSE(player->isPlaying());
    // Five more seconds must neither raise the event again nor move the picture.
    Step(300);
    EXPECT_EQ(endEvents, 1);
    EXPECT_EQ(player->frame(), 29);
    EXPECT_NEAR(Level(), testsupport::FixtureLevel(29), 4);
}

TEST_F(VideoPlayerTest, ALoopingClipWrapsAndRaisesTheEventEachTime) {
    player->isLooping = true;
    player->Play();
    Step();
    // Two full loops take 5 s and raise two events. The remaining 1.0 s puts the clip on frame 12.
    Step(60 * 6);  // 6 s: 2.4 loops of 2.5 s
    EXPECT_EQ(endEvents, 2);
    EXPECT_TRUE(player->isPlaying());
    EXPECT_NEAR(player->time(), 1.0, 1e-3);
    EXPECT_EQ(player->frame(), 12);
    EXPECT_NEAR(Level(), testsupport::FixtureLevel(12), 4);
}

TEST_F(VideoPlayerTest, ItPlaysOnRealTimeWhileTheGameStandsStill) {
    Time::SetTimeScale(0);
    player->Play();
    // One step to prepare and 60 to play, which is one real second even though game time does not
    // advance.
    Step(61);
    EXPECT_EQ(player->frame(), 12);
    Time::SetTimeScale(1);
}

TEST_F(VideoPlayerTest, ItPausesWhileTheAppIsInTheBackground) {
    player->Play();
    // The first step prepares the clip and the other 30 play 0.5 s, so the clip is at about frame
    // 6.
    Step(31);
    const int64_t frame = player->frame();
    engine().SendApplicationPause(true);
    EXPECT_FALSE(player->isPlaying());
    Step(120);
    EXPECT_EQ(player->frame(), frame);
    engine().SendApplicationPause(false);
    EXPECT_TRUE(player->isPlaying());
    Step(60);
    // The 120 steps spent in the background do not count, so one second after resuming the clip is
    // exactly 12 frames further on.
    EXPECT_EQ(player->frame(), frame + 12);
}

TEST_F(VideoPlayerTest, WithoutSkippingEveryFrameIsShown) {
    player->skipOnDrop = false;
    player->Play();
    Step();
    // With skipping, 1.5 s would have landed on frame 18.
    Step(3, 0.5f);  // each step is six frames late, but only one frame moves on
    EXPECT_EQ(player->frame(), 3);
}

TEST_F(VideoPlayerTest, PlayingAgainAfterTheEndStartsOver) {
    player->Play();
    // 200 steps are 3.3 s, enough to run past the 2.5 s clip.
    Step(200);
    ASSERT_EQ(endEvents, 1);
    player->Play();
    Step();
    EXPECT_TRUE(player->isPlaying());
    EXPECT_EQ(player->frame(), 0);
    Step(200);
    EXPECT_EQ(endEvents, 2);
}

TEST_F(VideoPlayerTest, ABrokenClipIsReportedAndNothingPlays) {
    LogCapture capture;
    // FromBytes still gives a clip to assign here; the bad data comes to light when the player
    // tries to prepare it. The failure is then reported twice, through OnErrorReceived and in the
    // log.
    player->clip = AssetRef<VideoClip>(VideoClip::FromBytes("Broken", "definitely not a video"));
    std::string error;
    Subscription sub = player->OnErrorReceived.Subscribe([&](const std::string& e) { error = e; });
    player->Play();
    Step(10);
    EXPECT_FALSE(player->isPrepared());
    EXPECT_FALSE(player->isPlaying());
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(capture.ContainsFragment("[Video] Broken: not a video file"));
    EXPECT_EQ(endEvents, 0);
}

TEST_F(VideoPlayerTest, AMissingClipFileIsReported) {
    LogCapture capture;
    // Assets are named without an extension; the logged path shows that Load adds ".mp4" itself.
    EXPECT_FALSE(AssetRef<VideoClip>::Load("Video/NoSuchClip"));
    EXPECT_TRUE(capture.ContainsFragment("[Video] clip not found: Video/NoSuchClip.mp4"));
}

TEST_F(VideoPlayerTest, TheClipsSoundPlaysThroughItsAudioSource) {
    auto* speaker = player->gameObject().AddComponent<AudioSource>();
    // Turned off so that the source does not start by itself, and a playing speaker is then the
    // player's doing.
    speaker->playOnAwake = false;
    player->clip = AssetRef<VideoClip>(testsupport::FixtureClip(24, 24, /*withSound=*/true));
    player->Play();
    Step();
    ASSERT_TRUE(player->audioClip());
    // Shared ownership of one clip object, not a second copy of the sound.
    EXPECT_EQ(speaker->clip.Shared(), player->audioClip());
    EXPECT_TRUE(speaker->isPlaying());
    // The speaker has to follow each change of the player at once, as no engine step runs between
    // these calls.
    player->Pause();
    EXPECT_TRUE(speaker->isPaused());
    player->Play();
    EXPECT_FALSE(speaker->isPaused());
    player->Stop();
    EXPECT_FALSE(speaker->isPlaying());
}

TEST_F(VideoPlayerTest, TheShippedBackgroundLoops) {
    player->clip = AssetRef<VideoClip>::Load("Video/MenuFog");
    ASSERT_TRUE(player->clip);
    player->isLooping = true;
    player->Play();
    Step();
    EXPECT_EQ(player->frameCount(), 192);
    // 192 frames over 8 s are 24 a second. Nine seconds pass the end once, hence the single event.
    Step(60 * 9);  // 9 s of an 8 s loop
    EXPECT_EQ(endEvents, 1);
    EXPECT_TRUE(player->isPlaying());
}

}  // namespace
