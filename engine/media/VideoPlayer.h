// VideoPlayer: plays a VideoClip into a texture that a UI image shows, on real time (it runs on
// while the game's time scale is 0), with the clip's audio through an AudioSource.
//
//   auto* player = go->AddComponent<VideoPlayer>();
//   player->clip = AssetRef<VideoClip>::Load("Video/MenuFog.mp4");
//   player->isLooping = true;
//   player->targetImage = backgroundImage;      // its `texture` becomes the video's
//   player->Prepare();                          // decoding starts in the next Update
//   ... once isPrepared(): player->Play();
//   Subscription s = player->OnLoopPointReached.Subscribe([](VideoPlayer&) { ... });
//
// Prepare opens the clip, decodes its first frame into texture() and its audio track into a clip,
// all in the player's next Update (so a task waits a frame for isPrepared()); playback then starts
// with the first frame already on show. A clip played once raises OnLoopPointReached once when its
// last frame has been shown for its time and stops there; a looping clip raises it at every wrap.
// Frames that would be shown late are decoded but skipped (skipOnDrop). The player pauses while
// the application is in the background and goes on when it returns. A clip that cannot be decoded
// logs one line, raises OnErrorReceived and leaves the player stopped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/media/VideoClip.h"

namespace engine {

class AudioClip;
class Image;
class Texture;
class VideoDecoder;

class VideoPlayer final : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // Designer fields.
    AssetRef<VideoClip> clip;
    bool playOnAwake = false;
    bool isLooping = false;
    bool skipOnDrop = true;   // false: every frame is shown, one per frame at most
    float playbackSpeed = 1;  // real seconds of clip per real second
    Ref<Image> targetImage;
    Ref<AudioSource> audioSource;  // none: the AudioSource on this object, if any

    void Prepare();
    // Starts (preparing first when needed), resumes after Pause, or restarts a clip that ended.
    void Play();
    void Pause();
    // Stops and lets go of the decoder; the next Play prepares again.
    void Stop();

    bool isPrepared() const { return prepared_; }
    bool isPlaying() const { return playing_ && !paused_; }
    bool isPaused() const { return paused_; }
    // Seconds into the clip of the current loop.
    double time() const { return clock_; }
    // Index of the frame on show (0 = the first); -1 before the first is decoded.
    int64_t frame() const { return frame_; }
    // Frames in the clip as its container tells (duration x frame rate), 0 before Prepare.
    int64_t frameCount() const;
    double frameRate() const;
    double length() const;
    int width() const;
    int height() const;
    // The picture; null before the first Prepare.
    const std::shared_ptr<Texture>& texture() const { return texture_; }
    // The clip's audio once prepared; null when it has none.
    const std::shared_ptr<AudioClip>& audioClip() const { return audioClip_; }

    Event<VideoPlayer&> OnPrepareCompleted;
    Event<VideoPlayer&> OnLoopPointReached;
    Event<const std::string&> OnErrorReceived;

    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

private:
    bool DoPrepare();
    void StartPlayback();
    void Advance(bool& reachedEnd);
    void ShowCurrent();
    void Fail(const std::string& why);
    AudioSource* Speaker() const;
    void RestartAudio(double at);

    std::unique_ptr<VideoDecoder> decoder_;
    std::shared_ptr<const VideoClip> preparedClip_;
    std::shared_ptr<Texture> texture_;
    std::shared_ptr<AudioClip> audioClip_;
    std::vector<uint8_t> scratch_;
    double clock_ = 0;
    double currentPts_ = 0;
    double pendingPts_ = 0;
    double frameDuration_ = 1.0 / 30.0;
    int64_t frame_ = -1;
    bool hasPending_ = false;
    bool prepareRequested_ = false;
    bool prepared_ = false;
    bool playRequested_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool ended_ = false;
    bool pausedByApplication_ = false;
};

}  // namespace engine
