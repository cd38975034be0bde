// MenuVideoBackground: the main menu's moving background. A clip loops behind the menu; the start
// button plays a second clip once, and its end raises `onStartVideoFinished` (bound in the scene to
// what comes next, the mode panel). Video runs on real time, so it plays while game time stands.
#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/EventList.h"
#include "engine/media/VideoClip.h"

namespace engine {
class VideoPlayer;
class Image;
}  // namespace engine

class MenuVideoBackground : public engine::Behaviour {
public:
    engine::Ref<engine::VideoPlayer> videoPlayer;  // none: the one on this object
    engine::Ref<engine::Image> rawImage;
    engine::AssetRef<engine::VideoClip> idleClip;
    engine::AssetRef<engine::VideoClip> startClip;
    engine::EventList<> onStartVideoFinished;

    void OnPressStart();
    void PlayIdleLoop();
    // Asks the ads service for a rewarded ad worth 10 coins.
    void odullureklamizle();
    bool IsPlayingStartClip() const { return playingStart_; }

    void Awake() override;
    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    engine::Task CoPlay(engine::AssetRef<engine::VideoClip> clip, bool loop);
    void OnClipEnded();

    engine::Subscription endOfClip_;
    engine::Subscription clipError_;
    bool playingStart_ = false;
};
